/*
 * Checks how vector constraints are listed, dragged and weeded out, and when ComputeRoute lays a
 * route anew. Each test reaches one route through several interfaces: the factory makes
 * constraints, the manager access lists them, and the description moves segments and gives the
 * drawn points. A refused call is expected to show as a result code and in the sheet's reports,
 * while dumps show that nothing was stored.
 */
#include "RouteTests.h"

#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteConstraintManager.h"
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "support/FreshProcess.h"

#include <map>

namespace {

// Seeding the list with the route itself exposes a reader that appends: the route would then stay
// in front of the constraints.
Objects ConstraintsOf(const ZemIOrvRouteConstraintManagerAccess_var& route)
{
    Objects constraints{route}; // Reading replaces the contents.
    EXPECT_EQ(route->GetConstraints(constraints), S_OK);
    return constraints;
}

void ExpectRoutedWithTheSwitch()
{
    Sheet sheet{{.scale = 2}};
    // The first stretch is horizontal and the last vertical; the slanted points between them give
    // way to one corner, (20, 0) unscaled and (40, 0) drawn at scale 2.
    const auto bent = DescriptionOf(DrawRoute(sheet, {{0, 0}, {1, 0}, {7, 3}, {20, 9}, {20, 10}}));
    EXPECT_EQ(bent->ComputeRoute(), S_OK);
    EXPECT_TRUE(Near(PointsOf(bent), {{0, 0}, {40, 0}, {40, 20}}));

    const auto facing = DescriptionOf(DrawRoute(sheet, {{0, 0}, {1, 0}, {7, 3}, {19, 0}, {20, 0}}));
    EXPECT_EQ(facing->ComputeRoute(), S_OK);
    EXPECT_TRUE(Near(PointsOf(facing), {{0, 0}, {40, 0}}));

    // A way-point route stays as it is even with the switch, down to its stored data.
    const auto wayPoints = DescriptionOf(AddZRoute(sheet));
    const std::string before = sheet.Dump();
    EXPECT_EQ(wayPoints->ComputeRoute(), S_OK);
    EXPECT_EQ(sheet.Dump(), before);
}

} // namespace

TEST(VectorConstraints, AreCreatedListedInsertedAndRemoved)
{
    Sheet sheet;
    const ZemIOrvRouteConstraintFactory_var factory = AddZRoute(sheet);
    const ZemIOrvRouteConstraintManagerAccess_var list = factory;
    const auto a = factory->CreateVectorConstraint({1, 2}, {0, 5}, 0);
    const auto b = factory->CreateVectorConstraint({3, 4}, kRight, 0);
    // Index 0 appends, and a positive index is a one-based place: b went behind a, then c takes
    // place 2 and pushes b to 3.
    const auto c = factory->CreateVectorConstraint({5, 6}, kUp, 2);
    EXPECT_EQ(ConstraintsOf(list), (Objects{a, c, b}));

    int index = 0;
    list->GetConstraintIndex(b, index);
    EXPECT_EQ(index, 3);
    ZemIOrvRouteVectorConstraint_var first;
    ASSERT_EQ(list->GetConstraint(1, first), S_OK);
    Point origin;
    Vector direction;
    first->GetVector(origin, direction);
    EXPECT_EQ(origin, Point(1, 2));
    EXPECT_EQ(direction, Vector(0, 5));

    EXPECT_EQ(list->RemoveConstraint(c), S_OK);
    EXPECT_EQ(ConstraintsOf(list), (Objects{a, b}));
    EXPECT_EQ(list->RemoveAllConstraints(), S_OK);
    EXPECT_TRUE(ConstraintsOf(list).IsEmpty());
}

TEST(VectorConstraints, BadRequestsChangeNothingAndStrangersInTheListAreSkipped)
{
    Sheet sheet;
    const ZemIOrvRouteConstraintFactory_var factory = AddZRoute(sheet);
    const ZemIOrvRouteConstraintManagerAccess_var list = factory;
    const auto only = factory->CreateVectorConstraint({1, 2}, kUp, 0);
    const std::string before = sheet.Dump();

    // With one constraint in the list, place 2 is refused although it is the next free one; 0 is
    // the way to append.
    for (const int index : {-1, 2}) EXPECT_FALSE(factory->CreateVectorConstraint({1, 2}, kUp, index));
    EXPECT_FALSE(factory->CreateVectorConstraint({kNaN, 2}, kUp, 0));
    ZemIOrvRouteVectorConstraint_var found;
    for (const int index : {-1, 0, 2}) EXPECT_EQ(list->GetConstraint(index, found), E_UNEXPECTED);
    EXPECT_EQ(list->RemoveConstraint(nullptr), E_UNEXPECTED);
    EXPECT_EQ(list->RemoveConstraint(sheet.root), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);

    // Puts an object that is no constraint in front of the real one. Reading leaves it out with
    // one report and still succeeds.
    Stored(list, "Constraints").InsertLink(sheet.NewFeature("OrvGapManager"), 1);
    EXPECT_EQ(ConstraintsOf(list), Objects{only});
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
}

TEST(VectorConstraints, ADeletedOneRefusesItsWrites)
{
    Sheet sheet;
    const auto constraint = ZemIOrvRouteConstraintFactory_var(AddZRoute(sheet))->CreateVectorConstraint({}, kUp, 0);
    ZemISpecObject_var(constraint)->Delete();
    EXPECT_EQ(constraint->SetVector({1, 2}, kUp), E_UNEXPECTED);
    EXPECT_EQ(constraint->SetAssociatedSegment(2), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kNullHandle, kNullHandle}));
}

TEST(VectorConstraints, ThoseWithoutASegmentOrOffTheInnerOnesAreWeededOut)
{
    Sheet sheet;
    const ZemIOrvRouteConstraintFactory_var route = DrawRoute(sheet, {{0, 0}, {5, 0}, {5, 5}, {9, 5}, {9, 9}});
    std::map<int, ZemIOrvRouteVectorConstraint_var> on;
    // Five corners make four segments, numbered from 1. Number 0 means none and goes in the first
    // pass; -1 goes in the second, with 1 and 4, which touch the ends. The survivors keep this
    // order of creation, not the sorted order of the map.
    for (const int segment : {1, 2, -1, 0, 4, 3}) {
        on[segment] = route->CreateVectorConstraint({}, kUp, 0);
        on[segment]->SetAssociatedSegment(segment);
    }

    const ZemIOrvRouteConstraintManager_var manager = route;
    EXPECT_EQ(manager->RemoveUnassociatedConstraints(), S_OK);
    EXPECT_EQ(ConstraintsOf(route), (Objects{on[1], on[2], on[-1], on[4], on[3]}));
    EXPECT_EQ(manager->RemoveInvalidConstraints(), S_OK);
    EXPECT_EQ(ConstraintsOf(route), (Objects{on[2], on[3]}));
}

TEST(VectorConstraints, DraggingASegmentOfAnAutomaticRouteAddsOneAndThenMovesIt)
{
    for (const double scale : {1, 2}) {
        Sheet sheet{{.scale = scale}};
        const auto route = DescriptionOf(DrawRoute(sheet, ZThrough(50), OrvVisuMode::Automatic));
        // The first drag adds a constraint and the second moves it. The segment is vertical, so x
        // counts and the 5 has no effect. Each drag is a step of its own, so one undo leads back
        // to 30.
        for (const double x : {30, 70}) {
            EXPECT_EQ(sheet.Step([&] { return route->SetCheckPoint(1, x, 5); }), S_OK);
            EXPECT_TRUE(Near(PointsOf(route)[2], Point{x, 0} * scale));
            EXPECT_TRUE(Near(PointsOf(route)[3], Point{x, 50} * scale));
            EXPECT_EQ(ConstraintsOf(route).Size(), 1);
        }
        EXPECT_FALSE(Stored(route, "checkpoints").HasValue());
        sheet.Undo();
        EXPECT_TRUE(Near(PointsOf(route)[2], Point{30, 0} * scale));
    }
}

TEST(VectorConstraints, NoneIsMadeForASegmentThatIsMissingOrHasNoLength)
{
    Sheet sheet;
    const auto route = DescriptionOf(DrawRoute(sheet, {{0, 0}, {5, 0}, {5, 0}, {9, 0}}, OrvVisuMode::Automatic));
    const std::string before = sheet.Dump();
    // Number 1 is the middle segment, which has no length here; the others name no inner segment.
    // The largest int covers the case where adding 1 would overflow.
    for (const int segment : {-1, 1, 3, std::numeric_limits<int>::max()}) {
        EXPECT_EQ(route->SetCheckPoint(segment, 1, 2), E_UNEXPECTED);
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
    }
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(ComputeRoute, DropsTheConstraintsOfAnAutomaticRouteAndGoesRoundSymbols)
{
    Sheet sheet;
    const ZemIOrvRouteDescription_var route = DrawRoute(sheet, {{0, 0}, {100, 0}}, OrvVisuMode::Automatic);
    // The line y = 40 is far from the path expected below, so a computation that still obeyed it
    // would fail.
    ZemIOrvRouteConstraintFactory_var(route)->CreateVectorConstraint({0, 40}, kRight, 0);
    const TwoPortSymbol obstacle{sheet, {50, 1}};

    EXPECT_EQ(route->ComputeRoute(), S_OK);
    EXPECT_TRUE(ConstraintsOf(route).IsEmpty());
    const Points path = PointsOf(route);
    EXPECT_TRUE(IsAxisParallel(path));
    // Stops here on another size, since the next line reads places 3 and 4, the two corners that
    // pass the symbol before x = 40 and after x = 60.
    ASSERT_EQ(path.Size(), 6) << path;
    EXPECT_TRUE(path[3].x < 40 && path[4].x > 60 && path[3].y < -4) << path;
}

TEST(ComputeRoute, LeavesOtherRoutesAloneUnlessTheSwitchWasSetAtLoad)
{
    // The switch counts at load, so setting it in this process would come too late.
    ExpectInFreshProcess("ZEM_ORV_AUTO_ROUTING", ExpectRoutedWithTheSwitch);

    Sheet sheet{{.version = 1}};
    for (const OrvVisuMode mode : {OrvVisuMode::Automatic, OrvVisuMode::Free}) {
        // An axis-parallel path cannot equal these points, so a new layout would show.
        const Points slanted{{0, 0}, {7, 3}, {20, 10}};
        const auto route = DescriptionOf(DrawRoute(sheet, slanted, mode));
        EXPECT_EQ(route->ComputeRoute(), S_OK);
        EXPECT_EQ(PointsOf(route), slanted);
    }
}
