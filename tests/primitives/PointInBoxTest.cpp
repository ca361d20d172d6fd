#include "ZemOrvAutomaticRouting/Contacts.h"
#include "ZemOrvAutomaticRouting/Operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace routing;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

/// The counter-clockwise corners of a rectangle from its lower left corner.
std::vector<Point> RectangleCorners(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

/// The eight ways to list the same corners: from each of them, either way round.
std::vector<std::vector<Point>> CornerOrders(const std::vector<Point>& corners)
{
    std::vector<std::vector<Point>> orders;
    for (const bool isReversed : {false, true})
        for (std::size_t first = 0; first < corners.size(); ++first) {
            std::vector<Point> order;
            for (std::size_t i = 0; i < corners.size(); ++i) {
                const std::size_t at = isReversed ? corners.size() - i : i;
                order.push_back(corners[(first + at) % corners.size()]);
            }
            orders.push_back(order);
        }
    return orders;
}

/// Coordinates on, just inside and just outside each limit of the interval, its middle, and a few at random.
std::vector<double> CoordinatesAround(double low, double high, std::mt19937_64& random)
{
    std::vector<double> values{low,
                               high,
                               low + (high - low) / 2,
                               std::nextafter(low, -kInfinity),
                               std::nextafter(low, kInfinity),
                               std::nextafter(high, -kInfinity),
                               std::nextafter(high, kInfinity)};
    for (const double step : {1e-9, kFine / 4, kFine / 2, kFine, 1.5 * kFine, 2 * kFine, 3 * kFine, kCoarse})
        for (const double limit : {low, high})
            for (const double sign : {-1.0, 1.0}) values.push_back(limit + sign * step);
    std::uniform_real_distribution<double> within{0, 1};
    for (int i = 0; i < 4; ++i) values.push_back(low - kFine + within(random) * (high - low + 2 * kFine));
    return values;
}

/// The points of the grid of those coordinates around the bounds of a contour that its point test may be asked about,
/// with where `IsInternal` and `AutoTestInternalPoint` disagree, the first few of them.
struct Comparison {
    int points = 0;
    int internal = 0;
    std::vector<std::string> disagreements;
};

void CompareAround(const std::vector<Point>& corners, bool isInnerLoop, std::mt19937_64& random, Comparison& result)
{
    Router router;
    AddBareBox(router, corners, 0);
    if (isInnerLoop) router.ChangeBox(1)._AutoBoxStatus = BoxStatus::InnerLoop;
    const Rectangle bounds = Rectangle::Around(corners);
    const std::vector<double> xs = CoordinatesAround(bounds.low.x, bounds.high.x, random);
    const std::vector<double> ys = CoordinatesAround(bounds.low.y, bounds.high.y, random);
    for (const double x : xs)
        for (const double y : ys)
            for (const Outline outline : {Outline::Offset, Outline::Own}) {
                const Point point{x, y};
                const bool expected = AutoTestInternalPoint(router, point, 1, outline) == Position::Internal;
                ++result.points;
                result.internal += expected ? 1 : 0;
                if (IsInternal(router, point, 1, outline) == expected) continue;
                if (result.disagreements.size() >= 5) continue;
                std::ostringstream text;
                text.precision(17);
                text << (isInnerLoop ? "inner loop" : "outer loop");
                for (const Point& corner : corners) text << " (" << corner.x << ", " << corner.y << ")";
                text << " point (" << x << ", " << y << ") expected " << expected;
                result.disagreements.push_back(text.str());
            }
}

void ExpectAgreement(const Comparison& comparison)
{
    EXPECT_TRUE(comparison.disagreements.empty())
        << comparison.disagreements.size() << " of " << comparison.points << " points, such as:\n"
        << ::testing::PrintToString(comparison.disagreements);
}

} // namespace

// Whether a point is internal to a box comes out as the full point test has it, for points on the sides and corners
// of rectangles of every size given in every corner order, just inside and outside them and within the slack of the
// bounds, for obstacles and inner loops alike; most points of the grid are taken by one or the other.
TEST(PointInBox, ShortcutForRectanglesAgreesWithTheFullTest)
{
    std::mt19937_64 random{42};
    std::uniform_real_distribution<double> unit{-1, 1};
    std::vector<std::vector<Point>> rectangles{
        RectangleCorners(0, 0, 10, 4),
        RectangleCorners(-3, -2, -1, 5),
        RectangleCorners(0, 0, 0.005, 0.005), // Narrower than twice the slack of the point test.
        RectangleCorners(0, 0, 1e-9, 3),      // All but flat.
        RectangleCorners(2, 1, 2, 6),         // Flat.
        RectangleCorners(1e12, -1e12, 1e12 + 40, -1e12 + 3),
        RectangleCorners(-1e300, -1e300, 1e300, 1e300),
        RectangleCorners(1e307, 1e307, 1.7e308, 1.7e308),
    };
    for (int i = 0; i < 24; ++i) {
        const double scale = std::pow(10.0, static_cast<double>(i % 8) - 3);
        const double left = unit(random) * scale * 10;
        const double bottom = unit(random) * scale * 10;
        rectangles.push_back(RectangleCorners(left, bottom, left + scale * (1 + unit(random) / 2),
                                              bottom + scale * (1 + unit(random) / 2)));
    }
    Comparison comparison;
    for (const std::vector<Point>& rectangle : rectangles)
        for (const std::vector<Point>& corners : CornerOrders(rectangle))
            for (const bool isInnerLoop : {false, true}) CompareAround(corners, isInnerLoop, random, comparison);
    ExpectAgreement(comparison);
    // The grid reaches the inside of the boxes as well as the points on and beyond their boundaries.
    EXPECT_GT(comparison.internal, comparison.points / 10);
    EXPECT_LT(comparison.internal, comparison.points / 2);
}

// Contours that are not rectangles along the axes or not finite, and points that are not finite, get the answer of
// the full test.
TEST(PointInBox, OtherContoursAgreeWithTheFullTest)
{
    std::mt19937_64 random{7};
    const std::vector<std::vector<Point>> contours{
        {{0, 0}, {10, 0}, {10, 4}, {0, 4.0000001}},       // One corner off.
        {{5, 0}, {10, 5}, {5, 10}, {0, 5}},               // Turned by an eighth.
        {{0, 0}, {10, 0}, {8, 4}, {2, 4}},                // Two sides along x.
        {{0, 0}, {5, 0}, {10, 0}, {10, 4}, {0, 4}},       // A corner in the middle of a side.
        {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}, // An L.
        {{0, 0}, {10, 0}, {0, 4}},                        // A triangle.
        {{0, 0}, {10, 4}, {10, 0}, {0, 4}},               // Crossed.
        {{kNaN, 0}, {10, 0}, {10, 4}, {0, 4}},            // Not finite.
        {{0, 0}, {kInfinity, 0}, {kInfinity, 4}, {0, 4}}, // Unbounded.
    };
    Comparison comparison;
    for (const std::vector<Point>& contour : contours)
        for (const std::vector<Point>& corners : CornerOrders(contour))
            for (const bool isInnerLoop : {false, true}) CompareAround(corners, isInnerLoop, random, comparison);
    ExpectAgreement(comparison);

    for (const bool isInnerLoop : {false, true}) {
        Router router;
        AddBareBox(router, RectangleCorners(0, 0, 10, 4), 0);
        if (isInnerLoop) router.ChangeBox(1)._AutoBoxStatus = BoxStatus::InnerLoop;
        for (const Point& point : {Point{kNaN, 2}, Point{5, kNaN}, Point{kInfinity, 2}, Point{-kInfinity, kInfinity}})
            EXPECT_EQ(IsInternal(router, point, 1), AutoTestInternalPoint(router, point, 1) == Position::Internal);
    }
}
