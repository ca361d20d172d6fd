// The edits of a run, each as a command of an application would make it.

#include "Player.h"
#include "ZemHostDelete.h"
#include "ZemHostDrawing.h"
#include "ZemHostProduct.h"
#include "ZemHostShapes.h"
#include "ZemHostXml.h"
#include "ZemIAnnSet.h"
#include "ZemICutAndPastable.h"
#include "ZemIOrvConnectionPointFactory.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvGroupable.h"
#include "ZemIOrvPortSet.h"
#include "ZemIOrvRepresentedObjectAccess.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteBuilder.h"
#include "ZemIOrvRouteConstraintManager.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemIOrvXMLElementInfos.h"
#include "ZemIRekViewPositioning.h"
#include "ZemITamApplicativeDelete.h"
#include "ZemITamPosition2D.h"
#include "ZemITamUpgrade.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemOrvSymbolServices.h"
#include "support/Ports.h"
#include "support/Routes.h"

namespace {

using Services = ZemOrvRoutingServices;
using Toolbox = ZemOrvRoutingToolbox;

// Mostly quarter turns. -90 is a second way to write 270, and 30 is the one oblique angle.
const ZemRawColldouble kDegrees{0, 90, 180, 270, -90, 30};
const ZemRawColldouble kFactors{0.5, 0.8, 1, 1.25, 2};
// Negative lengths and zero count as sound: StretchSymbol uses them as amounts, PlaceOnRoute and
// SlideOnRoute as offsets.
const ZemRawColldouble kLengths{-30, -4, 0, 3, 8, 20};

// Choosing what to edit

/// Small sheets are quick to check, and crowded enough.
template <class Interface>
void NeedRoomFor(const Player& player)
{
    // Checked before the edit, so an edit that adds several at once can go past the limit: with 9
    // symbols on the sheet, pasting 3 gives 12.
    if (player.All<Interface>().Size() >= 10) throw NothingToDo{};
}

ZemIOrvPort_var PickPort(Player& player)
{
    // Picks an owner first and then one of its ports, so ports are not drawn from a single pool of
    // the whole view.
    return player.PickFrom(ZemHost::PortsOf(player.Pick<ZemIOrvPortSet>()));
}

/// Up to `most` different objects.
template <class Interface>
Objects PickSome(Player& player, int most)
{
    Objects objects;
    // Each pick is independent and may repeat an earlier one, so after duplicates are removed the
    // list can be shorter than the number drawn. Pass comes last, and what it returns goes into
    // the list without another check for duplicates.
    for (int count = player.dice.Between(1, most); count > 0; --count) objects.Append(player.Pick<Interface>());
    objects.RemoveDuplicates();
    for (ZemBaseUnknown_var& object : objects) object = player.Pass(object);
    return objects;
}

Points DrawPoints(Dice& dice, int least, int most)
{
    // With `least` at 0 the list may be empty, which EditPoints uses to hand over no points at
    // all.
    Points points;
    for (int count = dice.Between(least, most); count > 0; --count) points.Append(dice.Position());
    return points;
}

/// The middle of one of its segments.
Point PointOn(const ZemBaseUnknown_var& route, Dice& dice)
{
    const Points points = PointsOf(route);
    // Without two points there is no segment, and drawing from 1 to 0 would divide by zero.
    // Otherwise n points have n - 1 segments, and segment i joins points i and i + 1: for 4
    // points, a number from 1 to 3.
    if (points.Size() < 2 || dice.Misbehaves()) return dice.Position();
    const int segment = dice.Between(1, points.Size() - 1);
    return Midpoint(points[segment], points[segment + 1]);
}

/// Makes one of several calls.
template <class... Calls>
void PlayOneOf(Player& player, Calls... calls)
{
    // The choice is noted, so the journal tells which call was made. The fold then counts through
    // the calls and runs the one whose number matches: with 2 chosen out of 3, the first and third
    // are skipped. Values drawn inside a call are therefore drawn only if it is chosen, while
    // those drawn before PlayOneOf are drawn every time.
    const int chosen = player.journal.Note(player.dice.Between(1, sizeof...(calls)));
    int number = 0;
    ((++number == chosen ? void(calls()) : void()), ...);
}

// Symbols

void PlaceSymbol(Player& player)
{
    NeedRoomFor<ZemIOrvStretchSymbol>(player);
    // One time in 12 there is no reference at all, so that placing nothing is tried in ordinary
    // edits too.
    const ZemBaseUnknown_var reference = player.dice.OneIn(12) ? nullptr : player.PickFrom(player.references);
    const Point position = player.dice.Position();
    const ZemIOrvSymbol_var symbol = ZemHost::PlaceSymbol(player.sheet.view, player.Pass(reference), position);
    // Placing can give no symbol. Otherwise, in a run with old ports, they are converted here,
    // before a later edit can connect them.
    if (symbol && player.placesOldPorts)
        for (const ZemIOrvPortAccess_var port : symbol->GetPorts()) MakeOldPort(port);
}

void MoveSymbol(Player& player)
{
    const auto symbol = player.Pick<ZemIOrvSymbol>();
    symbol->SetPosition(player.dice.Position());
}

void TurnSymbol(Player& player)
{
    const auto symbol = player.Pick<ZemIOrvSymbol>();
    symbol->SetAngle(player.dice.Real(kDegrees));
}

void FlipSymbol(Player& player)
{
    player.Pick<ZemIOrvSymbol>()->Flip();
}

ZemMathTransformation2D DrawPlacement(Dice& dice)
{
    // Repeated values act as weights. Leaving spoiled values aside, three of five turns are 0 and
    // four of six factors are 1, so 3/5 * 4/6 = 2/5 of the placements are plain shifts. The angles
    // are in radians, unlike those in kDegrees.
    const ZemMath2x2Matrix turn = ZemMath2x2Matrix::Rotation(dice.Real({0, 0, 0, ZemPI / 2, ZemPI}));
    const ZemMath2x2Matrix scaling = ZemMath2x2Matrix::Scaling(dice.Real({1, 1, 1, 1, 0.8, 1.25}));
    // The shift reaches at most 6 grid steps, or 30 units, along each axis, apart from the small
    // offsets off the grid.
    return {turn * scaling, dice.Around({}, 6).AsVector()};
}

void ResizeSymbol(Player& player)
{
    Dice& dice = player.dice;
    const auto symbol = player.Pick<ZemIOrvSymbol>();
    PlayOneOf(
        player, [&] { symbol->SetScale(dice.Real(kFactors)); }, [&] { symbol->Transform(DrawPlacement(dice)); },
        [&] {
            // Absolute sizes, not factors: for the 20 x 20 box of StretchableReference they mean
            // half or one and a half times its width.
            symbol->SetWidth(dice.Real({10, 30}));
        },
        [&] {
            symbol->SetHeight(dice.Real({10, 30}));
        });
}

void StretchSymbol(Player& player)
{
    const auto symbol = player.Pick<ZemIOrvStretchSymbol>();
    // Code takes the last enumerator as its upper bound. In a reckless edit it can return a number
    // that names no area.
    const auto area = player.dice.Code(ZemIOrvStretchSymbol::OrvLeftArea);
    symbol->Stretch(area, player.dice.Real(kLengths));
}

void MoveSelection(Player& player)
{
    Objects selection = PickSome<ZemIOrvPortSet>(player, 4);
    // Replaces the selection one time in five by a single port. The first selection has been drawn
    // by then in either case.
    if (player.dice.OneIn(5)) selection = {player.Pick<ZemIOrvPort>()};
    ZemOrvMoveOperator mover;
    // The transformation goes in before the elements, and the move happens only if both were
    // accepted. A refused transformation also means that the elements are never set.
    if (SUCCEEDED(mover.SetMoveTransformation(DrawPlacement(player.dice))) &&
        SUCCEEDED(mover.SetElementsToMove(selection)))
        mover.Move();
}

// Ports

void AddPort(Player& player)
{
    const auto owner = player.Pick<ZemIOrvPortSet>();
    // Keeps owners small: one that has four ports gets no more.
    if (ZemHost::PortsOf(owner).Size() >= 4) throw NothingToDo{};
    // Drawn in a statement of its own because C++ leaves the order of arguments open, and the
    // direction is drawn inside the call. Two grid steps are 10 units, as far out as the ports of
    // StretchableReference lie.
    const Point position = player.dice.Around({}, 2);
    ZemHost::AddPort(owner, position, player.dice.Direction(), OrvPortCircle);
}

void ConnectPorts(Player& player)
{
    const ZemIOrvPort_var port = PickPort(player);
    // Nothing keeps the two picks apart, so a port may be asked to connect to itself.
    port->Connect(player.Pass(PickPort(player)));
}

void MovePort(Player& player)
{
    Dice& dice = player.dice;
    const ZemIOrvPort_var port = PickPort(player);
    PlayOneOf(
        player, [&] { port->SetPosition(dice.Around({}, 2)); }, [&] { port->SetAngle(dice.Real(kDegrees)); },
        [&] { port->Flip(); }, [&] { port->SetScale(dice.Real(kFactors)); },
        [&] { port->SetOrientationInView(dice.Direction()); },
        [&] {
            Point position;
            port->GetPositionInView(position);
            // Moves the point relative to where the port stands in the view, by at most one grid
            // step along each axis, rather than to a place anywhere on the sheet.
            port->SetConnectionPointPositionInView(position = dice.Around(position, 1));
        });
}

void EditConnectionPoints(Player& player)
{
    Dice& dice = player.dice;
    const ZemIOrvPort_var port = PickPort(player);
    // Drawn before the choice, so it appears in the journal even when the call chosen doesn't need
    // it.
    const Vector direction = dice.Direction();
    // Null if the port doesn't offer this interface; the call that creates a point then does
    // nothing.
    const ZemIOrvConnectionPointFactory_var factory = port;
    PlayOneOf(
        player, [&] { ZemITamUpgrade_var(port)->Upgrade(); },
        [&] {
            if (factory) factory->CreateConnectionPoint(direction, dice.Around({}, 1));
        },
        [&] { port->IsFixedOnInstance() ? port->UnfixOnInstance() : port->FixOnInstance(); });
}

void Stack(Player& player)
{
    const auto route = player.Pick<ZemIOrvRouteAccess>();
    // Only the connection point at end A is stacked. Noting it records which point the following
    // calls work on.
    const ZemIOrvStackingManager_var point = player.journal.Note(route->GetExtremityAConnectionPoint());
    if (!point) throw NothingToDo{};
    point->SetStackingDistance(player.dice.Real({0, 4, 8}));
    point->SetStack(player.dice.Integer(0, 3));
    // Comes after both settings, so that the stacking is built with the new values.
    Services::BuildStacking(point);
}

// Routes

void BuildRoute(Player& player)
{
    NeedRoomFor<ZemIOrvRoute>(player);
    // Both ends are picked in statements of their own, so that `from` is drawn before `to` with
    // every compiler.
    const ZemIOrvPort_var from = player.Pass(PickPort(player));
    const ZemIOrvPort_var to = player.Pass(PickPort(player));
    // Three times in four there are no lines; each further one has a chance of one in four, so
    // exactly one comes up in 3 of 16 cases.
    ZemList<ZemMathLine2D> lines;
    while (player.dice.OneIn(4)) lines.Append({player.dice.Position(), player.dice.Direction()});
    ZemHost::BuildRoute(player.sheet.view, from, to, lines);
}

void ConnectByRoute(Player& player)
{
    NeedRoomFor<ZemIOrvRoute>(player);
    const ZemBaseUnknown_var from = player.Pass(PickPort(player));
    const ZemIOrvRouteDescription_var route =
        ZemHost::ConnectByRoute(player.sheet.view, from, player.Pass(PickPort(player)));
    // The conditions run from left to right: the flag is drawn only if there is a route, and the
    // route is computed only once it has accepted the automatic mode.
    if (route && player.dice.Flag() && SUCCEEDED(route->SetVisuMode(OrvVisuMode::Automatic))) route->ComputeRoute();
}

void DrawRoute(Player& player)
{
    NeedRoomFor<ZemIOrvRoute>(player);
    const Points points = DrawPoints(player.dice, 2, 4);
    ZemHost::DrawRoute(player.sheet.view, points, player.dice.Flag() ? OrvVisuMode::Free : OrvVisuMode::Automatic);
}

void RebuildRoute(Player& player)
{
    const ZemIOrvRouteBuilder_var builder = player.sheet.view;
    // Compares with S_OK rather than testing for failure, so other success codes such as S_FALSE
    // end the edit as well.
    if (builder->InitFromRoute(player.Pass(player.Pick<ZemIOrvRoute>())) != S_OK) return;
    builder->AddLineConstraint({player.dice.Position(), player.dice.Direction()}, 0);
    Points preview;
    builder->GetRoutePath(preview);
    builder->CreateRoute();
}

void EditEnd(Player& player)
{
    Dice& dice = player.dice;
    const auto route = player.Pick<ZemIOrvRoute>();
    const bool isA = dice.Flag();
    const auto disconnect = [&] { isA ? route->DisconnectExtremityA() : route->DisconnectExtremityB(); };
    PlayOneOf(
        player,
        [&] {
            // Disconnecting leaves it to the caller to apply the change.
            disconnect();
            DescriptionOf(route)->ApplyModification();
        },
        [&] {
            // Picked before the end is disconnected, so that an exception from picking leaves the
            // route as it was.
            const ZemBaseUnknown_var port = player.Pass(PickPort(player));
            disconnect();
            // If connecting fails, the end stays disconnected, and that change still has to be
            // applied, as in the first call.
            if (FAILED(isA ? route->ConnectExtremityA(port) : route->ConnectExtremityB(port)))
                DescriptionOf(route)->ApplyModification();
        },
        [&] {
            const auto [x, y] = dice.Position();
            isA ? route->SetExtremityAPosition(x, y) : route->SetExtremityBPosition(x, y);
        },
        [&] {
            isA ? route->SetExtremityAOrientation(dice.Direction()) : route->SetExtremityBOrientation(dice.Direction());
        },
        [&] { isA ? route->ResetExtremityAOrientation() : route->ResetExtremityBOrientation(); });
}

void ChangeMode(Player& player)
{
    Dice& dice = player.dice;
    const auto route = player.Pick<ZemIOrvRouteDescription>();
    // The mode is drawn with Between and noted by hand, so it stays within 1 to 4 even in a
    // reckless edit. The representation below comes from Code and can fall outside its
    // enumeration.
    PlayOneOf(
        player, [&] { route->SetVisuMode(OrvVisuMode{player.journal.Note(dice.Between(1, 4))}); },
        [&] { route->SetVisuRepresentation(dice.Code(OrvVisuRepresentation::Bezier)); },
        [&] { route->ComputeRoute(); });
}

void DragSegment(Player& player)
{
    const auto route = player.Pick<ZemIOrvRouteDescription>();
    // Of the n - 1 segments between n points, n - 3 touch neither end: a route of 6 points gives a
    // number from 1 to 3. With 4 points or fewer, a sound draw gives 1.
    const int segment = player.dice.Integer(1, PointsOf(route).Size() - 3);
    const auto [x, y] = player.dice.Position();
    route->SetCheckPoint(segment, x, y);
}

void EditPoints(Player& player)
{
    Dice& dice = player.dice;
    const auto route = player.Pick<ZemIOrvRouteDescription>();
    // Leaves out the two ends: 5 points give an index from 1 to 3, and 3 points or fewer give 1.
    // It is drawn and noted even for the calls that take no index.
    const int index = dice.Integer(1, PointsOf(route).Size() - 2);
    PlayOneOf(
        player, [&] { route->InsertFreePoint(index, dice.Position()); },
        [&] { route->ReplaceFreePoint(index, dice.Position()); }, [&] { route->RemoveFreePoint(index); },
        [&] { route->UpdateFreePoints(DrawPoints(dice, 0, 4)); }, [&] { route->ResetPoints(); },
        [&] { route->ClearCheckPoints(); }, [&] { Services::RemoveRouteCollinearSegments(route); });
}

void AddConstraint(Player& player)
{
    const auto route = player.Pick<ZemIOrvRouteConstraintManager>();
    // Origin and direction are drawn in separate statements, which fixes their order; as arguments
    // of one call they could be drawn either way round.
    const Point origin = player.dice.Position();
    const Vector direction = player.dice.Direction();
    route->AddConstraint(origin, direction, player.dice.Integer(0, 1));
}

void EditConstraint(Player& player)
{
    const ZemISpecObject_var picked = player.Pick<ZemIOrvRouteVectorConstraint>();
    // The route is reached through the constraint as picked, not through what Pass returns, so the
    // calls go to its real owner even if the constraint handed over is another object. A father
    // without this interface gives null.
    const ZemIOrvRouteConstraintManager_var route = picked->GetFather();
    if (!route) throw NothingToDo{};
    const ZemBaseUnknown_var constraint = player.Pass(picked);
    PlayOneOf(
        player, [&] { route->MoveConstrainedSegment(constraint, player.dice.Position()); },
        [&] { route->RemoveConstraint(constraint); }, [&] { route->RemoveInvalidConstraints(); },
        [&] { route->RemoveUnassociatedConstraints(); });
}

void BreakRoute(Player& player)
{
    NeedRoomFor<ZemIOrvRoute>(player);
    const auto route = player.Pick<ZemIOrvRoute>();
    // Noted here because a midpoint is computed from the route and not drawn, so the dice haven't
    // recorded it.
    const Point point = player.journal.Note(PointOn(route, player.dice));
    ZemIOrvRoute_var secondHalf;
    Services::BreakRoute(player.Pass(route), point, secondHalf);
}

void MergeRoutes(Player& player)
{
    // Only ends without a connection are candidates.
    ZemList<ZemIOrvPort_var> freeEnds;
    for (const ZemIOrvPort_var end : player.All<ZemIOrvExtremity>())
        if (!end->IsConnected()) freeEnds.Append(end);
    const ZemIOrvPort_var first = player.PickFrom(freeEnds);
    // Merely the fallback: it may even be the same end as `first`. The loop below replaces it with
    // a free end at exactly the same place, and if there are several, the last one wins.
    ZemIOrvPort_var second = player.PickFrom(freeEnds);

    // Ends at one place, as a break leaves them, are the likeliest to fit.
    for (const ZemIOrvPort_var& end : freeEnds)
        if (end != first && InView(end) == InView(first)) second = player.journal.Note(end);
    // Passed in its own statement, so that the two calls of Pass happen in a fixed order.
    const ZemBaseUnknown_var kept = player.Pass(first);
    Services::MergeRoutes(kept, player.Pass(second));
}

// Symbols on routes

void PlaceOnRoute(Player& player)
{
    NeedRoomFor<ZemIOrvSymbolOnRoute>(player);
    Dice& dice = player.dice;
    const auto route = player.Pick<ZemIOrvSymbolOnRouteFactory>();
    const ZemBaseUnknown_var model = player.Pass(player.PickFrom(player.references));
    const double offset = dice.Real(kLengths);
    const OrvPositionMode mode = dice.Code(OrvPositionMode::NumberedSegment);
    const OrvSegmentAnchor anchor = dice.Code(OrvSegmentAnchor::Free);
    // A segment number matters only in the mode that counts segments; otherwise it is 0 and
    // nothing is drawn. A route of 4 points has 3 segments, so the number runs from 1 to 3.
    const int segment = mode == OrvPositionMode::NumberedSegment ? dice.Integer(1, PointsOf(route).Size() - 1) : 0;
    route->CreateSymbolOnRouteFromSymbol(model, offset, 0, mode, anchor, segment);
}

void SlideOnRoute(Player& player)
{
    Dice& dice = player.dice;
    const auto symbol = player.Pick<ZemIOrvSymbolOnRoute>();
    PlayOneOf(
        player, [&] { symbol->SetOffsetCollinear(dice.Real(kLengths)); },
        [&] { symbol->SetSegmentID(dice.Integer(1, 3)); },
        [&] { symbol->SetPositionOnSegment(dice.Code(OrvSegmentAnchor::Free)); },
        [&] {
            Point position = dice.Position();
            symbol->SetPosition(position);
        },
        [&] {
            // The target may be the route that already holds the symbol, in which case source and
            // target are the same.
            const ZemBaseUnknown_var target = player.Pass(player.Pick<ZemIOrvRoute>());
            Services::TransferSymbolsOnRoute(ZemISpecObject_var(symbol)->GetFather(), target, {player.Pass(symbol)});
        });
}

// Groups

void Group(Player& player)
{
    // PickSome removes duplicates only among its own picks. The group or groupable object appended
    // below may repeat a member, and neither goes through Pass.
    Objects members = PickSome<ZemIOrvStretchSymbol>(player, 3);
    if (player.dice.OneIn(3)) members.Append(player.Pick<ZemIOrvGroup>());
    if (player.dice.OneIn(5)) members.Append(player.Pick<ZemIOrvGroupable>());
    // Grouping that fails half-way is not rolled back.
    if (!ZemIOrvGroupManager_var(player.sheet.view)->CreateGroup(members)) player.AbandonStep();
}

/// A known limit, which the README states: in a view whose scale is not 1, a group takes the scale in full while a
/// symbol standing directly in the view takes it only in its position, so grouping parts the ports that join its
/// members to other symbols, and only in views of the current data version does ungrouping join them again. In older
/// views ungrouping leaves routes parted from their ends, which the check of routes after each step would count as a
/// failure; so runs play no ungrouping there.
bool PartsRoutesWhenUngrouping(const Sheet& sheet)
{
    // Both start at values for which the answer is no. For example, scale 2 with an older version
    // gives true, while scale 2 with the current version, or scale 1 with any version, gives
    // false.
    double scale = 1;
    int version = ZemIOrvVersion::kAutomaticRoutes;
    ZemITamPosition2D_var(sheet.view)->GetScale(scale);
    ZemIOrvVersion_var(sheet.root)->GetVersion(version);
    return scale != 1 && version < ZemIOrvVersion::kAutomaticRoutes;
}

void Ungroup(Player& player)
{
    // Asked before a group is picked, so such a view ends the edit without drawing anything.
    if (PartsRoutesWhenUngrouping(player.sheet)) throw NothingToDo{};
    ZemIOrvGroupManager_var(player.sheet.view)->Ungroup(player.Pass(player.Pick<ZemIOrvGroup>()));
}

void MoveGroup(Player& player)
{
    Dice& dice = player.dice;
    const auto group = player.Pick<ZemIOrvGroup>();
    PlayOneOf(
        player, [&] { group->SetPosition(dice.Position()); }, [&] { group->SetScale(dice.Real(kFactors)); },
        [&] {
            // These are parts of ZemPI, so radians: a quarter turn, a half turn, and 0.5, which is
            // about 29 degrees. Symbols and ports take theirs from kDegrees.
            group->SetAngle(dice.Real({0, ZemPI / 2, ZemPI, 0.5}));
        });
}

// Copies and deletion

void CloneRoute(Player& player)
{
    // The clone joins the routes of the same view, so the limit on routes applies as it does to
    // building one.
    NeedRoomFor<ZemIOrvRoute>(player);
    ZemOrvSymbolServices::CloneRouteInViewFeat(player.Pass(player.Pick<ZemIOrvRoute>()), player.sheet.root);
}

/// Symbols, groups, ports or shapes.
Objects PickToCopy(Player& player)
{
    // Taken together: one time in five a group, one in five up to two objects of any kind that can
    // be copied, and three in five up to three symbols.
    if (player.dice.OneIn(5)) return {player.Pick<ZemIOrvGroup>()};
    return player.dice.OneIn(4) ? PickSome<ZemICutAndPastable>(player, 2) : PickSome<ZemIOrvStretchSymbol>(player, 3);
}

void Copy(Player& player)
{
    const Objects selection = PickToCopy(player);
    // The clipboard belongs to the player and outlasts this edit, so what is put there waits for a
    // later Paste. One time in four the selection is cut instead of copied.
    player.journal.Note(player.dice.OneIn(4)) ? player.clipboard.Cut(selection) : player.clipboard.Copy(selection);
}

void Paste(Player& player)
{
    NeedRoomFor<ZemIOrvStretchSymbol>(player);
    // The first two calls paste what an earlier Copy left on the clipboard, into the view or into
    // a symbol. Duplicate takes a selection of its own and needs no earlier Copy.
    PlayOneOf(
        player, [&] { player.clipboard.Paste(player.Pass(player.sheet.view)); },
        [&] { player.clipboard.Paste(player.Pass(player.Pick<ZemIOrvStretchSymbol>())); },
        [&] { player.clipboard.Duplicate(PickToCopy(player)); });
}

void Delete(Player& player)
{
    Objects selection;
    // The calls only fill the selection; deleting happens once, below. The third picks anything
    // that offers the delete interface, so it also reaches kinds the first two leave out.
    PlayOneOf(
        player, [&] { selection = PickSome<ZemIOrvRoute>(player, 2); },
        [&] { selection = PickSome<ZemIOrvSymbol>(player, 1); },
        [&] { selection = PickSome<ZemITamApplicativeDelete>(player, 2); });
    ZemHost::Delete(selection);
}

// The view

/// On the view or on a symbol.
void Annotate(Player& player)
{
    const ZemIContainer_var& document = player.sheet.document;
    const bool isOnView = player.dice.Flag();
    const ZemBaseUnknown_var holder = isOnView ? player.sheet.root : ZemBaseUnknown_var{player.Pick<ZemIOrvSymbol>()};
    // The reach depends on the holder: 20 grid steps, or 100 units, on the view, but only 2 steps,
    // or 10 units, on a symbol.
    const Point center = player.dice.Around({}, isOnView ? 20 : 2);
    PlayOneOf(
        player, [&] { ZemHost::AddText(player.Pass(holder), ZemHost::CreateText(document, "label", center, 4)); },
        [&] {
            // The radius is drawn before the holder is passed, so that every compiler draws them in the same order.
            const auto arc = ZemHost::CreateArc(document, center, player.dice.Real({3, 8}));
            ZemHost::AddShape(player.Pass(holder), arc);
        });
}

using AllGaps = std::vector<std::vector<OrvGapIntersection>>;

AllGaps GapsOf(const ZemListValZemBaseUnknown_var& routes)
{
    AllGaps all;
    for (const ZemIOrvRouteIntersections_var route : routes) {
        // Every route gets a list, even an empty one. A gap that turns up on another route
        // therefore makes the results differ, although the total stays the same.
        all.emplace_back();
        for (int gap = 1; gap <= route->GetNumberOfGaps(); ++gap) all.back().push_back(route->GetGap(gap));
    }
    return all;
}

/// Cuts all gaps of the view again, from nothing, and compares.
void ExpectGapsAsFromScratch(const ZemBaseUnknown_var& root)
{
    const ZemIOrvSymbolSet_var contents = root;
    ZemListValZemBaseUnknown_var routes;
    ZemListValZemBaseUnknown_var symbols;
    ZemListValZemBaseUnknown_var annotations;
    contents->GetRoutes(routes);
    contents->GetSymbols(symbols, true);
    ZemIAnnSet_var(root)->GetAnnotations(annotations);
    // Copied before the gaps are removed below, since the routes are then cut again in place.
    const AllGaps evaluated = GapsOf(routes);
    for (const ZemIOrvRouteIntersections_var route : routes) route->RemoveAllGaps();
    Toolbox::ComputeRoutesIntersections(routes, symbols, annotations, true, true, true, root);
    // Compares the gaps of each route in order and without tolerance. If all are equal, the view
    // ends with the same gaps as before, so the check doesn't disturb later edits.
    if (GapsOf(routes) != evaluated) throw Violation{"the gaps evaluated after the edits differ from fresh ones"};
}

void EvaluateGaps(Player& player)
{
    Dice& dice = player.dice;
    const ZemIOrvGapProperties_var settings = player.sheet.root;
    // One setting changes, or the gap manager is initialized again, before every evaluation, so
    // the evaluation below has to take that into account.
    PlayOneOf(
        player, [&] { settings->SetGapVisuMode(dice.Integer(1, 4)); },
        [&] { settings->SetGapPriority(dice.Integer(1, 2)); },
        [&] {
            settings->SetGapSpacing(dice.Real({0, 1, 3}));
        },
        [&] {
            settings->SetGapRepresentationSize(dice.Real({1, 3}));
        },
        [&] { Toolbox::InitializeGapManager(player.sheet.root); });
    // Only a plain S_OK leads to the comparison below. A failure, or a success code such as
    // S_FALSE, promises no complete set of gaps to compare.
    const HRESULT evaluated = Services::EvaluateGaps(player.Pass(player.sheet.root), true, true, true);
    // Evaluations after the first cut only near what changed; the gaps must be those of a fresh start.
    if (evaluated == S_OK && dice.Flag()) ExpectGapsAsFromScratch(player.sheet.root);
}

void Draw(Player& player)
{
    const auto display = player.dice.OneOf<ZemDisplay>({ZemDisplay::Screen, ZemDisplay::Print, ZemDisplay::Light});
    // The drawing is a temporary: it is built, asked for one pick, and destroyed by the end of the
    // statement, so no drawing of this edit lives on to follow later ones.
    ZemHost::Drawing{player.sheet.view, display}.Pick(player.dice.Position(), 5);
}

void Export(Player& player)
{
    const auto object = player.Pick<ZemIOrvXMLElementInfos>();
    const auto component = ZemHost::CreateProductComponent({"Component", ZemPLMCoreType::Instance});
    // Objects without this interface are exported without a represented object.
    if (const ZemIOrvRepresentedObjectAccess_var link = object)
        link->SetRepresentedObject(ZemHost::Designate(component));
    const ZemIDOMDocument_var document = ZemHost::CreateXmlDocument();
    object->WriteXMLElement(document, document, 297);
    const std::string text = ZemHost::TextOf(document);
    // The closing quote ties the search to the end of an attribute value: it finds \"nan\" and
    // \"-inf\", but not a word such as \"info\". After an abandoned step such values are not
    // counted as a violation.
    const bool isFinite = text.find("nan\"") == text.npos && text.find("inf\"") == text.npos;
    if (!isFinite && !player.IsStepAbandoned()) throw Violation{"exported " + text};
}

void PlaceView(Player& player)
{
    const ZemIRekViewPositioning_var view = player.sheet.view;
    PlayOneOf(
        player,
        [&] {
            // Scale 2 is the case that PartsRoutesWhenUngrouping looks for, so this edit can stop
            // ungrouping in an older view.
            view->SetScale(player.dice.Real({1, 2}));
        },
        [&] { view->SetPosition(player.dice.Position()); });
}

void UpgradeView(Player& player)
{
    // An old view should stay old for most of a run.
    if (!player.dice.OneIn(4)) throw NothingToDo{};
    const ZemBaseUnknown_var view = player.Pass(player.sheet.root);
    player.dice.Flag() ? Toolbox::UpgradeToAutomaticRoutesWithConstraints(view)
                       : Toolbox::UpgradeToFullAutomaticRoutes(view);
}

// Each row gives an edit its name, a number and its function. The functions are local to this
// file, so a new one can be played only once it has a row here.
const Edit kEdits[] = {
    {"place", 8, PlaceSymbol},
    {"move", 8, MoveSymbol},
    {"turn", 4, TurnSymbol},
    {"flip", 2, FlipSymbol},
    {"resize", 2, ResizeSymbol},
    {"stretch", 4, StretchSymbol},
    {"move selection", 4, MoveSelection},
    {"add port", 1, AddPort},
    {"connect ports", 3, ConnectPorts},
    {"move port", 4, MovePort},
    {"edit connection points", 2, EditConnectionPoints},
    {"stack", 3, Stack},
    {"build route", 6, BuildRoute},
    {"connect by route", 4, ConnectByRoute},
    {"draw route", 1, DrawRoute},
    {"rebuild route", 1, RebuildRoute},
    {"edit end", 6, EditEnd},
    {"change mode", 3, ChangeMode},
    {"drag segment", 4, DragSegment},
    {"edit points", 3, EditPoints},
    {"add constraint", 3, AddConstraint},
    {"edit constraint", 2, EditConstraint},
    {"break", 3, BreakRoute},
    {"merge", 4, MergeRoutes},
    {"place on route", 2, PlaceOnRoute},
    {"slide on route", 2, SlideOnRoute},
    {"group", 2, Group},
    {"ungroup", 2, Ungroup},
    {"move group", 3, MoveGroup},
    {"clone route", 1, CloneRoute},
    {"copy", 2, Copy},
    {"paste", 3, Paste},
    {"delete", 5, Delete},
    {"annotate", 1, Annotate},
    {"evaluate gaps", 4, EvaluateGaps},
    {"draw", 2, Draw},
    {"export", 2, Export},
    {"place view", 1, PlaceView},
    {"upgrade view", 1, UpgradeView},
};

/// A 20 x 20 box that stretches, with a label and a port on three sides.
ZemBaseUnknown_var StretchableReference(const Sheet& sheet)
{
    // The box reaches 10 units from the origin to each side, and the ports lie on its left, top
    // and bottom edges. Those on the left and top are off the middle, so flipping the symbol
    // shifts them even though the box looks the same.
    const ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(sheet.document);
    const ZemIOrvStretchableComponent_var box = ZemHost::CreateRectangle(sheet.document, {0, 0}, 20, 20);
    box->SetStretchDirection(OrvStretchDirection::Both);
    ZemHost::AddShape(reference, box);
    ZemHost::AddText(reference, ZemHost::CreateText(sheet.document, "T1", {0, 0}, 4));
    ZemHost::AddPort(reference, {-10, 5}, kLeft);
    ZemHost::AddPort(reference, {5, 10}, kUp);
    ZemHost::AddPort(reference, {0, -10}, kDown);
    return reference;
}

/// A line, whose box has no height, with a port as an old document holds it.
ZemBaseUnknown_var OldReference(const Sheet& sheet)
{
    // The port is first created in its present form and then taken back step by step: its main
    // point is deleted and its version lowered. The orientation is set again last, so that the
    // port takes it in its old form.
    const ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(sheet.document);
    ZemHost::AddShape(reference, ZemHost::CreateLine(sheet.document, {0, 0}, {10, 0}));
    const ZemIOrvPortAccess_var port = ZemHost::AddPort(reference, {0, 0}, kLeft);
    ZemISpecObject_var(MainPointOf(port))->Delete();
    Stored(port, "version").SetInteger(10);
    port->SetOrientation(kLeft);
    return reference;
}

} // namespace

std::span<const Edit> AllEdits()
{
    // The span refers to the table and copies nothing, which holds because the table lives as long
    // as the program.
    return kEdits;
}

ZemListValZemBaseUnknown_var CreateReferences(const Sheet& sheet)
{
    // The braces create the references from left to right, so their order in the list is the same
    // in every run.
    return {TwoPortReference(sheet), StretchableReference(sheet), OldReference(sheet)};
}
