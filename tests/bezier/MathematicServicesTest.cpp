/*
 * Checks plane geometry on points, segments and polylines: conversion between points and flat
 * coordinates, the test for a point on a segment, and crossings. Segment numbers in the results
 * count from one. Outputs are preset to values that would betray a call that fails to write them,
 * or that writes them when it should not.
 */
#include "ZemOrvMathematicServices.h"
#include "support/Geometry.h"
#include "support/Reports.h"

namespace {

using Services = ZemOrvMathematicServices;

TEST(MathematicServices, AppendsPointsAndCoordinates)
{
    ZemRawColldouble values{9};
    Services::GetZemListOfDouble({{1, 2}, {3, 4}}, values);
    EXPECT_EQ(values, (ZemRawColldouble{9, 1, 2, 3, 4}));

    Points points{{0, 0}};
    // Both conversions append. Of the five values, 9, 1, 2 and 3 make two points, and the 4 left
    // without a partner is dropped.
    Services::GetZemMathPoint2DList(values, points);
    EXPECT_EQ(points, (Points{{0, 0}, {9, 1}, {2, 3}}));
}

TEST(MathematicServices, APointOnASegmentIsStrictlyBetweenItsEnds)
{
    EXPECT_TRUE(Services::IsPointOnSegment({3, 2}, {5, 3}, {1, 1}));
    for (const Point& point : Points{{1, 1}, {5, 3}, {7, 4}, {-1, 0}, {3, 2.1}})
        EXPECT_FALSE(Services::IsPointOnSegment(point, {5, 3}, {1, 1})) << point;
    // Halfway along, but the segment is so short that the point counts as one of its ends.
    EXPECT_FALSE(Services::IsPointOnSegment({1e-12, 0}, {0, 0}, {2e-12, 0}));
}

TEST(MathematicServices, ListsTheCrossingsOfPolylinesInOrder)
{
    const Points box{{2, -1}, {2, 1}, {6, 1}, {6, -1}, {2, -1}};
    // Crossings follow the direction of `a`: coming from x = 9, it meets the box at 6 before 2.
    // Its second segment has no length but still counts, hence the 3. A crossing at a vertex of
    // `a` is listed once for each segment that meets there.
    const struct {
        Points a, b, crossings;
        ZemRawCollint inA, inB;
    } cases[] = {
        {{{9, 0}, {4, 0}, {4, 0}, {0, 0}}, box, {{6, 0}, {2, 0}}, {1, 3}, {3, 1}},
        {{{0, 0}, {2, 0}, {3, 0}}, box, {{2, 0}, {2, 0}}, {1, 2}, {1, 1}},
        {{{0.7, 5}, {0.7, 0.1}}, {{0.3, 0.1}, {3, 0.1}}, {{0.7, 0.1}}, {1}, {1}},
        {{{3, 1}, {5, 1}}, box, {}, {}, {}},
        {{{2, 0}}, box, {}, {}, {}},
    };
    for (const auto& expected : cases) {
        // Starts as the opposite of the expected answer, so the call has to set it.
        bool found = expected.crossings.IsEmpty();
        Points crossings;
        ZemRawCollint inA, inB;
        EXPECT_EQ(Services::PolylineIntersections(expected.a, expected.b, found, crossings, inA, inB), S_OK);
        EXPECT_EQ(found, !expected.crossings.IsEmpty()) << expected.a;
        EXPECT_TRUE(Near(crossings, expected.crossings));
        EXPECT_EQ(inA, expected.inA);
        EXPECT_EQ(inB, expected.inB);
    }
}

TEST(MathematicServices, IntersectsTwoSegmentsThatHaveALength)
{
    Reports reports;
    bool found = false;
    Point crossing;
    EXPECT_EQ(Services::SegmentsIntersection({0, 0}, {4, 4}, {0, 2}, {6, 2}, found, crossing), S_OK);
    EXPECT_TRUE(found);

    EXPECT_EQ(Services::SegmentsIntersection({0, 0}, {4, 4}, {1, 1}, {1, 1}, found, crossing), E_UNEXPECTED);
    EXPECT_EQ(reports.Take(), Reports::List{kFalseCondition});
    // A segment without length is refused, and `found` keeps its former value.
    EXPECT_TRUE(found);

    EXPECT_EQ(Services::SegmentsIntersection({0, 0}, {4, 4}, {0, 5}, {6, 5}, found, crossing), S_OK);
    EXPECT_FALSE(found);
    // The lines would meet at (5, 5), past the end of the first segment, so `crossing` still holds
    // the point found before.
    EXPECT_TRUE(Near(crossing, Point{2, 2}));
}

} // namespace
