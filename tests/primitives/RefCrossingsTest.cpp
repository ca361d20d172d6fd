#include "ZemOrvAutomaticRouting/Contacts.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace routing;

namespace {

struct Tally {
    int tests = 0;
    int contacts = 0;
    std::vector<std::string> disagreements;
};

/// Tests one segment against every segment of the routes to avoid, both ways.
void Compare(const Router& router, const Segment& tested, Tally& tally)
{
    const Measured measured{tested};
    const RefCrossings crossings{router, measured};
    for (int number = 1; number <= router.SharedSegmentCount(); ++number) {
        const bool expected = static_cast<bool>(ContactWithRefSegment(router, measured, number));
        ++tally.tests;
        tally.contacts += expected ? 1 : 0;
        if (crossings.Crosses(number) == expected || tally.disagreements.size() >= 5) continue;
        const Segment other = router.MeasuredSegmentAt(number).measured.Ends();
        std::ostringstream text;
        text.precision(17);
        text << "width " << router._AutoWidth << " (" << tested.from.x << ", " << tested.from.y << ") - ("
             << tested.to.x << ", " << tested.to.y << ") against (" << other.from.x << ", " << other.from.y << ") - ("
             << other.to.x << ", " << other.to.y << ") expected " << expected;
        tally.disagreements.push_back(text.str());
    }
}

Router WithRoutes(const std::vector<std::vector<Point>>& routes, double width)
{
    Router router;
    router._AutoWidth = width;
    for (const std::vector<Point>& route : routes) router.refs->Add(route);
    return router;
}

/// Lengths about those below which segments are degenerate or too short to cross, and longer ones.
constexpr double kLengths[] = {0, 1e-9, 0.005, 0.0099, 0.01, 0.0101, 0.015, 0.0199, 0.02, 0.0201, 0.03, 0.5, 1, 4};

/// Shifts about the slack of the ends of a crossing, and about the width.
constexpr double kShifts[] = {0, 1e-12, 0.0005, 0.00099, 0.001, 0.00101, 0.0015, 0.01, 0.5, 1, 2.5};

/// Routes along the axes from a corner, with segments of every length above and a few crossing them askew.
std::vector<std::vector<Point>> RandomRoutes(const Point& origin, std::mt19937_64& random)
{
    std::uniform_int_distribution<int> grid{-6, 6};
    std::uniform_int_distribution<std::size_t> anyLength{0, std::size(kLengths) - 1};
    std::vector<std::vector<Point>> routes;
    for (int route = 0; route < 6; ++route) {
        Point at{origin.x + grid(random), origin.y + grid(random)};
        std::vector<Point> points{at};
        for (int segment = 0; segment < 8; ++segment) {
            const double length = kLengths[anyLength(random)] * (grid(random) < 0 ? -1 : 1);
            (segment % 2 == route % 2 ? at.x : at.y) += length;
            points.push_back(at);
        }
        routes.push_back(points);
    }
    routes.push_back({{origin.x - 5, origin.y - 4}, {origin.x + 5, origin.y + 4}, {origin.x + 5.02, origin.y + 4}});
    return routes;
}

/// A segment along one axis, or now and then askew, near a point of the routes: from it, through it or to it, with
/// its ends shifted.
Segment RandomSegmentNear(const Point& point, std::mt19937_64& random)
{
    std::uniform_int_distribution<std::size_t> anyLength{0, std::size(kLengths) - 1};
    std::uniform_int_distribution<std::size_t> anyShift{0, std::size(kShifts) - 1};
    std::uniform_int_distribution<int> choice{0, 9};
    const auto shift = [&] { return kShifts[anyShift(random)] * (choice(random) < 5 ? -1 : 1); };
    const Point from{point.x + shift(), point.y + shift()};
    const double length = kLengths[anyLength(random)] * (choice(random) < 5 ? -1 : 1);
    const int kind = choice(random);
    const Vector direction = kind == 0 ? Vector{0.6, 0.8} : kind < 5 ? Vector{1, 0} : Vector{0, 1};
    const double before = choice(random) < 3 ? length / 2 : choice(random) < 5 ? length : 0;
    return {from - before * direction, from + (length - before) * direction};
}

void ExpectAgreement(const Tally& tally)
{
    EXPECT_TRUE(tally.disagreements.empty())
        << tally.disagreements.size() << " of " << tally.tests << " tests, such as:\n"
        << ::testing::PrintToString(tally.disagreements);
}

} // namespace

// The test of crossing answers as the test of contact does for segments along the axes and askew, of every length
// about the degenerate and the too short, touching at their ends, meeting in a T or within the slack of one, for
// routers of several widths, near the origin and where coordinates are large.
TEST(RefCrossings, AgreeWithTheTestOfContact)
{
    std::mt19937_64 random{42};
    Tally tally;
    for (const Point& origin : {Point{0, 0}, Point{-3e6, 1e6}, Point{1e12, 1e12}, Point{4.5e15, -4.5e15}})
        for (const double width : {0.0, 0.001, 1.0, 2.5}) {
            const std::vector<std::vector<Point>> routes = RandomRoutes(origin, random);
            const Router router = WithRoutes(routes, width);
            for (const std::vector<Point>& route : routes)
                for (std::size_t i = 0; i < route.size(); ++i) {
                    const Point& next = route[std::min(i + 1, route.size() - 1)];
                    for (const Point& point : {route[i], Point{(route[i].x + next.x) / 2, (route[i].y + next.y) / 2}})
                        for (int segment = 0; segment < 12; ++segment)
                            Compare(router, RandomSegmentNear(point, random), tally);
                }
        }
    ExpectAgreement(tally);
    // The segments near the routes meet them often, and often not.
    EXPECT_GT(tally.contacts, tally.tests / 100);
    EXPECT_LT(tally.contacts, tally.tests / 2);
}

// Cases about the ends of crossings, the shortest segments that cross and coordinates beyond every reach, each with
// its answer, which both tests give.
TEST(RefCrossings, AnswerTheCasesAtTheLimits)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        Segment tested;
        Segment other;
        bool crosses;
    };
    const Case cases[] = {
        {"crossing", {{0, -1}, {0, 1}}, {{-1, 0}, {1, 0}}, true},
        {"T-junction", {{0, 0}, {0, 1}}, {{-1, 0}, {1, 0}}, true},
        {"T-junction reversed", {{0, 1}, {0, 0}}, {{1, 0}, {-1, 0}}, true},
        {"corner to corner", {{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}, true},
        {"short within the slack", {{0, 0.0009}, {0, 1}}, {{-1, 0}, {1, 0}}, true},
        {"short beyond the slack", {{0, 0.0011}, {0, 1}}, {{-1, 0}, {1, 0}}, false},
        {"end beyond the other's end", {{1.0009, -1}, {1.0009, 1}}, {{-1, 0}, {1, 0}}, true},
        {"end far beyond the other's end", {{1.0011, -1}, {1.0011, 1}}, {{-1, 0}, {1, 0}}, false},
        {"too short to cross", {{0, -0.0099}, {0, 0.0099}}, {{-1, 0}, {1, 0}}, false},
        {"just long enough", {{0, -0.0101}, {0, 0.0101}}, {{-1, 0}, {1, 0}}, true},
        {"degenerate", {{0, -0.004}, {0, 0.004}}, {{-1, 0}, {1, 0}}, false},
        {"of no length", {{0, 0}, {0, 0}}, {{-1, 0}, {1, 0}}, false},
        {"other too short", {{0, -1}, {0, 1}}, {{-0.005, 0}, {0.015, 0}}, false},
        {"large coordinates", {{1e12, 1e12 - 1}, {1e12, 1e12 + 1}}, {{1e12 - 1, 1e12}, {1e12 + 1, 1e12}}, true},
        {"large T-junction", {{1e12, 1e12}, {1e12, 1e12 + 1}}, {{1e12 - 1, 1e12}, {1e12 + 1, 1e12}}, true},
        {"unbounded", {{0, -kInfinity}, {0, kInfinity}}, {{-1, 0}, {1, 0}}, false},
        {"not a number", {{0, -1}, {0, 1}}, {{-1, kNaN}, {1, kNaN}}, false},
    };
    for (const double width : {0.0, 1.0})
        for (const Case& item : cases) {
            const Router router = WithRoutes({{item.other.from, item.other.to}}, width);
            const Measured tested{item.tested};
            EXPECT_EQ(RefCrossings(router, tested).Crosses(1), item.crosses) << item.name << " width " << width;
            EXPECT_EQ(static_cast<bool>(ContactWithRefSegment(router, tested, 1)), item.crosses)
                << item.name << " width " << width;
        }
}
