/*
 * Checks the router's geometric tests on small hand-made shapes: how two segments touch, where a
 * point lies relative to a box, and whether a polyline is clear of boxes and reference routes. The
 * cases sit mostly in tables, whose names appear in failure messages. WithBox supplies a router
 * with a single indexed box to the point and polyline tests. Where printed text matters, a test
 * raises a trace level and captures the standard output.
 */
#include "ZemOrvAutomaticRouting/Contacts.h"
#include "ZemOrvAutomaticRouting/Operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace routing;

namespace {

using enum ContactKind;

/// A tracer that prints nothing, and one that prints only errors.
Tracer Quiet()
{
    return {};
}

Tracer ErrorsOnly()
{
    Tracer trace;
    trace._AutoErrorTrace = 1;
    return trace;
}

// onA and onB are the kinds expected in Diag1 and Diag2. They can differ, as when the end of A
// meets the middle of B.
struct ContactCase {
    std::string name;
    Segment a;
    Segment b;
    Band band;
    ContactKind onA;
    ContactKind onB;
};

} // namespace

// Crossings at and about the ends, overlaps along one line and along a band, and the pairs that have no contact.
TEST(Contacts, KindsOfContact)
{
    const Segment a{{0, 0}, {1, 0}};
    // Neighbouring cases pin a limit from both sides: a crossing 0.0005 before the start still
    // touches and one at 0.002 does not; a collinear overlap of 0.005 is dropped and one of 0.02
    // is kept; a gap of 0.5 is too wide for a band of 0.4 but not for one of 0.6.
    const std::vector<ContactCase> cases{
        {"meets the end of A and the middle of B", a, {{1, -1}, {1, 1}}, {}, AtEnd, Inside},
        {"crosses 0.0005 before the start of A", a, {{-0.0005, -1}, {-0.0005, 1}}, {}, AtStart, Inside},
        {"passes 0.002 before the start of A", a, {{-0.002, -1}, {-0.002, 1}}, {}, None, None},
        {"crosses both inside", a, {{0.5, -1}, {0.5, 1}}, {}, Inside, Inside},
        {"crosses at the start of B", a, {{0.5, 0}, {0.5, 1}}, {}, Inside, AtStart},
        {"too short to cross", {{0, 0}, {0.015, 0}}, {{0.0075, -0.0075}, {0.0075, 0.0075}}, {}, None, None},
        {"collinear, overlapping by 0.005", a, {{0.995, 0}, {2, 0}}, {}, None, None},
        {"collinear, overlapping by 0.02", a, {{0.98, 0}, {2, 0}}, {}, Overlap, Overlap},
        {"collinear, apart", a, {{1.5, 0}, {2, 0}}, {}, None, None},
        {"parallel 0.5 apart, width 0.4", a, {{0, 0.5}, {1, 0.5}}, {.width = 0.4}, None, None},
        {"parallel 0.5 apart, width 0.6", a, {{0, 0.5}, {1, 0.5}}, {.width = 0.6}, Overlap, Overlap},
        {"A degenerate", {{0, 0}, {0.009, 0}}, {{0.005, -1}, {0.005, 1}}, {}, None, None},
        {"B degenerate", {{0, 0}, {0, 1}}, {{-0.004, 0.5}, {0.005, 0.5}}, {}, None, None},
    };
    for (const ContactCase& test : cases) {
        const Contact contact = AutoIntersectSegments(Quiet(), test.a, test.b, test.band);
        EXPECT_EQ(contact.Diag1, test.onA) << test.name;
        EXPECT_EQ(contact.Diag2, test.onB) << test.name;
    }
}

TEST(Contacts, ParametersOfCrossingsAndOverlaps)
{
    const Segment a{{0, 0}, {1, 0}};
    // The crossing lies at (1, 0), which is the end of A, parameter 1, and halfway along B from y
    // = -1 to 1, parameter 0.5.
    const Contact crossing = AutoIntersectSegments(Quiet(), a, {{1, -1}, {1, 1}});
    EXPECT_NEAR(crossing.w1Min, 1, kFine);
    EXPECT_DOUBLE_EQ(crossing.w2Min, 0.5);

    // B is 1.02 long and starts at 0.98, so the shared stretch up to 1 covers 0.02 / 1.02 of it.
    const Contact sameWay = AutoIntersectSegments(Quiet(), a, {{0.98, 0}, {2, 0}});
    EXPECT_NEAR(sameWay.w1Min, 0.98, 1e-12);
    EXPECT_NEAR(sameWay.w1Max, 1, 1e-12);
    EXPECT_NEAR(sameWay.w2Min, 0, 1e-12);
    EXPECT_NEAR(sameWay.w2Max, 0.02 / 1.02, 1e-12);

    // With B reversed, w2Min still goes with w1Min and is not the lesser value: 0.98 on A is the
    // end of B, parameter 1, so the range on B runs downwards.
    const Contact against = AutoIntersectSegments(Quiet(), a, {{2, 0}, {0.98, 0}});
    EXPECT_LT(against.w1Min, against.w1Max);
    EXPECT_GT(against.w2Min, against.w2Max);
    EXPECT_NEAR(against.w2Min, 1, 1e-12);

    // The band lengthens B before its start; the parameters come back in terms of B itself, before it.
    const Contact lengthened =
        AutoIntersectSegments(Quiet(), Segment{{0, 0}, {10, 0}}, {{10.5, 0}, {20, 0}}, {.width = 1, .Ext1 = true});
    ASSERT_TRUE(lengthened.IsOverlap());
    // The width of 1 moves the start of B from 10.5 to 9.5, which is 0.95 along A. B itself is 9.5
    // long, so that place lies at -1 / 9.5, and the end of A, 0.5 before B, is negative too.
    EXPECT_NEAR(lengthened.w1Min, 0.95, 1e-12);
    EXPECT_NEAR(lengthened.w1Max, 1, 1e-12);
    EXPECT_NEAR(lengthened.w2Min, -1 / 9.5, 1e-12);
    EXPECT_LT(lengthened.w2Max, 0);
    // Without Ext1 the gap between 10 and 10.5 remains, and there is no contact.
    EXPECT_FALSE(AutoIntersectSegments(Quiet(), Segment{{0, 0}, {10, 0}}, {{10.5, 0}, {20, 0}}, {.width = 1}));

    // At the least width that lengthens B, they stay in terms of the lengthened B.
    const Contact leastWidth =
        AutoIntersectSegments(Quiet(), Segment{{0, 0}, {10, 0}}, {{5, 0}, {20, 0}}, {.width = kFine, .Ext1 = true});
    ASSERT_TRUE(leastWidth.IsOverlap());
    EXPECT_NEAR(leastWidth.w2Min, 0, 1e-12);
    // The lengthened B runs from 5 - kFine to 20, so the end of A at 10 lies about a third of the
    // way along it.
    EXPECT_NEAR(leastWidth.w2Max, (10 - (5 - kFine)) / (15 + kFine), 1e-12);
}

TEST(Contacts, DegenerateSegmentsAreReportedAtTheErrorLevel)
{
    const Segment a{{0, 0}, {0.009, 0}};
    const Segment b{{0.005, -1}, {0.005, 1}};
    ::testing::internal::CaptureStdout();
    AutoIntersectSegments(ErrorsOnly(), a, b);
    // Swapping the arguments makes the short segment the second one, and the number in the message
    // follows.
    AutoIntersectSegments(ErrorsOnly(), b, a);
    AutoIntersectSegments(Quiet(), a, b);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), " ERROR degenerated segment 1\n ERROR degenerated segment 2\n");
}

TEST(Contacts, StepsAreTracedForSegmentsFarApart)
{
    Tracer trace;
    trace._AutoDebugTrace = kIntersections;
    ::testing::internal::CaptureStdout();
    const Contact contact = AutoIntersectSegments(trace, Segment{{0, 0}, {1, 0}}, {{50, -1}, {50, 1}});
    // The text is fetched before the expectations, which also ends the capture, so that a failure
    // can print it.
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(contact);
    EXPECT_NE(output.find("=====> AutoIntersectSegments \n"), std::string::npos) << output;
    EXPECT_NE(output.find("\n a \n f \n g \n"), std::string::npos) << output;
}

namespace {

// The first corner is not repeated: the last side runs from the last corner back to the first, and
// side 1 lies on y = 0.
const std::vector<Point> kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<Point> kTriangle{{0, 0}, {10, 0}, {0, 10}};

Router WithBox(const std::vector<Point>& contour, int status)
{
    Router router;
    AddBareBox(router, contour, 0);
    // Boxes count from 1, so this is the one just added. It is indexed last, when its contour and
    // status are final.
    router.ChangeBox(1)._AutoBoxStatus = status;
    router.IndexObstacles();
    return router;
}

// `contour` points to one of the constants above, which outlive the cases.
struct PointCase {
    std::string name;
    const std::vector<Point>* contour;
    int status;
    Point point;
    Position position;
};

} // namespace

// A point on the boundary is judged by the angle under which it sees the sides before the one that holds it.
TEST(Contacts, PositionsOfPoints)
{
    // No side comes before side 1, so (5, 0) sees an angle of zero and counts as external. From
    // (0, 5) the three sides before the last one span 180 degrees, which makes it a boundary
    // point. For an inner loop the sense is reversed, but only within its rectangle: (8, 8) is
    // beyond the slanted side of the triangle and still inside the 10 by 10 rectangle, so it is
    // internal.
    const std::vector<PointCase> cases{
        {"centre", &kSquare, BoxStatus::OuterLoop, {5, 5}, Position::Internal},
        {"on side 1", &kSquare, BoxStatus::OuterLoop, {5, 0}, Position::External},
        {"on the last side", &kSquare, BoxStatus::OuterLoop, {0, 5}, Position::Boundary},
        {"on a corner after the first", &kSquare, BoxStatus::OuterLoop, {10, 10}, Position::Boundary},
        {"just outside side 2", &kSquare, BoxStatus::OuterLoop, {10.0005, 5}, Position::Boundary},
        {"outside", &kSquare, BoxStatus::OuterLoop, {20, 5}, Position::External},
        {"erased, at the centre", &kSquare, BoxStatus::Erased, {5, 5}, Position::External},
        {"inside an inner loop", &kTriangle, BoxStatus::InnerLoop, {2, 2}, Position::External},
        {"beside an inner loop, in its rectangle", &kTriangle, BoxStatus::InnerLoop, {8, 8}, Position::Internal},
        {"outside the rectangle of an inner loop", &kTriangle, BoxStatus::InnerLoop, {20, 20}, Position::External},
    };
    for (const PointCase& test : cases) {
        const Router router = WithBox(*test.contour, test.status);
        EXPECT_EQ(AutoTestInternalPoint(router, test.point, 1), test.position) << test.name;
        EXPECT_EQ(IsInternal(router, test.point, 1), test.position == Position::Internal) << test.name;
    }
}

TEST(Contacts, PointTestOfABoxThatIsNotThereFails)
{
    Router router = WithBox(kSquare, BoxStatus::OuterLoop);
    router.trace._AutoErrorTrace = 1;
    ::testing::internal::CaptureStdout();
    // 0 and 2 are the numbers on either side of the only box. A failed test answers Boundary, so
    // the printed result is what tells it from a real boundary.
    for (const int box : {0, 2}) EXPECT_EQ(AutoTestInternalPoint(router, {5, 5}, box), Position::Boundary) << box;
    // The number is E_FAIL written as a signed decimal.
    const std::string failure =
        " ERROR invalid number of BBox \n<===== AutoTestInternalPoint hr -2147467259   Valid 0\n";
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), failure + failure);
    router.trace._AutoErrorTrace = 0;
}

namespace {

struct PolylineCase {
    std::string name;
    std::vector<Point> polyline;
    bool isClear;
};

void ExpectVerdicts(Router& router, const std::vector<PolylineCase>& cases)
{
    // Each case runs with error tracing off and on, as tracing must not change the verdict.
    for (const int errorTrace : {0, 1}) {
        router.trace._AutoErrorTrace = errorTrace;
        for (const PolylineCase& test : cases) {
            EXPECT_EQ(AutoCheckBBox(router, test.polyline), test.isClear) << test.name;
            // A second test of the same polyline answers the same.
            EXPECT_EQ(AutoCheckBBox(router, test.polyline), test.isClear) << test.name << ", again";
        }
    }
}

} // namespace

TEST(Contacts, PolylinesAgainstBoxes)
{
    Router router = WithBox(kSquare, BoxStatus::OuterLoop);
    // Contact with a side is allowed, even along it, but entering the box is not. The polyline
    // that is wholly inside meets no side, so contacts alone would not reveal it.
    ExpectVerdicts(router, {
                               {"touching the top and running along it", {{5, 15}, {5, 10}, {15, 10}}, true},
                               {"touching the top and turning in", {{5, 15}, {5, 10}, {5, 5}}, false},
                               {"crossing", {{-5, 5}, {15, 5}}, false},
                               {"wholly inside", {{2, 2}, {8, 2}, {8, 8}}, false},
                               {"beside", {{12, 0}, {12, 10}}, true},
                           });
    Router empty;
    empty.IndexObstacles();
    ExpectVerdicts(empty, {{"no obstacles", {{2, 2}, {8, 2}}, true}});
}

TEST(Contacts, PolylinesAgainstReferenceRoutes)
{
    Router router;
    router._AutoWidth = 1;
    router.refs->Add(std::vector<Point>{{0, -5}, {0, 5}, {5, 5}});
    router.IndexObstacles();
    // The width of 1 sets the least distance for running alongside, so 0.9989 is still too close
    // and 1.5 is clear, while a crossing at a right angle is allowed. The last case runs at y =
    // 5.5, which is 0.5 from the second segment at y = 5.
    ExpectVerdicts(router, {
                               {"crossing at a right angle", {{-5, 0}, {5, 0}}, true},
                               {"along it, 0.5 away", {{0.5, -3}, {0.5, 3}}, false},
                               {"along it, 0.9989 away", {{0.9989, -3}, {0.9989, 3}}, false},
                               {"along it, 1.5 away", {{1.5, -3}, {1.5, 3}}, true},
                               {"along its second segment", {{-0.5, 5.5}, {3, 5.5}}, false},
                           });
}
