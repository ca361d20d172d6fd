/*
 * Checks how constraints steer a route: the order they are kept in, the segment or vertex they are
 * matched to, and the shape the route takes after a move. The first tests read the constraints of
 * a stair-shaped route directly. The fixture tests switch to explicit mode, move a symbol or the
 * route itself, and compare the resulting points.
 */
#include "Fixture.h"

namespace {

const Points kStairs{{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}};

// A point lies on a segment if the vectors from it to both ends are opposed (dot product not
// positive) and collinear (cross product near zero). For (0, 0) to (10, 0), the point (4, 0) gives
// -24 and passes, while (12, 0) gives 24 and fails.
bool PassesThrough(const Points& route, const Point& point)
{
    for (int segment = 1; segment < route.Size(); ++segment)
        if (IsAxisParallel({route[segment], point, route[segment + 1]}) &&
            Dot(route[segment] - point, route[segment + 1] - point) <= kNear &&
            std::abs(Cross(route[segment] - point, route[segment + 1] - point)) < kNear)
            return true;
    return false;
}

TEST(Constraints, TakeThePositionAskedFor)
{
    Editor editor;
    const int route = editor.AddRoute(kStairs);
    // Positions count from 1, and those outside the list go to its nearest end. The Ids line up as
    // 1, then 1 2 (9 is past the end), then 3 1 2 (0 goes first), then 3 1 4 2.
    for (const int position : {1, 9, 0, 3}) {
        int id = 0;
        ASSERT_EQ(editor.EditAddLineConstraint(route, position, {}, {0, 3}, id), S_OK);
    }

    Ids order;
    for (const Constraint& constraint : editor.ConstraintsOf(route)) order.Append(constraint.id);
    EXPECT_EQ(order, (Ids{3, 1, 4, 2}));
    EXPECT_TRUE(Near(editor.ConstraintsOf(route).front().direction, kY));
}

TEST(Constraints, AreLocatedInChainOrder)
{
    Editor editor;
    const int route = editor.AddRoute(kStairs);
    editor.AddLineConstraint(route, {10.15, 3}, kY);
    // Held by segment 2 although y is 99 and the direction is reversed: the line counts, and it is
    // only 0.05 off. The line before it is 0.15 off and finds nothing.
    editor.AddLineConstraint(route, {10.05, 99}, -kY);
    // Lies on segment 1, but the constraint before it already took segment 2, and the search does
    // not go back.
    editor.AddLineConstraint(route, {3, 0}, kX);
    editor.AddPointConstraint(route, {10.05, 10});
    // Lies halfway along segment 4 and is matched to the vertex at its end, number 5.
    editor.AddPointConstraint(route, {20, 15});

    Ids segments, vertices;
    for (const Constraint& constraint : editor.ConstraintsOf(route)) {
        segments.Append(constraint.segment);
        vertices.Append(constraint.vertex);
    }
    EXPECT_EQ(segments, (Ids{0, 2, 0, 0, 0}));
    EXPECT_EQ(vertices, (Ids{0, 0, 0, 3, 5}));
}

TEST(Constraints, ImplicitOnesHoldOnlySegmentsWorthKeeping)
{
    const std::pair<Points, Ids> cases[] = {
        {kStairs, {2, 3, 4}},
        {{{0, 0}, {2, 0}, {2, 10}, {28, 10}, {28, 20}, {30, 20}}, {3}},
        {{{0, 0}, {10, 0}, {10, 0.9}, {20, 0.9}, {20, 20}, {30, 20}}, {3, 4}},
        {{{0, 0}, {10, 0}, {10, 10}}, {}},
    };
    for (const auto& [points, held] : cases) {
        Editor editor;
        const int route = editor.AddRoute(points);
        // Far from the route, and gone after the move: the constraints counted below are only the
        // implicit ones.
        editor.AddPointConstraint(route, {50, 50});
        editor.Move({route}, {});

        const std::vector<Constraint> constraints = editor.ConstraintsOf(route);
        ASSERT_EQ(std::ssize(constraints), held.Size()) << points;
        for (int rank = 1; rank <= held.Size(); ++rank)
            EXPECT_TRUE(Near(constraints[rank - 1].point, points[held[rank]]));
    }
}

TEST(Constraints, AFullySelectedRouteMovesAsItIs)
{
    Editor editor;
    const int route = editor.AddRoute(kStairs);
    // The three segments touch all six vertices, so the whole route takes the quarter turn and the
    // shift: (10, 0) becomes (0, 10), then (100, 10).
    editor.MoveSegments(route, {1, 3, 5}, Transformation{{kY, -kX}, {100, 0}});
    EXPECT_TRUE(Near(editor.PointsOf(route), {{100, 0}, {100, 10}, {90, 10}, {90, 20}, {80, 20}, {80, 30}}));
}

class ExplicitConstraints : public testing::Test {
protected:
    ExplicitConstraints()
    {
        editor.UseExplicitMode();
        editor.AddBaseSheet();
    }

    Editor editor;
};

TEST_F(ExplicitConstraints, ALineHoldsItsSegmentUntilThatIsMoved)
{
    editor.AddLineConstraint(kRoute, {12, 0}, kY);
    editor.Move({kB}, Shift(0, 10));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {12, 0}, {12, 10}, {35, 10}}));

    // Moving the segment takes its constraint along, so the next move of the symbol keeps x at 16
    // and does not return to 12.
    editor.MoveSegments(kRoute, {2}, Shift(4, 0));
    editor.Move({kB}, Shift(0, 10));
    EXPECT_TRUE(Near(editor.PointsOf(kRoute), {{5, 0}, {16, 0}, {16, 20}, {35, 20}}));
    EXPECT_EQ(editor.ConstraintsOf(kRoute).at(0).segment, 2);
}

TEST_F(ExplicitConstraints, ARouteGoesThroughItsPointsSectionBySection)
{
    const Points stops{{15, 20}, {25, -20}};
    for (const Point& stop : stops) editor.AddPointConstraint(kRoute, stop);
    EXPECT_EQ(editor.Move({kRoute}, {}).DiagnosticOf(kRoute), 0);

    const Points route = editor.PointsOf(kRoute);
    EXPECT_TRUE(IsAxisParallel(route));
    EXPECT_TRUE(Near(Points{route.First(), route.Last()}, {{5, 0}, {35, 0}}));
    for (const Point& stop : stops) EXPECT_TRUE(PassesThrough(route, stop)) << route;
}

TEST_F(ExplicitConstraints, ASectionThatGoesStraightOnLeavesNoPoint)
{
    // The point is already on the straight route, so passing through it must not add a vertex or
    // report a change.
    editor.AddPointConstraint(kRoute, {20, 0});
    EXPECT_TRUE(editor.Move({kRoute}, {}).impacted.IsEmpty());
}

} // namespace
