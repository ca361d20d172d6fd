#include "ZemHostDelete.h"
#include "ZemHostShapes.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolStretchBoundary.h"
#include "ZemITamApplicativeDelete.h"
#include "ZemOrvRoutingServices.h"
#include "support/Groups.h"
#include "support/Integrity.h"
#include "support/Ports.h"
#include "support/Routes.h"

namespace {

bool IsDeleted(const ZemISpecObject_var& feature)
{
    return feature->IsDeleted();
}

ZemRawColldouble DistancesAt(const ZemIOrvPort_var& port)
{
    return Stored(MainPointOf(port), "stackingPointsDistance").GetReals();
}

void Stack(const ZemIOrvPort_var& port, int stack, const ZemRawColldouble& distances)
{
    const ZemIOrvStackingManagerAccess_var stacking = MainPointOf(port);
    stacking->SetStack(stack);
    stacking->RemoveAllStackingPointsDistances();
    for (const double distance : distances) stacking->AddStackingPointDistance(distance);
}

/// Three routes that leave one port side by side.
struct StackedRoutes : testing::Test, Sheet {
    StackedRoutes()
    {
        const ZemIOrvStackingManagerAccess_var stacking = MainPointOf(hub.right);
        stacking->SetStack(1);
        stacking->SetStackingDistance(4);
        EXPECT_EQ(ZemOrvRoutingServices::BuildStacking(stacking), S_OK);
    }

    ZemIOrvRoute_var RouteTo(Point position)
    {
        return BuildRoute(*this, hub.right, TwoPortSymbol{*this, position}.left);
    }

    const TwoPortSymbol hub{*this, {30, 40}};
    const ZemList<ZemIOrvRoute_var> routes{RouteTo({130, 100}), RouteTo({130, 40}), RouteTo({130, -20})};
};

} // namespace

TEST_F(StackedRoutes, KeepTheirDistancesWhenOneIsDeleted)
{
    const ZemRawColldouble distances = DistancesAt(hub.right);
    const Points last = PointsOf(routes[3]);
    ASSERT_EQ(distances.Size(), 3);
    ASSERT_NE(distances[2], distances[3]);

    ASSERT_EQ(ZemHost::Delete({routes[2]}), S_OK);
    EXPECT_TRUE(IsDeleted(routes[2]));
    EXPECT_EQ(DistancesAt(hub.right), (ZemRawColldouble{distances[1], distances[3]}));
    DescriptionOf(routes[3])->ApplyModification();
    EXPECT_TRUE(Near(PointsOf(routes[3]), last));
    EXPECT_TRUE(HasSoundLinks(*this));
}

TEST_F(StackedRoutes, AreLeftFreeAndInPlaceByADeletedSymbolUntilUndo)
{
    const std::string before = Dump();
    const Points first = PointsOf(routes[1]), middle = PointsOf(routes[2]), last = PointsOf(routes[3]);
    ASSERT_EQ(Step([&] { return ZemHost::Delete({routes[2], hub.symbol}); }), S_OK);

    for (const ZemIOrvRouteAccess_var route : {routes[1], routes[3]}) {
        EXPECT_FALSE(route->IsExtremityAConnected());
        EXPECT_TRUE(route->IsExtremityBConnected());
    }
    EXPECT_TRUE(Near(PointsOf(routes[1]), first));
    EXPECT_TRUE(Near(PointsOf(routes[3]), last));
    EXPECT_TRUE(HasSoundLinks(*this));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(Dump(), before);
    EXPECT_TRUE(Near(PointsOf(routes[2]), middle));
    EXPECT_TRUE(Near(PointsOf(routes[3]), last));
}

TEST(Deletion, OfARouteWithBothEndsOnOnePointTakesTheDistanceOfEachIfStacked)
{
    const struct {
        int stack;
        ZemRawColldouble left;
    } cases[] = {{1, {2, 4}}, {0, {1, 2, 3, 4}}};
    for (const auto& [stack, left] : cases) {
        Sheet sheet;
        const TwoPortSymbol hub{sheet, {0, 0}}, other{sheet, {100, 0}};
        const ZemIOrvRouteAccess_var loop = AddRoute(sheet, hub.right, other.left);
        AddRoute(sheet, hub.right, other.left);
        loop->DisconnectExtremityB();
        loop->ConnectExtremityB(MainPointOf(hub.right));
        AddRoute(sheet, hub.right, other.left);
        Stack(hub.right, stack, {1, 2, 3, 4});

        ASSERT_EQ(ZemHost::Delete({loop}), S_OK);
        EXPECT_EQ(DistancesAt(hub.right), left) << stack;
        EXPECT_TRUE(HasSoundLinks(sheet));
    }
}

TEST(Deletion, OfWhatHoldsAPortLeavesItsRoutesInPlace)
{
    using Selection = Objects (*)(const Sheet&, const TwoPortSymbol&);
    const Selection selections[] = {
        [](const Sheet&, const TwoPortSymbol& box) -> Objects { return {box.left}; },
        [](const Sheet&, const TwoPortSymbol& box) -> Objects {
            return {box.symbol, box.left};
        },
        [](const Sheet& sheet, const TwoPortSymbol& box) -> Objects {
            return {Group(sheet, {box.symbol, TwoPortSymbol{sheet, {0, 90}}.symbol})};
        },
    };
    for (const Selection select : selections) {
        Sheet sheet{{.scale = 2}};
        const TwoPortSymbol kept{sheet, {10, 10}}, deleted{sheet, {80, 50}};
        deleted->SetAngle(90);
        const ZemIOrvRouteAccess_var route = AddRoute(sheet, kept.right, deleted.left);
        const Objects selection = select(sheet, deleted);
        const Points points = PointsOf(route);

        ASSERT_EQ(ZemHost::Delete(selection), S_OK);
        EXPECT_TRUE(IsDeleted(selection.First()) && IsDeleted(deleted.left));
        Vector direction;
        EXPECT_EQ(route->GetExtremityBOrientation(direction), S_OK);
        EXPECT_TRUE(Near(direction.Normalized(), kDown));
        EXPECT_TRUE(Near(PointsOf(route), points));
        EXPECT_TRUE(HasSoundLinks(sheet));
    }
}

TEST(Deletion, OfARouteLeavesItsBranchesInPlace)
{
    Sheet sheet;
    const ZemIOrvRoute_var trunk = DrawRoute(sheet, {{0, 20}, {100, 20}});
    const ZemIOrvRoute_var branch =
        AddRoute(sheet, ZemHost::AddPort(trunk, {50, 20}, kUp), TwoPortSymbol{sheet, {90, 70}}.left);

    ASSERT_EQ(ZemHost::Delete({trunk}), S_OK);
    DescriptionOf(branch)->ApplyModification();
    EXPECT_TRUE(Near(PointsOf(branch).First(), {50, 20}));
    EXPECT_TRUE(HasSoundLinks(sheet));
}

TEST(Deletion, OfAStretchableShapeUpdatesTheBoundaries)
{
    Sheet sheet;
    const ZemIOrvSymbolStretchBoundary_var reference = ZemHost::CreateSymbolReference(sheet.document);
    const auto addShape = [&](double x) {
        const ZemIOrvStretchableComponent_var shape = ZemHost::CreateRectangle(sheet.document, {x, 0}, 4, 2);
        shape->SetStretchDirection(OrvStretchDirection::Both);
        ZemHost::AddShape(reference, shape);
        return shape;
    };
    const auto rightBoundary = [&] {
        return reference->GetStretchBoundaryLine(ZemIOrvStretchSymbol::OrvRightArea).GetOrigin().x;
    };
    addShape(0);
    const ZemIOrvStretchableComponent_var middle = addShape(10), outer = addShape(20);

    ASSERT_EQ(ZemHost::Delete({outer}), S_OK);
    EXPECT_EQ(rightBoundary(), 12);
    middle->SetStretchDirection(OrvStretchDirection::None);
    ASSERT_EQ(ZemHost::Delete({middle}), S_OK);
    EXPECT_EQ(rightBoundary(), 12);
}

TEST(Deletion, FailsTheSecondTime)
{
    Sheet sheet;
    const TwoPortSymbol box{sheet, {0, 0}};
    const ZemList<ZemITamApplicativeDelete_var> objects{box.left,
                                                        box.symbol,
                                                        DrawRoute(sheet, {{0, 0}, {9, 0}}),
                                                        ZemHost::CreateRectangle(sheet.document, {}, 1, 1),
                                                        TwoPortReference(sheet),
                                                        sheet.NewFeature("OrvSymbolOnRoute")};
    for (const ZemITamApplicativeDelete_var& object : objects) {
        EXPECT_EQ(object->ApplicativeDelete(), S_OK) << object;
        EXPECT_TRUE(IsDeleted(object));
        EXPECT_FALSE(sheet.reports.TakeAny());
        EXPECT_TRUE(FAILED(object->ApplicativeDelete())) << object;
        sheet.reports.Take();
    }
}

TEST(Deletion, TheHostRefusesWhatGoesOnlyWithItsOwner)
{
    const Sheet sheet;
    const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {100, 0}};
    const ZemIOrvRoute_var route = BuildRoute(sheet, a.right, b.left);
    const std::string before = sheet.Dump();

    EXPECT_EQ(ZemHost::Delete({route->GetExtremityA()}), E_INVALIDARG);
    EXPECT_EQ(ZemHost::Delete({MainPointOf(a.right)}), E_INVALIDARG);
    EXPECT_EQ(ZemHost::Delete({Stored(a.symbol, "compRepresentation").GetLink()}), E_INVALIDARG);
    EXPECT_EQ(ZemHost::Delete({b.symbol, route->GetExtremityA()}), E_INVALIDARG) << "nor the rest of the selection";
    EXPECT_EQ(sheet.Dump(), before);

    // With its owner, in either order, it goes.
    EXPECT_EQ(ZemHost::Delete({route->GetExtremityB(), route}), S_OK);
    EXPECT_TRUE(ZemISpecObject_var(route)->IsDeleted());
    EXPECT_EQ(ZemHost::Delete({MainPointOf(a.right), a.symbol}), S_OK);
    EXPECT_TRUE(ZemISpecObject_var(a.symbol)->IsDeleted());
}

// A null handle or what is no feature cannot be deleted: the symbols named before it went, and the delete failed.
TEST(Deletion, TheHostRefusesWhatIsNoFeatureBeforeItDeletesAnything)
{
    const Sheet sheet;
    const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {100, 0}};
    const ZemIOrvRoute_var route = BuildRoute(sheet, a.right, b.left);
    const std::string before = sheet.Dump();

    EXPECT_EQ(ZemHost::Delete({a.symbol, nullptr}), E_INVALIDARG);
    EXPECT_EQ(ZemHost::Delete({route, b.symbol, sheet.document}), E_INVALIDARG);
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(Deletion, OfASelectionThatNamesAnObjectTwiceOrWithWhatHoldsItDeletesEachOnce)
{
    // Two symbols joined by a route, and a group that holds a group and a symbol.
    struct Selectable : Sheet {
        enum Piece { Pump, PumpPort, Route, Member, Inner, Outer };

        Objects Of(std::initializer_list<Piece> pieces) const
        {
            const ZemBaseUnknown_var all[] = {pump.symbol, pump.right, route, member.symbol, inner, outer};
            Objects selection;
            for (const Piece piece : pieces) selection.Append(all[piece]);
            return selection;
        }

        const TwoPortSymbol pump{*this, {0, 0}}, tank{*this, {80, 30}}, member{*this, {0, 100}};
        const ZemIOrvRoute_var route = BuildRoute(*this, pump.right, tank.left);
        const ZemBaseUnknown_var inner = Group(*this, {member.symbol, TwoPortSymbol{*this, {50, 100}}.symbol});
        const ZemBaseUnknown_var outer = Group(*this, {inner, TwoPortSymbol{*this, {0, 160}}.symbol});
    };
    using enum Selectable::Piece;
    const struct {
        const char* name;
        std::initializer_list<Selectable::Piece> selection, once;
    } cases[] = {
        {"a route twice", {Route, Route}, {Route}},
        {"a symbol twice, and its route", {Pump, Route, Pump}, {Pump, Route}},
        {"a port and its symbol", {PumpPort, Pump}, {Pump}},
        {"a member and the group of its group", {Member, Outer}, {Outer}},
        {"a group and a group within it", {Outer, Inner, Outer}, {Outer}},
    };
    for (const auto& [name, selection, once] : cases) {
        const Selectable sheet, alike;
        const std::string before = sheet.Dump();
        const Objects picked = sheet.Of(selection), pickedOnce = alike.Of(once);
        EXPECT_EQ(sheet.Step([&] { return ZemHost::Delete(picked); }), S_OK) << name;
        EXPECT_EQ(alike.Step([&] { return ZemHost::Delete(pickedOnce); }), S_OK) << name;
        EXPECT_EQ(sheet.Dump(), alike.Dump()) << name;
        EXPECT_TRUE(HasSoundLinks(sheet)) << name;
        EXPECT_TRUE(sheet.Undo());
        EXPECT_EQ(sheet.Dump(), before) << name;
    }
}
