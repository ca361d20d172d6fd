/*
 * Compares two sheets: one whose symbols are held by groups that are turned, scaled, mirrored or
 * nested, and a flat one whose symbols are placed straight in the view where the grouped ones
 * show. An edit is made on the grouped sheet and repeated, or its effect copied, on the flat one,
 * and then ports, routes, gaps and symbols on routes are compared. The edits are kept in tables,
 * so most tests run over the ways of holding, and many over both view versions. The checks pair
 * routes by their index, so both sheets must build and change routes in the same order. Undo is
 * checked by comparing dumps.
 */
#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemHostShapes.h"
#include "ZemIOrvGroupAccess.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemIOrvVersion.h"
#include "ZemIRekViewPositioning.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "support/Groups.h"
#include "support/Ports.h"
#include "support/Routes.h"

#include <functional>

namespace {

// Oblique: turned by 30 degrees; slanted: turned by 45 degrees, holding a mirrored member.
enum class Holding { Turned, Mirrored, Scaled, Nested, Oblique, Slanted };
// The loops run over this array, so a new way of holding must be added here, in NameOf and in the
// constructor of GroupedSheet, where a value without a branch gets a scale of -1.
constexpr Holding kHoldings[] = {Holding::Turned, Holding::Mirrored, Holding::Scaled,
                                 Holding::Nested, Holding::Oblique,  Holding::Slanted};

// Under these angles the ports of the members no longer look along the axes of the view; the other
// cases turn by multiples of a quarter.
bool TurnsObliquely(Holding holding)
{
    return holding == Holding::Oblique || holding == Holding::Slanted;
}

const char* NameOf(Holding holding)
{
    switch (holding) {
    case Holding::Turned: return "turned";
    case Holding::Mirrored: return "mirrored";
    case Holding::Scaled: return "scaled";
    case Holding::Nested: return "nested";
    case Holding::Oblique: return "oblique";
    case Holding::Slanted: return "slanted";
    }
    // Not reached for the values listed; it gives the function a result on every path.
    return "";
}

/// The placement in the view of a symbol, worked out from its own and from the values of the groups that hold it; in a
/// view whose scale is not 1, in view coordinates divided by the scale, which a group takes in full.
ZemMathTransformation2D InViewOf(const ZemIOrvSymbol_var& symbol)
{
    ZemMathTransformation2D placement = PlacementOf(symbol);
    // The walk ends at the first father that does not convert to a group, so a symbol standing
    // directly in the view keeps its own placement.
    for (ZemISpecObject_var father = ZemISpecObject_var(symbol)->GetFather(); ZemIOrvGroup_var(father);
         father = father->GetFather()) {
        double angle = 0, scale = 0;
        Point position;
        const ZemIOrvGroup_var group = father;
        group->GetAngle(angle);
        group->GetScale(scale);
        group->GetPosition(position);
        const ZemMath2x2Matrix linear = ZemMath2x2Matrix::Rotation(angle) * ZemMath2x2Matrix::Scaling(scale);
        // Each father's transformation goes on the left, since it acts on what the inner ones have
        // already placed. Nested, the member is turned by 90 degrees in its group, then by 90 more
        // and scaled by 2 in the outer one: half round at double size.
        placement = ZemMathTransformation2D{linear, position.AsVector()} * placement;
    }
    return placement;
}

/// The frame of the groups that hold a symbol, in the view.
ZemMathTransformation2D GroupsOf(const ZemIOrvSymbol_var& symbol)
{
    return InViewOf(symbol) * PlacementOf(symbol).Inverse();
}

/// A 20 x 10 box that stretches both ways, with the ports of the two-port symbol.
ZemBaseUnknown_var StretchableReference(const Sheet& sheet)
{
    const ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(sheet.document);
    const ZemIOrvStretchableComponent_var box = ZemHost::CreateRectangle(sheet.document, {0, 0}, 20, 10);
    box->SetStretchDirection(OrvStretchDirection::Both);
    ZemHost::AddShape(reference, box);
    ZemHost::AddPort(reference, {-10, 0}, kLeft);
    ZemHost::AddPort(reference, {10, 0}, kRight);
    return reference;
}

/// One sheet of three symbols, `member`, `inner` and `outside`, with an automatic route from the member to each of the
/// others.
struct Side {
    // `sheet` is declared before the symbols and is thus ready when their initializers use it.
    // `outside` takes its place from its declaration, the same on both sheets.
    Side(bool isStretchable, Point memberPlace, Point innerPlace)
        : member{sheet, memberPlace, isStretchable ? StretchableReference(sheet) : TwoPortReference(sheet)},
          inner{sheet, innerPlace}
    {
    }

    // Kept out of the constructor, because the symbols must first stand at their final places:
    // GroupedSheet groups the ones and flattens the others before it calls this on both sides.
    void BuildRoutes()
    {
        toOutside = BuildRoute(sheet, member.right, outside.left);
        toInner = BuildRoute(sheet, member.left, inner.left);
    }

    // The order member, inner, outside is relied on by the loops that pair the symbols of two
    // sheets by index.
    std::array<ZemIOrvSymbol_var, 3> Symbols() const { return {member.symbol, inner.symbol, outside.symbol}; }

    /// The routes of the view, as it lists them.
    std::vector<ZemIOrvRoute_var> Routes() const
    {
        std::vector<ZemIOrvRoute_var> routes;
        for (const ZemIOrvRoute_var route : RoutesOf(sheet)) routes.push_back(route);
        return routes;
    }

    // Lists the symbols route after route, so that equal edits of two sheets give lists that can
    // be compared index by index.
    Objects SymbolsOnRoutes() const
    {
        Objects symbols;
        for (const ZemIOrvRoute_var& route : Routes())
            for (const ZemBaseUnknown_var& symbol : Stored(route, "symbolsList").GetLinks()) symbols.Append(symbol);
        return symbols;
    }

    Sheet sheet;
    TwoPortSymbol member, inner, outside{sheet, {300, 60}};
    // `toOutside` starts at the member's right port and `toInner` at its left one. The checks that
    // read first points or extremity A depend on this.
    ZemIOrvRoute_var toOutside, toInner;
};

/// The member and the inner symbol in a group held as the case says, and beside it a flat sheet whose symbols stand in
/// the view where the grouped ones show.
struct GroupedSheet {
    // The flat symbols start at the origin, since Flatten places them. The grouped ones span (90,
    // -5) to (110, 125), which puts the centre of the group that holds both at (100, 60).
    GroupedSheet(Holding holding, int version, bool isStretchable = false)
        : grouped{isStretchable, {100, 0}, {100, 120}}, flat{isStretchable, {}, {}}
    {
        const ZemIOrvGroupManager_var manager = grouped.sheet.view;
        // Here the member alone is in `inGroup`, and the inner symbol is one level further out. In
        // the other cases `inGroup` holds both and `outerGroup` stays null, which callers use to
        // find the topmost group.
        if (holding == Holding::Nested) {
            inGroup = manager->CreateGroup({grouped.member.symbol});
            outerGroup = manager->CreateGroup({inGroup, grouped.inner.symbol});
            EXPECT_EQ(inGroup->SetAngle(ZemPIBY2), S_OK);
            EXPECT_EQ(outerGroup->SetScale(2), S_OK);
            EXPECT_EQ(outerGroup->SetAngle(ZemPIBY2), S_OK);
        } else {
            // As an example, turned by 90 degrees about (100, 60), the member goes from (100, 0)
            // to (160, 60) and the inner symbol from (100, 120) to (40, 60).
            inGroup = manager->CreateGroup({grouped.member.symbol, grouped.inner.symbol});
            // A group has no mirror of its own: here a group turned half round holds a mirrored member.
            const HRESULT placed = holding == Holding::Turned    ? inGroup->SetAngle(ZemPIBY2)
                                   : holding == Holding::Scaled  ? inGroup->SetScale(2)
                                   : holding == Holding::Oblique ? inGroup->SetAngle(ZemPI / 6)
                                   : holding == Holding::Slanted ? inGroup->SetAngle(ZemPI / 4)
                                                                 : inGroup->SetScale(-1);
            EXPECT_EQ(placed, S_OK);
            // The flip comes after the group is placed and changes the member's own placement
            // only, so the inner symbol stays unmirrored in the same group.
            if (holding == Holding::Mirrored || holding == Holding::Slanted) {
                EXPECT_EQ(grouped.member->Flip(), S_OK);
            }
        }
        // The order matters: Flatten reads the finished groups, and the routes are built only when
        // the symbols of both sheets stand alike, so that the router meets the same arrangement
        // twice.
        Flatten();
        grouped.BuildRoutes();
        flat.BuildRoutes();
        // Automatic routes are built in views of the current version only.
        for (const Side* side : {&grouped, &flat}) ZemIOrvVersion_var(side->sheet.root)->SetVersion(version);
    }

    /// Places the symbols of the flat sheet where those of the grouped sheet show.
    void Flatten()
    {
        for (int index = 0; index < 3; ++index)
            EXPECT_EQ(flat.Symbols()[index]->Transform(InViewOf(grouped.Symbols()[index])), S_OK);
    }

    /// The symbols of both sheets show at one place, and each route ends as that of the flat sheet, leaves its ends
    /// in the same directions, and runs as it when `isAsFlat`.
    void ExpectAsFlat(bool isAsFlat) const
    {
        for (int index = 0; index < 3; ++index)
            EXPECT_TRUE(Near(InViewOf(grouped.Symbols()[index]), PlacementOf(flat.Symbols()[index]))) << index;
        const auto routes = grouped.Routes(), flatRoutes = flat.Routes();
        // Different counts end the method here, before the index runs past the shorter list. An
        // ASSERT leaves only this method, not the test that called it.
        ASSERT_EQ(routes.size(), flatRoutes.size());
        for (std::size_t index = 0; index < routes.size(); ++index) {
            const Points path = PointsOf(routes[index]), flatPath = PointsOf(flatRoutes[index]);
            ASSERT_GE(path.Size(), 2);
            // A straight line and a route with corners would be compared by directions that mean
            // different things, so both must be of the same kind.
            ASSERT_EQ(path.Size() == 2, flatPath.Size() == 2) << path << flatPath;
            // Both directions lead from the end point into the route, so at the last point the
            // difference is taken backwards. They are made unit vectors and added to the origin,
            // which lets Near compare them as points, whatever the lengths of the legs.
            const auto directions = [](const Points& points) {
                return Points{Point{} + (points[2] - points[1]).Normalized(),
                              Point{} + (points[points.Size() - 1] - points.Last()).Normalized()};
            };
            EXPECT_TRUE(Near({path.First(), path.Last()}, {flatPath.First(), flatPath.Last()})) << index;
            EXPECT_TRUE(Near(directions(path), directions(flatPath))) << index << path << flatPath;
            EXPECT_TRUE(!isAsFlat || Near(path, flatPath)) << index << path << flatPath;
            // The stored reals are x and y in turn, counted from 1: four of them give crossings
            // from 1 and 2 and from 3 and 4.
            const auto gaps = [](const ZemIOrvRoute_var& route) {
                const ZemRawColldouble reals = Stored(route, "gapIntersections").GetReals();
                Points crossings;
                for (int at = 1; at < reals.Size(); at += 2) crossings.Append({reals[at], reals[at + 1]});
                return crossings;
            };
            EXPECT_TRUE(Near(gaps(routes[index]), gaps(flatRoutes[index]))) << index;
        }
        // Symbols on routes are compared by the place they report, which follows from the path of
        // the route they sit on.
        const auto onRoutes = grouped.SymbolsOnRoutes(), flatOnRoutes = flat.SymbolsOnRoutes();
        ASSERT_EQ(onRoutes.Size(), flatOnRoutes.Size());
        for (int index = 1; index <= onRoutes.Size(); ++index) {
            Point place, flatPlace;
            EXPECT_EQ(ZemIOrvSymbolOnRoute_var(onRoutes[index])->GetPosition(place), S_OK);
            EXPECT_EQ(ZemIOrvSymbolOnRoute_var(flatOnRoutes[index])->GetPosition(flatPlace), S_OK);
            EXPECT_TRUE(Near(place, flatPlace));
        }
    }

    /// Each route runs as that of the flat sheet, and its ends stand and look where those of that route do.
    void ExpectRoutesAsFlat() const
    {
        const auto routes = grouped.Routes(), flatRoutes = flat.Routes();
        ASSERT_EQ(routes.size(), flatRoutes.size());
        for (std::size_t index = 0; index < routes.size(); ++index) {
            SCOPED_TRACE(index);
            EXPECT_TRUE(Near(PointsOf(routes[index]), PointsOf(flatRoutes[index])));
            const ZemIOrvRouteAccess_var route = routes[index], flatRoute = flatRoutes[index];
            // After the deletion of a symbol the ends of a route have no port of it to be compared
            // with, so place and direction are asked of the extremity itself.
            for (const auto& [end, flatEnd] : {std::pair{route->GetExtremityA(), flatRoute->GetExtremityA()},
                                               {route->GetExtremityB(), flatRoute->GetExtremityB()}}) {
                EXPECT_TRUE(Near(InView(end), InView(flatEnd)));
                Vector direction, flatDirection;
                end->GetOrientationInView(direction);
                flatEnd->GetOrientationInView(flatDirection);
                EXPECT_TRUE(Near(direction, flatDirection));
            }
        }
    }

    // The member and the inner symbol of the grouped sheet stand where they would stand in a group made at scale 1
    // and angle 0.
    Side grouped, flat;
    // `outerGroup` is set only in the nested case. Take `outerGroup ? outerGroup : inGroup` for
    // the group that holds everything.
    ZemIOrvGroupAccess_var inGroup, outerGroup;
    Point memberPlace; // where an edit has put the member, in view coordinates
};

/// The member's frame, turned and scaled, moved to another place of its group.
const ZemMathTransformation2D kPlacement{ZemMath2x2Matrix::Rotation(ZemPIBY2) * ZemMath2x2Matrix::Scaling(1.5),
                                         {-20, 30}};

// Transformation and elements are set before the move. When one of them is refused, nothing is
// moved and the answer is E_FAIL, not the operator's own code.
HRESULT MoveInView(const Objects& elements, const ZemMathTransformation2D& move)
{
    ZemOrvMoveOperator mover;
    if (FAILED(mover.SetMoveTransformation(move)) || FAILED(mover.SetElementsToMove(elements))) return E_FAIL;
    return mover.Move();
}

/// An edit of the grouped sheet, and the same edit of the flat sheet where a symbol in the view can take it.
struct Edit {
    const char* name;
    std::function<HRESULT(GroupedSheet&)> grouped;
    std::function<HRESULT(GroupedSheet&)> flat = nullptr;
};

/// The same edit of either sheet, in view coordinates.
template <class Change>
Edit Alike(const char* name, Change change)
{
    return {name, [change](GroupedSheet& on) { return change(on.grouped); },
            [change](GroupedSheet& on) { return change(on.flat); }};
}

// One side lies along the line through the ports and the other across it, so stretching the right
// side changes their distance and stretching the bottom does not.
constexpr auto kRightSide = ZemIOrvStretchSymbol::OrvRightArea, kBottomSide = ZemIOrvStretchSymbol::OrvBottomArea;
/// The member of the flat sheet takes the placement that `change` gives the member of the grouped sheet in its group.
template <class Change>
std::function<HRESULT(GroupedSheet&)> ChangeOfTheMember(Change change)
{
    return [change](GroupedSheet& on) {
        // The frame may be read after the grouped sheet has been edited, since a change of the
        // member's own placement cancels out in GroupsOf.
        const ZemMathTransformation2D groups = GroupsOf(on.grouped.member.symbol);
        const ZemMathTransformation2D inGroups = groups.Inverse() * PlacementOf(on.flat.member.symbol);
        return on.flat.member->Transform(groups * change(inGroups));
    };
}

// Places in the frame of the holding group for the grouped sheet. The flat sheet gets them
// multiplied by GroupsOf, so that both edits aim at one point of the view.
const Point kMemberPlace{-30, 40}, kInnerPlace{20, -50};
const ZemMathTransformation2D kShift{Vector{15, -25}};

// Each row must succeed with S_OK and be undone by one step. Members take values in their group's
// frame, groups in the frame of what holds them, and the rows made with Alike use view coordinates
// on both sheets.
const Edit kEdits[] = {
    {"move the member", [](GroupedSheet& on) { return on.grouped.member->SetPosition(kMemberPlace); },
     [](GroupedSheet& on) { return on.flat.member->SetPosition(GroupsOf(on.grouped.member.symbol) * kMemberPlace); }},
    {"turn the member", [](GroupedSheet& on) { return on.grouped.member->SetAngle(90); },
     ChangeOfTheMember([](const ZemMathTransformation2D& placement) {
         // SetAngle of a symbol takes degrees and sets an absolute angle. So the present angle is
         // read from the x axis and only the rest up to 90 degrees is turned, which leaves a
         // mirror and a scale in the matrix as they are.
         const Vector xAxis = placement.GetMatrix().GetFirstColumn();
         const double angle = std::atan2(xAxis.y, xAxis.x);
         return ZemMathTransformation2D{ZemMath2x2Matrix::Rotation(ZemPIBY2 - angle) * placement.GetMatrix(),
                                        placement.GetVector()};
     })},
    {"mirror the member", [](GroupedSheet& on) { return on.grouped.member->Flip(); },
     ChangeOfTheMember([](const ZemMathTransformation2D& placement) {
         // The mirror is multiplied on the right and so acts in the symbol's own frame: its y axis
         // is reversed wherever it points. On the left it would mirror the symbol across an axis
         // of the group.
         return ZemMathTransformation2D{placement.GetMatrix() * ZemMath2x2Matrix{1, 0, 0, -1}, placement.GetVector()};
     })},
    {"scale the member", [](GroupedSheet& on) { return on.grouped.member->SetScale(1.5); },
     ChangeOfTheMember([](const ZemMathTransformation2D& placement) {
         // SetScale sets the scale and this multiplies it. The two agree because the member has
         // scale 1 in its group before the edit.
         return ZemMathTransformation2D{placement.GetMatrix() * ZemMath2x2Matrix::Scaling(1.5), placement.GetVector()};
     })},
    {"place the member", [](GroupedSheet& on) { return on.grouped.member->Transform(kPlacement); },
     ChangeOfTheMember([](const ZemMathTransformation2D&) { return kPlacement; })},
    {"move the inner symbol", [](GroupedSheet& on) { return on.grouped.inner->SetPosition(kInnerPlace); },
     [](GroupedSheet& on) { return on.flat.inner->SetPosition(GroupsOf(on.grouped.inner.symbol) * kInnerPlace); }},
    Alike("move the outside symbol",
          [](Side& side) {
              return side.outside->SetPosition({250, -80});
          }),
    Alike("turn the outside symbol", [](Side& side) { return side.outside->SetAngle(-90); }),
    {"move the group",
     [](GroupedSheet& on) {
         return on.inGroup->SetPosition({40, -70});
     }},
    {"turn the group", [](GroupedSheet& on) { return on.inGroup->SetAngle(ZemPI); }},
    {"scale the group", [](GroupedSheet& on) { return on.inGroup->SetScale(0.5); }},
    {"place the group", [](GroupedSheet& on) { return on.inGroup->SetTransformation(kPlacement); }},
    {"turn the outermost group",
     [](GroupedSheet& on) { return (on.outerGroup ? on.outerGroup : on.inGroup)->SetAngle(ZemPI / 3); }},
    // Nothing shows elsewhere, as the flat sheet tells by changing nothing.
    {"recentre the groups",
     [](GroupedSheet& on) {
         // `outerGroup` is null except in the nested case and is skipped then. Clearing
         // fixedCenter is what allows Update to recentre.
         for (const auto& group : {on.inGroup, on.outerGroup})
             if (group) Stored(group, "fixedCenter").SetInteger(0);
         // Moving the member first puts the centre out of date; without that, recentring would
         // have nothing to do.
         on.grouped.member->SetPosition({25, 35});
         // Recorded before Update, for the member's own placement changes with the recentring
         // while its place in the view must not. In the turned group (25, 35) shows at (100, 60) +
         // (-35, 25) = (65, 85), and the flat member is set there.
         on.memberPlace = InViewOf(on.grouped.member.symbol).GetOrigin();
         return on.inGroup->Update();
     },
     [](GroupedSheet& on) { return on.flat.member->SetPosition(on.memberPlace); }},
    Alike("move the member with the operator", [](Side& side) { return MoveInView({side.member.symbol}, kShift); }),
    Alike("turn the member with the operator",
          [](Side& side) {
              // The turn is about the member's left port, so the end of the route to the inner
              // symbol keeps its place and changes only its direction, while the right port and
              // its route swing round.
              const auto turn =
                  ZemMathTransformation2D::About(InView(side.member.left), ZemMath2x2Matrix::Rotation(ZemPIBY2));
              return MoveInView({side.member.symbol}, turn);
          }),
    Alike("move the route to outside with the operator",
          [](Side& side) { return MoveInView({side.toOutside}, kShift); }),
    Alike("move the member and its routes with the operator",
          [](Side& side) {
              // Both routes are moved explicitly together with the member, although the symbols at
              // their other ends stay behind.
              return MoveInView({side.member.symbol, side.toInner, side.toOutside}, kShift);
          }),
    Alike("move the member and the outside symbol with the operator",
          [](Side& side) {
              // Here both ends of the route to outside move by the same vector, one of them in a
              // group and one not.
              return MoveInView({side.member.symbol, side.outside.symbol}, kShift);
          }),
    Alike("stretch the member",
          [](Side& side) { return ZemIOrvStretchSymbol_var(side.member.symbol)->Stretch(kRightSide, 10); }),
    Alike("shrink the member",
          [](Side& side) { return ZemIOrvStretchSymbol_var(side.member.symbol)->Stretch(kBottomSide, -4); }),
    Alike("move the connection point of a member's port in the view",
          [](Side& side) {
              // A named variable is used because the call takes the point as an argument it may
              // write to, so a temporary would not do.
              Point place = InView(side.member.right) + Vector{3, 4};
              return side.member.right->SetConnectionPointPositionInView(place);
          }),
    Alike("turn a member's port in the view",
          [](Side& side) { return side.member.right->SetOrientationInView(kDown); }),
    Alike("move a member's port with the operator",
          [](Side& side) {
              // Moves the port alone, in view coordinates; its symbol is not among the elements
              // handed to the operator.
              return MoveInView({side.member.right}, ZemMathTransformation2D{Vector{0, 3}});
          }),
};

} // namespace

// Shows that the two sheets agree before anything is edited. The other tests of this file build on
// that, so when this one fails, their failures say little.
TEST(GroupMembers, BuildRoutesAsSymbolsPlacedWhereTheyShow)
{
    for (const int version : {1, 10})
        for (const Holding holding : kHoldings) {
            SCOPED_TRACE(testing::Message() << NameOf(holding) << ", version " << version);
            const GroupedSheet on{holding, version};
            on.ExpectAsFlat(true);
        }
}

TEST(GroupMembers, EditsBringTheirRoutesWhereTheyWouldBeAmongSymbolsPlacedWhereTheyShow)
{
    for (const int version : {1, 10})
        for (const Holding holding : kHoldings)
            for (const Edit& edit : kEdits) {
                SCOPED_TRACE(testing::Message() << edit.name << ", " << NameOf(holding) << ", version " << version);
                GroupedSheet on{holding, version};
                const std::string before = on.grouped.sheet.Dump();
                // The paths are kept besides the dump, since undo must bring back what a route
                // answers when asked, not only what is stored.
                const Points toOutside = PointsOf(on.grouped.toOutside), toInner = PointsOf(on.grouped.toInner);
                const auto inGroups = [&] {
                    return std::array{PlacementOf(on.grouped.member.symbol), PlacementOf(on.grouped.inner.symbol)};
                };
                // These are the placements inside the groups, not in the view. An edit of a group
                // must leave them alone.
                const auto ownPlacements = inGroups();
                EXPECT_EQ(on.grouped.sheet.Step([&] { return edit.grouped(on); }), S_OK);
                if (edit.flat) {
                    EXPECT_EQ(edit.flat(on), S_OK);
                } else {
                    // A change of a group leaves the placements of its members in it, and moves them in the view.
                    for (int index = 0; index < 2; ++index) EXPECT_TRUE(Near(inGroups()[index], ownPlacements[index]));
                    // Copies the outcome to the flat sheet, where the symbols are moved one at a
                    // time and their routes may take other corners; the comparison below then asks
                    // only for ends and directions.
                    on.Flatten();
                }
                // Equal corners are expected only when the flat sheet made the same edit and the
                // view is of the current version.
                on.ExpectAsFlat(edit.flat && version >= 10);
                const std::string after = on.grouped.sheet.Dump();
                const Points editedToOutside = PointsOf(on.grouped.toOutside);
                on.grouped.sheet.Undo();
                EXPECT_EQ(on.grouped.sheet.Dump(), before);
                EXPECT_TRUE(Near(PointsOf(on.grouped.toOutside), toOutside));
                EXPECT_TRUE(Near(PointsOf(on.grouped.toInner), toInner));
                // Redo must lead to the same dump and path as the edit, with nothing left over
                // from the undone state.
                on.grouped.sheet.Redo();
                EXPECT_EQ(on.grouped.sheet.Dump(), after);
                EXPECT_TRUE(Near(PointsOf(on.grouped.toOutside), editedToOutside));
            }
}

namespace {

using Services = ZemOrvRoutingServices;

/// The middle of the middle segment of a route, in view coordinates.
Point MiddleOf(const ZemIOrvRoute_var& route)
{
    const Points path = PointsOf(route);
    // Points count from 1: six points have five segments, and 6 / 2 = 3 picks the third, from
    // point 3 to 4. With two points it is the only one; with an even number of segments it is the
    // one before the middle.
    const int segment = path.Size() / 2;
    return path[segment] + (path[segment + 1] - path[segment]) / 2;
}

// The second route gives the member's right port two routes to spread. Extremity A of `toOutside`
// is the end at that port, and distance and stacking are set on its connection point before the
// stack is built.
HRESULT StackAtTheMembersPort(Side& side)
{
    BuildRoute(side.sheet, side.member.right, side.inner.right);
    const ZemIOrvStackingManager_var point = ZemIOrvRouteAccess_var(side.toOutside)->GetExtremityAConnectionPoint();
    point->SetStackingDistance(4);
    point->SetStack(1);
    return Services::BuildStacking(point);
}

// The given route keeps the part from the member to the break, and `secondHalf` receives the rest,
// which then shows up in the list of routes of the sheet.
HRESULT BreakTheRouteToOutside(Side& side)
{
    ZemIOrvRoute_var secondHalf;
    return Services::BreakRoute(side.toOutside, MiddleOf(side.toOutside), secondHalf);
}

// Merges at the very place of the break: the end of the first part with the start of the second. A
// failed break stops here, before the second half is used.
HRESULT BreakAndMerge(Side& side)
{
    ZemIOrvRoute_var secondHalf;
    if (FAILED(Services::BreakRoute(side.toOutside, MiddleOf(side.toOutside), secondHalf))) return E_FAIL;
    return Services::MergeRoutes(ZemIOrvRouteAccess_var(side.toOutside)->GetExtremityB(),
                                 ZemIOrvRouteAccess_var(secondHalf)->GetExtremityA());
}

// The factory returns the new symbol, and a null handle is turned into a failure code, so that
// this fits with the other edits.
HRESULT PutASymbolOnTheRoute(Side& side)
{
    const ZemIOrvSymbolOnRouteFactory_var route = side.toOutside;
    return route->CreateSymbolOnRoute(5, 0, OrvPositionMode::FirstSegment, OrvSegmentAnchor::Start, 0) ? S_OK : E_FAIL;
}

/// A route across the member and the route to outside, and the gaps cut in every route.
HRESULT CutGaps(Side& side)
{
    // The middle between the ports is the centre of the member in any frame, so the drawn route
    // crosses the member however the groups turn it.
    const Point member = InView(side.member.left) + (InView(side.member.right) - InView(side.member.left)) / 2;
    const Point crossing = MiddleOf(side.toOutside);
    // The points are given in view coordinates, so the drawn route is the same on both sheets as
    // long as the member and the route to outside show alike.
    DrawRoute(side.sheet, {member + Vector{-30, -40}, member + Vector{-30, 0}, member + Vector{30, 0}, crossing,
                           crossing + Vector{0, 30}});
    return Services::EvaluateGaps(side.sheet.root, true, true, true);
}

// These edits are alike on both sheets, so in each row `flat` is set. Their points are taken from
// ports and paths, so they need no conversion between frames.
const Edit kRouteEdits[] = {
    Alike("cut the gaps", CutGaps),
    Alike("build a route on a guide line",
          [](Side& side) {
              const ZemMathLine2D line{InView(side.inner.right) + Vector{0, 15}, kRight};
              return BuildRoute(side.sheet, side.member.right, side.inner.right, {line}) ? S_OK : E_FAIL;
          }),
    Alike("upgrade the view",
          [](Side& side) { return ZemOrvRoutingToolbox::UpgradeToFullAutomaticRoutes(side.sheet.root); }),
    Alike("rebuild the route", [](Side& side) { return DescriptionOf(side.toOutside)->ComputeRoute(); }),
    Alike("join the ports by a way-point route",
          [](Side& side) { return AddRoute(side.sheet, side.member.right, side.inner.right) ? S_OK : E_FAIL; }),
    Alike("build a route from the inner symbol",
          [](Side& side) { return BuildRoute(side.sheet, side.inner.right, side.outside.right) ? S_OK : E_FAIL; }),
    Alike("stack at the member's port", StackAtTheMembersPort),
    Alike("break the route to outside", BreakTheRouteToOutside),
    Alike("break and merge", BreakAndMerge),
    Alike("put a symbol on the route", PutASymbolOnTheRoute),
};

} // namespace

TEST(GroupMembers, RouteEditsGiveWhatTheyGiveAmongSymbolsPlacedWhereTheyShow)
{
    for (const int version : {1, 10})
        for (const Holding holding : kHoldings)
            for (const Edit& edit : kRouteEdits) {
                SCOPED_TRACE(testing::Message() << edit.name << ", " << NameOf(holding) << ", version " << version);
                GroupedSheet on{holding, version};
                const std::string before = on.grouped.sheet.Dump();
                // The result is compared with that of the flat sheet and not with S_OK: an edit
                // that is refused must be refused on both.
                const HRESULT done = on.grouped.sheet.Step([&] { return edit.grouped(on); });
                EXPECT_EQ(done, edit.flat(on));
                on.ExpectAsFlat(version >= 10);
                // Reports of the edit are dropped on both sheets, since this test compares results
                // and routes, not messages.
                on.grouped.sheet.reports.Take();
                on.flat.sheet.reports.Take();

                // What the edit made follows a turn of the group.
                EXPECT_EQ(on.grouped.sheet.Step([&] { return on.inGroup->SetAngle(-ZemPIBY2); }), S_OK);
                on.Flatten();
                on.ExpectAsFlat(false);
                // A route held on a guide line that the turn leaves out of its reach keeps its shape, with a report.
                on.grouped.sheet.reports.Take();
                on.flat.sheet.reports.Take();
                // Two steps were made, so the first undo takes back the turn of the group and the
                // second the edit itself.
                on.grouped.sheet.Undo();
                on.grouped.sheet.Undo();
                EXPECT_EQ(on.grouped.sheet.Dump(), before);
            }
}

TEST(GroupMembers, StretchAlongTheirBoundariesAsSymbolsPlacedWhereTheyShow)
{
    for (const int version : {1, 10})
        for (const Holding holding : kHoldings)
            for (const auto& [area, value] : {std::pair{kRightSide, 10.0}, {kBottomSide, -4.0}, {kBottomSide, 6.0}}) {
                SCOPED_TRACE(testing::Message()
                             << NameOf(holding) << ", area " << area << " by " << value << ", version " << version);
                // The last argument gives both members the reference whose box stretches; the
                // other tests of this file use the plain two-port symbol.
                GroupedSheet on{holding, version, true};
                const std::string before = on.grouped.sheet.Dump();
                // The values are captured by copies with names of their own, because structured
                // bindings cannot be captured directly before C++20.
                const auto stretch = [area = area, value = value](const Side& side) {
                    return ZemIOrvStretchSymbol_var(side.member.symbol)->Stretch(area, value);
                };
                // The distance between the ports is taken in the view, so it includes the scale of
                // the groups: a member in the group of scale 2 starts at 40 and must reach 50 when
                // stretched by 10, though its own box grows only from 20 to 25.
                const auto span = [&] {
                    return InView(on.grouped.member.left).DistanceTo(InView(on.grouped.member.right));
                };
                const double spanBefore = span();
                EXPECT_EQ(on.grouped.sheet.Step([&] { return stretch(on.grouped); }), S_OK);
                // The value is in view units.
                EXPECT_NEAR(span(), spanBefore + (area == kRightSide ? value : 0), kNear);
                EXPECT_EQ(stretch(on.flat), S_OK);
                on.ExpectAsFlat(version >= 10);
                // Compared besides the routes, because a port may stand wrong in a way that the
                // placement of its symbol does not show: stretching shifts ports within the
                // symbol.
                for (const auto& [port, flatPort] : {std::pair{on.grouped.member.left, on.flat.member.left},
                                                     {on.grouped.member.right, on.flat.member.right}})
                    EXPECT_TRUE(Near(InView(port), InView(flatPort)));
                on.grouped.sheet.Undo();
                EXPECT_EQ(on.grouped.sheet.Dump(), before);
            }
}

TEST(GroupMembers, DeletingLeavesTheRoutesAsAmongSymbolsPlacedWhereTheyShow)
{
    // Each row names the objects to delete on either sheet. Deleting a group takes its members
    // along, and as the flat sheet has no groups, its list names those members instead.
    const struct {
        const char* deleted;
        std::function<Objects(const GroupedSheet&)> grouped;
        std::function<Objects(const GroupedSheet&)> flat;
    } cases[] = {
        {"the member", [](const GroupedSheet& on) { return Objects{on.grouped.member.symbol}; },
         [](const GroupedSheet& on) { return Objects{on.flat.member.symbol}; }},
        {"the inner symbol", [](const GroupedSheet& on) { return Objects{on.grouped.inner.symbol}; },
         [](const GroupedSheet& on) { return Objects{on.flat.inner.symbol}; }},
        {"the outside symbol", [](const GroupedSheet& on) { return Objects{on.grouped.outside.symbol}; },
         [](const GroupedSheet& on) { return Objects{on.flat.outside.symbol}; }},
        {"a port of the member", [](const GroupedSheet& on) { return Objects{on.grouped.member.right}; },
         [](const GroupedSheet& on) { return Objects{on.flat.member.right}; }},
        {"the group", [](const GroupedSheet& on) { return Objects{on.outerGroup ? on.outerGroup : on.inGroup}; },
         [](const GroupedSheet& on) {
             // The topmost group holds both symbols in every case, whether directly or, when
             // nested, the member through the inner group.
             return Objects{on.flat.member.symbol, on.flat.inner.symbol};
         }},
        {"the group that holds the member", [](const GroupedSheet& on) { return Objects{on.inGroup}; },
         [](const GroupedSheet& on) {
             // Nested, this group holds the member alone, and the inner symbol must survive;
             // otherwise it is the only group and both go.
             return on.outerGroup ? Objects{on.flat.member.symbol}
                                  : Objects{on.flat.member.symbol, on.flat.inner.symbol};
         }},
    };
    for (const int version : {1, 10})
        for (const Holding holding : kHoldings)
            for (const auto& row : cases) {
                SCOPED_TRACE(testing::Message() << row.deleted << ", " << NameOf(holding) << ", version " << version);
                GroupedSheet on{holding, version};
                const std::string before = on.grouped.sheet.Dump();
                EXPECT_EQ(on.grouped.sheet.Step([&] { return ZemHost::Delete(row.grouped(on)); }), S_OK);
                EXPECT_EQ(ZemHost::Delete(row.flat(on)), S_OK);
                // The routes must also be equal in number, so one that is deleted on a single
                // sheet is noticed.
                on.ExpectRoutesAsFlat();
                on.grouped.sheet.Undo();
                EXPECT_EQ(on.grouped.sheet.Dump(), before);
            }
}

TEST(GroupMembers, PastedGroupsShowTheirMembersWhereTheOriginalsShowAndHoldNoRoutes)
{
    for (const Holding holding : kHoldings)
        for (const bool isCut : {false, true}) {
            SCOPED_TRACE(testing::Message() << NameOf(holding) << (isCut ? ", cut" : ", copied"));
            GroupedSheet on{holding, 10};
            const Side& side = on.grouped;
            const ZemIOrvGroup_var top = on.outerGroup ? on.outerGroup : on.inGroup;
            // Taken before the clipboard is used, since after a cut the source is gone from the
            // sheet and only these values tell where it showed.
            const auto places = std::array{InViewOf(side.member.symbol), InViewOf(side.inner.symbol)};
            const Points toOutside = PointsOf(side.toOutside);
            ZemHost::Clipboard clipboard;
            const std::string before = side.sheet.Dump();
            // Copying is run as a step too, so copy and cut leave the same number of steps to
            // undo.
            ASSERT_TRUE(side.sheet.Step([&] { return isCut ? clipboard.Cut({top}) : clipboard.Copy({top}); }));
            const Objects pasted = side.sheet.Step([&] { return clipboard.Paste(side.sheet.view); });
            ASSERT_EQ(pasted.Size(), 1);
            Objects symbols;
            ZemIOrvSymbolSet_var(pasted.First())->GetSymbols(symbols, true);
            ASSERT_EQ(symbols.Size(), 2);
            // Nested, the member comes first as the inner group does; otherwise the order of grouping.
            for (int index = 0; index < 2; ++index) {
                EXPECT_TRUE(Near(InViewOf(symbols[index + 1]), places[index])) << index;
                // Connections are looked up on every port of the pasted symbols: a route attached
                // to both the source and the copy would be pulled along by the turn that follows.
                for (const ZemIOrvPort_var& port : ZemHost::PortsOf(symbols[index + 1]))
                    EXPECT_EQ(ConnectionsOf(port), Objects{});
            }
            // The copy takes none of the routes along; those of the source stay on its ports.
            EXPECT_EQ(side.sheet.Step([&] { return ZemIOrvGroup_var(pasted.First())->SetAngle(ZemPIBY2); }), S_OK);
            const Points path = PointsOf(side.toOutside);
            EXPECT_TRUE(Near({path.First(), path.Last()}, {toOutside.First(), toOutside.Last()}));
            // Three steps are undone: the turn, the paste and the copy or cut.
            for (int step = 0; step < 3; ++step) side.sheet.Undo();
            EXPECT_EQ(side.sheet.Dump(), before);
        }
}

TEST(GroupMembers, GroupingAndUngroupingMoveNothing)
{
    const struct {
        const char* name;
        std::function<bool(GroupedSheet&)> change;
    } cases[] = {
        {"ungroup",
         [](GroupedSheet& on) {
             const ZemIOrvGroupManager_var manager = on.grouped.sheet.view;
             // The outer group is dissolved first, since the manager refuses one that is held by
             // another. Without an outer group this counts as done, and after a failure the second
             // call is not made.
             const bool isOuterDissolved = !on.outerGroup || manager->Ungroup(on.outerGroup) == S_OK;
             return isOuterDissolved && manager->Ungroup(on.inGroup) == S_OK;
         }},
        {"group with the outside symbol",
         [](GroupedSheet& on) {
             const ZemIOrvGroup_var top = on.outerGroup ? on.outerGroup : on.inGroup;
             // The new group holds everything on the sheet, with the present groups one level
             // deeper, so its turn carries the routes with both of their ends.
             const ZemIOrvGroupAccess_var group = Group(on.grouped.sheet, {top, on.grouped.outside.symbol});
             return group && group->SetAngle(ZemPIBY2) == S_OK;
         }},
    };
    for (const int version : {1, 10})
        for (const Holding holding : kHoldings)
            for (const auto& [name, change] : cases) {
                SCOPED_TRACE(testing::Message() << name << ", " << NameOf(holding) << ", version " << version);
                GroupedSheet on{holding, version};
                const Side& side = on.grouped;
                const std::string before = side.sheet.Dump();
                // Taken from the ports and not from placements, because ungrouping rewrites a
                // symbol's own placement while its ports must stay put.
                const auto places = [&] {
                    Points points;
                    for (const ZemIOrvSymbol_var& symbol : side.Symbols())
                        for (const ZemIOrvPort_var& port : ZemHost::PortsOf(symbol)) points.Append(InView(port));
                    return points;
                };
                const Points ports = places(), toOutside = PointsOf(side.toOutside), toInner = PointsOf(side.toInner);
                // `change` is a structured binding and needs the init-capture; taken by reference,
                // the function object is not copied.
                EXPECT_TRUE(side.sheet.Step([&on, &change = change] { return change(on); }));
                // Made a string for the comparison: two `const char*` would be compared by
                // address.
                if (std::string{name} != "ungroup") {
                    // Turning the group that holds all turns the sheet.
                    on.Flatten();
                    on.ExpectAsFlat(false);
                } else if (version < 10 && TurnsObliquely(holding)) {
                    // In an old view each reset of the group leads the routes at the members' ports through the
                    // edition manager again, which leaves an oblique port along the port's own axes: so do those of
                    // the flat sheet when its ports are refreshed.
                    EXPECT_TRUE(Near(places(), ports));
                    // Moving a port by the identity changes no place but leads its routes through
                    // the move operator once more. The ports are the ones whose symbols were in
                    // the group; the outside symbol's port is left alone.
                    for (const ZemIOrvPort_var& port : {on.flat.member.left, on.flat.member.right, on.flat.inner.left})
                        EXPECT_EQ(MoveInView({port}, {}), S_OK);
                    on.ExpectRoutesAsFlat();
                } else {
                    EXPECT_TRUE(Near(places(), ports));
                    EXPECT_TRUE(Near(PointsOf(side.toOutside), toOutside));
                    EXPECT_TRUE(Near(PointsOf(side.toInner), toInner));
                }
                side.sheet.Undo();
                EXPECT_EQ(side.sheet.Dump(), before);
            }
}

TEST(GroupMembers, LinkedPortsStayTogetherAsAmongSymbolsPlacedWhereTheyShow)
{
    // Each move is written once for both sheets. It receives the side to edit and, as the last
    // argument, the pair of sheets, from which the frame of the groups can be read.
    const struct {
        const char* name;
        std::function<HRESULT(const Side&, const TwoPortSymbol& linked, const GroupedSheet&)> move;
    } cases[] = {
        {"move the member",
         [](const Side& side, const TwoPortSymbol&, const GroupedSheet& on) {
             // Tells the sheets apart by address, since only the grouped member takes its position
             // in the group's frame. On the flat sheet the same point is first mapped to the view.
             const bool isGrouped = &side == &on.grouped;
             return side.member->SetPosition(isGrouped ? Point{-30, 40}
                                                       : GroupsOf(on.grouped.member.symbol) * Point{-30, 40});
         }},
        {"turn the member with the operator",
         [](const Side& side, const TwoPortSymbol&, const GroupedSheet&) {
             // The member turns about its right port while the link is at its left one, so the
             // linked port really moves and the linked symbol has to come along.
             const auto turn =
                 ZemMathTransformation2D::About(InView(side.member.right), ZemMath2x2Matrix::Rotation(ZemPIBY2));
             return MoveInView({side.member.symbol}, turn);
         }},
        {"move the linked symbol",
         [](const Side&, const TwoPortSymbol& linked, const GroupedSheet&) {
             // Here the symbol outside the group is the one moved, and the link has to hold from
             // its side as well.
             return linked->SetPosition({0, -90});
         }},
        {"move the linked symbol with the operator",
         [](const Side&, const TwoPortSymbol& linked, const GroupedSheet&) {
             return MoveInView({linked.symbol}, ZemMathTransformation2D{Vector{-20, 35}});
         }},
    };
    for (const int version : {1, 10})
        for (const Holding holding : kHoldings)
            for (const auto& [name, move] : cases) {
                SCOPED_TRACE(testing::Message() << name << ", " << NameOf(holding) << ", version " << version);
                GroupedSheet on{holding, version};
                const TwoPortSymbol linked{on.grouped.sheet, {0, -90}}, flatLinked{on.flat.sheet, {0, -90}};
                // Connecting brings the ports together, so the linked symbols need not stay at (0,
                // -90); the check after it makes sure that both sheets start alike.
                EXPECT_EQ(linked.right->Connect(on.grouped.member.left), S_OK);
                EXPECT_EQ(flatLinked.right->Connect(on.flat.member.left), S_OK);
                EXPECT_TRUE(Near(PlacementOf(linked.symbol), PlacementOf(flatLinked.symbol)));
                const std::string before = on.grouped.sheet.Dump();

                EXPECT_EQ(on.grouped.sheet.Step([&on, &linked, &move = move] { return move(on.grouped, linked, on); }),
                          S_OK);
                // Runs after the edit of the grouped sheet and may read its groups, which the
                // edits of this table do not change.
                EXPECT_EQ(move(on.flat, flatLinked, on), S_OK);
                EXPECT_TRUE(Near(InView(linked.right), InView(on.grouped.member.left)));
                EXPECT_TRUE(Near(PlacementOf(linked.symbol), PlacementOf(flatLinked.symbol)));
                on.ExpectAsFlat(version >= 10);
                on.grouped.sheet.Undo();
                EXPECT_EQ(on.grouped.sheet.Dump(), before);
            }
}

/// In a view whose scale is not 1 a group takes the scale in full and a symbol in the view only in its position, so the
/// sheets differ; the routes still join the ports where they show, and in views of the current version leave them as
/// the ports look.
TEST(GroupMembers, InAScaledViewEditsKeepTheRoutesOnThePorts)
{
    for (const int version : {1, 10})
        for (const Holding holding : kHoldings)
            for (const Edit& edit : kEdits) {
                SCOPED_TRACE(testing::Message() << edit.name << ", " << NameOf(holding) << ", version " << version);
                // Made in a view of version 10 at scale 1; scale and version are set afterwards,
                // so the routes already exist when the view changes.
                GroupedSheet on{holding, 10};
                const Side& side = on.grouped;
                ZemIRekViewPositioning_var(side.sheet.view)->SetScale(2);
                ZemIOrvVersion_var(side.sheet.root)->SetVersion(version);
                const std::string before = side.sheet.Dump();
                EXPECT_EQ(side.sheet.Step([&] { return edit.grouped(on); }), S_OK);
                // The flat sheet is no measure here, so each route is checked against the ports of
                // its own sheet, named in the order in which BuildRoutes joined them.
                for (const auto& [route, from, to] : {std::tuple{side.toOutside, side.member.right, side.outside.left},
                                                      {side.toInner, side.member.left, side.inner.left}}) {
                    const Points path = PointsOf(route);
                    EXPECT_TRUE(Near({path.First(), path.Last()}, {InView(from), InView(to)})) << path;
                    // In old views only the ends are asked for, not the direction in which the
                    // route leaves them.
                    if (version < 10) continue;
                    Vector start, end;
                    from->GetOrientationInView(start);
                    to->GetOrientationInView(end);
                    // The first leg must point the way the port looks. Both are made unit vectors,
                    // because the leg has a length and the scaled group may lengthen the
                    // orientation.
                    EXPECT_TRUE(Near((path[2] - path[1]).Normalized(), start.Normalized())) << path;
                    EXPECT_TRUE(Near((path[path.Size() - 1] - path.Last()).Normalized(), end.Normalized())) << path;
                }
                side.sheet.Undo();
                EXPECT_EQ(side.sheet.Dump(), before);
            }
}

// The move operator scales the translation of a move by the view scale, and then takes a member of a group where the
// move puts it in the view, however the groups and the scale that they take in full place it.
TEST(GroupMembers, InAScaledViewTheOperatorMovesAMemberInTheView)
{
    constexpr double kScale = 2;
    // InViewOf gives view coordinates divided by the scale; this factor on the left brings them
    // back to where the symbol shows.
    const ZemMathTransformation2D viewScale{ZemMath2x2Matrix::Scaling(kScale), {}};
    for (const int version : {1, 10})
        for (const Holding holding : kHoldings)
            for (const ZemMathTransformation2D& move :
                 {ZemMathTransformation2D{Vector{15, -25}},
                  ZemMathTransformation2D::About({40, 10}, ZemMath2x2Matrix::Rotation(ZemPIBY2))}) {
                SCOPED_TRACE(testing::Message() << NameOf(holding) << ", version " << version << ", " << move);
                GroupedSheet on{holding, 10};
                const Side& side = on.grouped;
                ZemIRekViewPositioning_var(side.sheet.view)->SetScale(kScale);
                ZemIOrvVersion_var(side.sheet.root)->SetVersion(version);
                // Only the translation is scaled, not the matrix. The shift (15, -25) becomes (30,
                // -50), and the quarter turn about (40, 10), whose translation is (50, -30),
                // becomes one with (100, -60), which is a turn about (80, 20).
                const ZemMathTransformation2D moveInView{move.GetMatrix(), move.GetVector() * kScale};
                const ZemMathTransformation2D expected = moveInView * viewScale * InViewOf(side.member.symbol);
                // Worked out before the move, as InView would give the moved port afterwards. The
                // route to the inner symbol starts at this port, so its first point has to arrive
                // there too.
                const Point port = moveInView * InView(side.member.left);

                EXPECT_EQ(MoveInView({side.member.symbol}, move), S_OK);
                EXPECT_TRUE(Near(viewScale * InViewOf(side.member.symbol), expected));
                EXPECT_TRUE(Near(InView(side.member.left), port));
                EXPECT_TRUE(Near(PointsOf(side.toInner).First(), port));
            }
}

// What the view keeps of its symbols from one edit to the next follows the edits of groups and of their members, and
// their undo: a route built after them goes round the symbols as on a sheet made afresh.
TEST(GroupMembers, ARouteBuiltAfterAnEditGoesRoundTheSymbolsAsOnAFreshSheet)
{
    // The undone case catches values the view has kept from the edit that no longer fit once the
    // symbols are back.
    for (const bool isUndone : {false, true})
        for (const Holding holding : kHoldings)
            for (const Edit& edit : kEdits) {
                // The fresh sheet has its ports as they come.
                if (std::string_view{edit.name}.find("port") != std::string_view::npos) continue;
                SCOPED_TRACE(testing::Message()
                             << edit.name << ", " << NameOf(holding) << (isUndone ? ", undone" : ""));
                GroupedSheet on{holding, 10};
                Side& side = on.grouped;
                ASSERT_EQ(side.sheet.Step([&] { return edit.grouped(on); }), S_OK);
                if (isUndone) side.sheet.Undo();
                // The routes made before the edit are removed, so that the new ones meet only the
                // symbols, as on the fresh sheet, which has had no routes yet.
                ASSERT_EQ(ZemHost::Delete({side.toOutside, side.toInner}), S_OK);

                // No groups and no BuildRoutes here: the symbols are put where the edited ones
                // show, and nothing on this sheet has seen an earlier state.
                Side fresh{false, {}, {}};
                for (int index = 0; index < 3; ++index)
                    EXPECT_EQ(fresh.Symbols()[index]->Transform(InViewOf(side.Symbols()[index])), S_OK);
                // The pairs of routes are built in the same order on both sheets, so the second
                // finds the first one in place on either.
                for (const auto& [from, to, freshFrom, freshTo] :
                     {std::tuple{side.inner.right, side.outside.right, fresh.inner.right, fresh.outside.right},
                      {side.member.right, side.outside.left, fresh.member.right, fresh.outside.left}}) {
                    const Points path = PointsOf(BuildRoute(side.sheet, from, to));
                    EXPECT_TRUE(Near(path, PointsOf(BuildRoute(fresh.sheet, freshFrom, freshTo)))) << path;
                }
            }
}
