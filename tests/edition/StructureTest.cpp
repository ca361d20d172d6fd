// Splitting, completing and deleting routes, and extracting and deleting their constraints.

#include "ExplicitEditor.h"

namespace {

// Joins the editor and the test fixture in one object, so a TEST_F body calls the editing methods
// as its own and starts from a fresh editor.
class Structure : public ExplicitEditor, public testing::Test {
protected:
    /// Answers the outcome of the computation.
    int Complete(int route, int port, const Point& point, int& constraint)
    {
        // The call gives two answers: the HRESULT, checked here, and this code, left to the
        // caller.
        int error = 0;
        EXPECT_EQ(EditCompleteRoute(route, port, point, constraint, error), S_OK);
        return error;
    }

    Outcome DeleteConstraint(int constraint)
    {
        Outcome done;
        done.result = EditDeleteConstraint(constraint, done.impacted, done.diagnostics);
        return done;
    }
};

TEST(Split, CutsAtTheNearestPoint)
{
    // The nearest point of the line counts, not the point given: {2, 1} cuts at {2, 0}, and {6, 3}
    // at {5, 3} on the upright segment. {4.95, -1} lies nearest to {4.95, 0}, only 0.05 from the
    // corner, so the cut goes to {5, 0} and leaves no tiny segment. {-1, 0} and {5, 7} are nearest
    // to an end, where nothing can be cut off.
    const Points whole{{0, 0}, {5, 0}, {5, 5}};
    const struct {
        Point point;
        int keepStart;
        Points kept;
        Points other;
    } cases[] = {
        {{2, 1}, 1, {{0, 0}, {2, 0}}, {{2, 0}, {5, 0}, {5, 5}}},
        {{2, 1}, 0, {{2, 0}, {5, 0}, {5, 5}}, {{0, 0}, {2, 0}}},
        {{6, 3}, 1, {{0, 0}, {5, 0}, {5, 3}}, {{5, 3}, {5, 5}}},
        {{4.95, -1}, 1, {{0, 0}, {5, 0}}, {{5, 0}, {5, 5}}},
        {{-1, 0}, 1, whole, whole},
        {{5, 7}, 1, whole, whole},
    };
    for (const auto& [point, keepStart, kept, other] : cases) {
        ExplicitEditor editor;
        const int route = editor.AddRoute(whole);
        int type = 0;
        int origin = 0;
        Points points;
        editor.EditGetElement(editor.Split(route, point, keepStart), 2, type, origin, points);
        EXPECT_TRUE(Near(editor.PointsOf(route), kept));
        EXPECT_TRUE(Near(points, other));
        // A half that was cut off names the route it came from. Where nothing was cut, the id that
        // Split answers still shows the whole line, with origin 0.
        EXPECT_EQ(origin, kept == whole ? 0 : route);
    }
}

TEST_F(Structure, ASplitKeepsPointsThatRegistrationWouldDrop)
{
    // {10, 0.5} is the middle of {0, 0} and {20, 1}, so after the slide the second point no longer
    // bends the line. Only a slide can bring it there, and the cut at {4, 0.2}, on the same
    // straight line, must not drop it.
    const int route = AddRoute({{0, 0}, {10, 5}, {20, 1}, {30, 9}});
    SlidePoint(route, 2, {10, 0.5});
    EXPECT_TRUE(Near(PointsOf(Split(route, {4, 0.2})), {{4, 0.2}, {10, 0.5}, {20, 1}, {30, 9}}));
}

TEST_F(Structure, TheHalvesOfASplitHaveTheirOwnPortsAndConstraints)
{
    AddSheetWithJog();
    SlideSegment(kRoute, 2, {27, 0});
    // Each half has a constraint of its own afterwards. The jog at x = 27 lies beyond the cut, so
    // the kept half answers segment 0 for it, while the new half holds it on segment 2.
    const int other = Split(kRoute, {15, 0});
    EXPECT_EQ(ConstraintsOf(kRoute).at(0).segment, 0);
    EXPECT_EQ(ConstraintsOf(other).at(0).segment, 2);

    // Once freed, the jog is placed between x = 15 + 1 = 16 and x = 35 - 2 = 33, which gives (16 +
    // 33) / 2 = 24.5.
    EXPECT_EQ(DeleteConstraint(ConstraintsOf(other).at(0).id).impacted, Ids{other});
    // The jog goes back to midway between the stubs: 1 long, the width, at the cut and 2 at the port.
    EXPECT_TRUE(Near(PointsOf(other), {{15, 0}, {24.5, 0}, {24.5, 10}, {35, 10}}));
    // The connection to kB went to the new half, so moving that symbol leaves the route that kept
    // the start alone.
    EXPECT_EQ(Move({kB}, Shift(10, 0)).impacted, (Ids{kB, other}));
}

TEST_F(Structure, AJunctionCarriesBothHalves)
{
    AddBaseSheet();
    const int other = Split(kRoute, {20, 3}, 1, 1);
    // The junction is created right after the new route and takes the next id.
    const int junction = other + 1;
    EXPECT_TRUE(Near(PointsOf(junction), {{19.5, -0.5}, {20.5, -0.5}, {20.5, 0.5}, {19.5, 0.5}}));

    EXPECT_EQ(Move({junction}, Shift(4, 0)).diagnostics, (Ids{0, 0, 0}));
    EXPECT_TRUE(Near(PointsOf(kRoute), {{5, 0}, {24, 0}}));
    EXPECT_TRUE(Near(PointsOf(other), {{24, 0}, {35, 0}}));
}

TEST_F(Structure, ARouteIsDrawnFromPortToPortThroughItsPoints)
{
    AddBaseSymbols();
    const int route = AddRoute({});
    int pin = 0;
    Complete(route, kPortOfA, {}, pin);
    EXPECT_TRUE(PointsOf(route).IsEmpty());

    EXPECT_EQ(Complete(route, 0, {15, 0}, pin), 0);
    EXPECT_TRUE(Near(PointsOf(route), {{5, 0}, {15, 0}}));
    Complete(route, 0, {15, 20}, pin);
    EXPECT_TRUE(Near(PointsOf(route), {{5, 0}, {15, 0}, {15, 20}}));
    // Of the two free points given so far, the last is the end of the route; only {15, 0} before
    // it is held by a constraint.
    EXPECT_EQ(ConstraintsOf(route).size(), 1);

    // The end may change its mind; the port that it leaves then forgets it.
    const int detour = AddPort(AddSymbol({40, 20}), {-5, 0}, -kX);
    Complete(route, kPortOfB, {}, pin);
    Complete(route, detour, {}, pin);
    EXPECT_TRUE(Near(PointsOf(route), {{5, 0}, {15, 0}, {15, 20}, {35, 20}}));
    EditDeleteElement(route);
    EXPECT_FALSE(Mentions(Dump(), "Routes :"));
}

TEST_F(Structure, ARouteWithoutPortsNeedsTwoPoints)
{
    const int route = AddRoute({});
    int first = 0;
    int second = 0;
    Complete(route, 0, {0, 0}, first);
    EXPECT_TRUE(PointsOf(route).IsEmpty());
    Complete(route, 0, {10, 0}, second);
    EXPECT_TRUE(Near(PointsOf(route), {{0, 0}, {10, 0}}));
}

TEST(Split, AndSlidPointKeepTheDiagnosticOfARouteThatCouldNotBeComputed)
{
    constexpr int kNoCollisionFreeRoute = 4;
    for (const bool splits : {false, true}) {
        SCOPED_TRACE(splits ? "split" : "slid point");
        ExplicitEditor editor;
        // Walled in, the end of this route cannot be reached, so it keeps its points but hands none out.
        for (const Vector& side : {kX, kY, -kX, -kY}) editor.AddSymbol(Point{200, 0} + 40 * side, 25);
        const int route = editor.AddRoute({{100, 0}, {150, 7}, {200, 0}});
        // The empty shift makes the router try the route and fail. Without that state the rest
        // would test nothing, hence the ASSERT.
        ASSERT_EQ(editor.Move({route}, {}).DiagnosticOf(route), kNoCollisionFreeRoute);

        Outcome edit;
        if (splits) {
            int other = 0;
            // The cut falls on the first segment, so the new route runs from there through {150,
            // 7} to {200, 0}: three points. Its diagnostic is 0 although its end is still walled
            // in, since the split does not send it through the router.
            edit.result = editor.EditSplitRoute(route, 1, 0, {125, 3}, other, edit.impacted, edit.diagnostics);
            EXPECT_EQ(edit.DiagnosticOf(other), 0);
            EXPECT_EQ(editor.PointsOf(other).Size(), 3);
        } else {
            edit = editor.SlidePoint(route, 2, {150, 9});
        }
        EXPECT_EQ(edit.result, S_OK);
        // The failure stays with the route, even after a split has taken away the end that could
        // not be reached.
        EXPECT_EQ(edit.DiagnosticOf(route), kNoCollisionFreeRoute);
        EXPECT_TRUE(editor.PointsOf(route).IsEmpty());
        EXPECT_EQ(editor.Move({}, {}).impacted, Ids{});
    }
}

TEST(Split, AndSlidPointReportARouteDegenerateWhileItHasNoLineToHandOut)
{
    constexpr int kDegenerate = 2;
    {
        SCOPED_TRACE("a route of one point");
        ExplicitEditor editor;
        const int route = editor.AddRoute({{38, 0}});
        const Attempt slid = editor.SlidePoint(route, 1, {38, 2});
        EXPECT_TRUE(slid.Made());
        EXPECT_EQ(slid.DiagnosticOf(route), kDegenerate);
        EXPECT_EQ(editor.PointsOf(route).Size(), 1);
    }
    {
        SCOPED_TRACE("a route that is being drawn");
        ExplicitEditor editor;
        const int route = editor.AddRoute({{38, 2}, {-40, 38}});
        int pin = 0;
        int error = 0;
        // The new end falls on the start {38, 2}, so both ends are in one place when the split
        // comes.
        ASSERT_EQ(editor.EditCompleteRoute(route, 0, {38, 2}, pin, error), S_OK);
        Outcome split;
        int other = 0;
        split.result = editor.EditSplitRoute(route, 0, 0, {0, 20}, other, split.impacted, split.diagnostics);
        EXPECT_EQ(split.result, S_OK);
        EXPECT_EQ(split.DiagnosticOf(route), kDegenerate);
        EXPECT_TRUE(editor.PointsOf(route).IsEmpty());
        EXPECT_EQ(split.DiagnosticOf(other), 0);
    }
}

TEST(Deletion, ARouteLosesTheStretchBeforeAStackingPort)
{
    // The stretch within the stacking distance goes with the port: from {5, 0} and a distance of
    // 2, the route then starts at {7, 0}. With a bend at x = 7.5 only 0.5 would be left before it,
    // so the route starts at the bend.
    const struct {
        double stackDistance;
        Points route;
        Points expected;
    } cases[] = {
        {0, {{5, 0}, {10, 0}, {10, 9}}, {{5, 0}, {10, 0}, {10, 9}}},
        {2, {{5, 0}, {10, 0}, {10, 9}}, {{7, 0}, {10, 0}, {10, 9}}},
        {2, {{5, 0}, {7.5, 0}, {7.5, 9}}, {{7.5, 0}, {7.5, 9}}},
    };
    for (const auto& [stackDistance, points, expected] : cases) {
        Editor editor;
        editor.AddBaseSymbols(stackDistance);
        const int route = editor.AddRoute(points, kPortOfA);
        // The second deletion must answer S_OK too and change nothing; cutting again would move
        // the start from x = 7 to x = 9.
        for (int time = 0; time < 2; ++time) EXPECT_EQ(editor.EditDeleteElement(kA), S_OK);
        EXPECT_TRUE(Near(editor.PointsOf(route), expected));
    }
}

TEST(Deletion, AStackedRouteLosesItsStubOnEitherSideOfThePort)
{
    const struct {
        double stack;
        Points expected;
    } cases[] = {
        {3, {{10, 3}, {2, 3}}},
        {-4, {{10, -4}, {2, -4}}},
    };
    for (const auto& [stack, expected] : cases) {
        SCOPED_TRACE(stack);
        Editor editor;
        const int port = editor.AddPort(editor.AddSymbol({-5, 0}), {5, 0}, kX, 2);
        int route = 0;
        // The route starts free and ends at the port, {0, 0}, with a signed offset: 3 runs above
        // it, -4 below. Only the last piece, from {2, stack} to the port, goes.
        ASSERT_EQ(editor.EditAddRoute({{10, stack}, {2, stack}, {0, 0}}, 1, 2, 2, 0, port, 0, stack, route), S_OK);
        EXPECT_EQ(editor.EditDeleteElement(port), S_OK);
        EXPECT_TRUE(Near(editor.PointsOf(route), expected));
    }
}

TEST(Deletion, EitherPortOfALinkTakesTheLinkWithIt)
{
    for (const int port : {kPortOfA, kPortOfB}) {
        Editor editor;
        editor.AddBaseSymbols();
        editor.Link(kPortOfA, kPortOfB);
        editor.EditDeleteElement(port);
        // Both symbols are moved, so that a part of the link left at either end would show by
        // bringing in the other symbol.
        for (const int symbol : {kA, kB}) EXPECT_EQ(editor.Move({symbol}, Shift(0, 20)).impacted, Ids{symbol});
    }
}

TEST_F(Structure, ExtractedConstraintsHoldTheShapeUntilTheyAreDeleted)
{
    AddBaseSymbols();
    const Points detour{{5, 0}, {12, 0}, {12, 20}, {26, 20}, {26, 0}, {35, 0}};
    const int route = AddRoute(detour, kPortOfA, kPortOfB);
    // Extraction replaces the constraints that a route already has; this one is there to be thrown
    // away.
    const int dropped = AddPointConstraint(route, {0, 99});

    Points points;
    ZemListValZemMathVector2D directions;
    EXPECT_EQ(EditExtractExplitConstraints(route, points, directions), S_OK);
    ASSERT_FALSE(points.IsEmpty());
    EXPECT_TRUE(Near(points[1], {12, 0}));
    EXPECT_TRUE(Near(directions[1], kY));
    EXPECT_EQ(std::ssize(ConstraintsOf(route)), points.Size());
    Move({route}, {});
    EXPECT_TRUE(Near(PointsOf(route), detour));

    const Outcome ofDropped = DeleteConstraint(dropped);
    EXPECT_EQ(ofDropped.result, S_OK);
    EXPECT_EQ(ofDropped.impacted, Ids{});
    for (const Constraint& constraint : ConstraintsOf(route)) DeleteConstraint(constraint.id);
    EXPECT_TRUE(Near(PointsOf(route), {{5, 0}, {35, 0}}));

    EXPECT_EQ(Extract(route), S_OK);
    EXPECT_TRUE(ConstraintsOf(route).empty());
}

TEST_F(Structure, ExtractionFailsForAShapeThatTheRouterCannotGive)
{
    AddBaseSymbols();
    // The line stops at x = 30, but the port of kB is at x = 35, and the router goes on to the
    // port.
    EXPECT_EQ(Extract(AddRoute({{5, 0}, {30, 0}}, kPortOfA, kPortOfB)), E_FAIL);

    // Walled in, the end of this one cannot be reached at all.
    for (const Vector& side : {kX, kY, -kX, -kY}) AddSymbol(Point{200, 0} + 40 * side, 25);
    EXPECT_EQ(Extract(AddRoute({{100, 0}, {200, 0}})), E_FAIL);
}

TEST_F(Structure, ExtractionStopsWhenAConstraintDoesNotHelp)
{
    // The router makes no oblique segment between the ends, however often it is told to.
    const int route = AddRoute({{0, 0}, {1, 1}, {-19, 6}, {-9, 6}, {-9, 21}});
    Points points;
    ZemListValZemMathVector2D directions;
    EXPECT_EQ(EditExtractExplitConstraints(route, points, directions), E_FAIL);
    // The same constraint comes up twice: the first did not bring about the oblique start, and
    // needing it again ends the extraction. The points tell both attempts, but the route has one
    // constraint.
    EXPECT_TRUE(Near(points, {{1, 1}, {1, 1}}));
    EXPECT_EQ(ConstraintsOf(route).size(), 1);
}

TEST_F(Structure, ExtractionSquaresAnObliqueEndOffUnlessItIsTheOnlySegment)
{
    // The last argument is the length kept of the oblique start: 5 along {6, 8} / 10 gives {3, 4}.
    // From there the route goes straight up to y = 8.
    const int bent = AddRoute({{0, 0}, {6, 8}, {30, 8}}, 0, 0, 1, 5);
    EXPECT_EQ(Extract(bent), S_OK);
    EXPECT_TRUE(Near(PointsOf(bent), {{0, 0}, {3, 4}, {3, 8}, {30, 8}}));

    const Points slanted{{0, 50}, {30, 90}};
    const int route = AddRoute(slanted);
    Extract(route);
    EXPECT_TRUE(Near({PointsOf(route).First(), PointsOf(route).Last()}, slanted));
}

} // namespace
