#include "ExplicitEditor.h"

namespace {

/// Two symbols with three facing ports each, 2 apart, and routes of width 2 between them.
class Families : public ExplicitEditor, public testing::Test {
protected:
    /// The middle route runs from right to left.
    void Connect(std::array<double, 3> rightHeights = {-2, 0, 2})
    {
        for (int rank = 0; rank < 3; ++rank) {
            const double height = 2.0 * (rank - 1);
            const int from = AddPort(left, {5, height}, kX);
            const int to = AddPort(right, {-5, rightHeights[rank]}, -kX);
            routes[rank] = rank == 1 ? AddRoute({}, to, from, 2) : AddRoute({}, from, to, 2);
        }
    }

    void ExpectJogs(std::array<double, 3> jogs, double rise) const
    {
        for (int rank = 0; rank < 3; ++rank) {
            const double y = 2.0 * (rank - 1);
            Points expected{{5, y}, {jogs[rank], y}, {jogs[rank], y + rise}, {35, y + rise}};
            if (rank == 1) std::ranges::reverse(expected);
            EXPECT_TRUE(Near(PointsOf(routes[rank]), expected));
        }
    }

    /// Each family spends an Id on a central route, which is gone by the end of the move.
    static auto FamilyCount(const Outcome& outcome) { return std::ranges::count(outcome.diagnostics, -1); }

    const int left = AddSymbol({0, 0});
    const int right = AddSymbol({40, 0});
    std::array<int, 3> routes{};
};

TEST_F(Families, StayParallelWhenASymbolMovesSideways)
{
    Connect();
    EXPECT_EQ(FamilyCount(Move({right}, Shift(0, 20))), 1);
    ExpectJogs({22, 20, 18}, 20);
    Move({right}, Shift(0, -40));
    ExpectJogs({18, 20, 22}, -20);
    for (const int route : routes) EXPECT_TRUE(ConstraintsOf(route).empty());
}

TEST_F(Families, KeepInStepRoundEveryBendOfTheirCentralRoute)
{
    // With the right symbol behind the left one, the routes turn four times; the middle one runs the other way.
    Connect();
    EXPECT_EQ(FamilyCount(Move({right}, Shift(-80, 40))), 1);
    EXPECT_TRUE(Near(PointsOf(routes[0]), {{5, -2}, {13, -2}, {13, 22}, {-49, 22}, {-49, 38}, {-45, 38}}));
    EXPECT_TRUE(Near(PointsOf(routes[1]), {{-45, 40}, {-51, 40}, {-51, 20}, {11, 20}, {11, 0}, {5, 0}}));
    EXPECT_TRUE(Near(PointsOf(routes[2]), {{5, 2}, {9, 2}, {9, 18}, {-53, 18}, {-53, 42}, {-45, 42}}));

    // A wish goes to the bend nearest to it, and the whole family follows there.
    AddLineConstraint(routes[2], {-60, 30}, kY);
    Move({routes[2]}, {});
    EXPECT_TRUE(Near(PointsOf(routes[0]), {{5, -2}, {13, -2}, {13, 22}, {-56, 22}, {-56, 38}, {-45, 38}}));
    EXPECT_TRUE(Near(PointsOf(routes[1]), {{-45, 40}, {-58, 40}, {-58, 20}, {11, 20}, {11, 0}, {5, 0}}));
    EXPECT_TRUE(Near(PointsOf(routes[2]), {{5, 2}, {9, 2}, {9, 18}, {-60, 18}, {-60, 42}, {-45, 42}}));
}

TEST_F(Families, FollowTheConstraintsOfTheirMembers)
{
    Connect();
    Move({right}, Shift(0, 20));
    AddLineConstraint(routes[1], {14, 0}, -kY);
    Move({routes[1]}, {});
    ExpectJogs({16, 14, 12}, 20);

    // The wish that moves the family least sets its course; the other one takes its own member out of step.
    AddLineConstraint(routes[0], {29, 0}, kY);
    Move({routes[0]}, {});
    ExpectJogs({29, 14, 12}, 20);
}

TEST_F(Families, AMemberThatGoesItsOwnWayPushesThoseBeyondIt)
{
    Connect();
    Move({right}, Shift(0, 20));
    AddLineConstraint(routes[2], {18, 0}, kY);
    AddLineConstraint(routes[1], {25, 0}, -kY);
    Move({routes[1]}, {});
    ExpectJogs({27, 25, 18}, 20);
}

TEST_F(Families, LeaveNoCentralRouteBehindWhenTheStacksAreSettledTwice)
{
    Connect();
    const int stacking = AddPort(AddSymbol({0, 100}, 5, 0), {5, 0}, kX, 2);
    for (const double y : {80, 100, 120}) AddRoute({{5, 100}, {20, 100}, {20, y}, {40, y}}, stacking, 0, 2);
    Move({stacking}, {});

    // A symbol that hits the stack calls for a second pass, which finds the family anew.
    AddSymbol({7.5, 103.5}, 2, 0);
    EXPECT_EQ(FamilyCount(Move({stacking}, {})), 2);
    EXPECT_FALSE(Mentions(Dump(), " neutral route "));
}

TEST_F(Families, AMemberCanHaveItsShapeExtracted)
{
    Connect();
    Move({right}, Shift(0, 20));
    EXPECT_EQ(Extract(routes[0]), S_OK);
    ExpectJogs({22, 20, 18}, 20);
}

TEST_F(Families, AShapeThatAMemberOwesToItsOwnConstraintCanBeExtracted)
{
    Connect();
    Move({right}, Shift(0, 20));
    AddLineConstraint(routes[0], {29, 0}, kY);
    Move({routes[0]}, {});
    const Points shaped = PointsOf(routes[0]);
    ASSERT_TRUE(Near(shaped, {{5, -2}, {29, -2}, {29, 18}, {35, 18}}));

    EXPECT_EQ(Extract(routes[0]), S_OK);
    EXPECT_TRUE(Near(PointsOf(routes[0]), shaped));
    EXPECT_FALSE(ConstraintsOf(routes[0]).empty());
}

TEST_F(Families, AreNotMadeOfRoutesThatCross)
{
    Connect({2, 0, -2});
    EXPECT_EQ(FamilyCount(Move({right}, Shift(0, 20))), 0);
}

// Routes that share both their ports leave one side by side and arrive at the other in the same order only when
// those ports stack them; otherwise they run along one another all the way, each as it would alone.
TEST_F(Families, AreMadeOfRoutesBetweenTheSamePortsOnlyWhereTheyStack)
{
    const struct {
        double stackDistance;
        long families;
        std::array<Points, 3> paths;
    } cases[] = {
        {0,
         0,
         {{{{5, 0}, {20, 0}, {20, 20}, {35, 20}},
           {{5, 0}, {20, 0}, {20, 20}, {35, 20}},
           {{5, 0}, {20, 0}, {20, 20}, {35, 20}}}}},
        {2,
         1,
         {{{{5, 0}, {7, 2}, {18, 2}, {18, 22}, {33, 22}, {35, 20}},
           {{5, 0}, {7, 0}, {20, 0}, {20, 20}, {33, 20}, {35, 20}},
           {{5, 0}, {7, -2}, {22, -2}, {22, 18}, {33, 18}, {35, 20}}}}},
    };
    for (const auto& [stackDistance, families, paths] : cases) {
        SCOPED_TRACE(stackDistance);
        ExplicitEditor editor;
        const int from = editor.AddPort(editor.AddSymbol({0, 0}), {5, 0}, kX, stackDistance);
        const int moved = editor.AddSymbol({40, 0});
        const int to = editor.AddPort(moved, {-5, 0}, -kX, stackDistance);
        // The middle one runs the other way.
        const std::array<int, 3> shared{editor.AddRoute({}, from, to, 2), editor.AddRoute({}, to, from, 2),
                                        editor.AddRoute({}, from, to, 2)};

        EXPECT_EQ(FamilyCount(editor.Move({moved}, Shift(0, 20))), families);

        for (int rank = 0; rank < 3; ++rank) {
            Points drawn = editor.PointsOf(shared[rank]);
            if (rank == 1) std::ranges::reverse(drawn);
            EXPECT_TRUE(Near(drawn, paths[rank])) << rank << " " << drawn;
        }
    }
}

TEST_F(Families, AreNotMadeInImplicitMode)
{
    EditSetViewParameters(0, 0, 0, 1);
    Connect();
    EXPECT_EQ(FamilyCount(Move({right}, Shift(0, 20))), 0);
}

TEST_F(Families, AreNumberedFromTheShortest)
{
    Connect();
    const int upperLeft = AddSymbol({100, 50});
    const int upperRight = AddSymbol({120, 50});
    int shortRoute = 0;
    for (const double y : {-1, 1})
        shortRoute = AddRoute({}, AddPort(upperLeft, {5, y}, kX), AddPort(upperRight, {-5, y}, -kX), 2);

    EXPECT_EQ(FamilyCount(Move({}, {})), 2);
    EXPECT_TRUE(Near(PointsOf(shortRoute), {{105, 51}, {115, 51}}));
    EXPECT_TRUE(Mentions(Dump(), " family 1 delta 1 orn 1"));
    EXPECT_TRUE(Mentions(Dump(), " family 2 delta 0 orn -1"));
}

TEST_F(Families, BetweenLinesAtAnAngleComeBeforeThoseBetweenFacingLines)
{
    Connect();
    const int upperLeft = AddSymbol({100, 50});
    const int upperRight = AddSymbol({120, 50});
    for (const double y : {-1, 1}) {
        const int from = AddPort(upperLeft, {5, y}, kX);
        AddRoute({}, from, AddPort(upperRight, {-5, y}, -kX), 2);
    }
    // Found last, between a line facing east and one facing south.
    const int lower = AddSymbol({100, -50});
    const int lowerRight = AddSymbol({130, -20});
    std::array<int, 2> bends{};
    for (int rank = 0; rank < 2; ++rank) {
        const double offset = 2.0 * rank - 1;
        const int from = AddPort(lower, {5, offset}, kX);
        bends[rank] = AddRoute({}, from, AddPort(lowerRight, {-offset, -5}, -kY), 2);
    }

    EXPECT_EQ(FamilyCount(Move({}, {})), 3);
    const std::string dump = Dump();
    EXPECT_TRUE(Mentions(dump, " family 1 delta 1 orn 1"));
    EXPECT_TRUE(Mentions(dump, " family 2 delta 1 orn 1"));
    EXPECT_TRUE(Mentions(dump, " family 3 delta 2 orn 1"));
    // The outer member bends round the inner one.
    EXPECT_TRUE(Near(PointsOf(bends[0]), {{105, -51}, {131, -51}, {131, -25}}));
    EXPECT_TRUE(Near(PointsOf(bends[1]), {{105, -49}, {129, -49}, {129, -25}}));
}

} // namespace
