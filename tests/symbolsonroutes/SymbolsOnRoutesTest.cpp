/*
 * Places symbols on the segments of drawn routes and checks where they are drawn, what they store
 * and what is refused. The factory interface of a route creates a symbol from an offset, a mode
 * that picks the segment and an anchor that picks the point on it. Offsets and positions go in
 * without the view scale, while drawn matrices include it, so a view scale of 2 doubles the
 * expected origins. Tests of refused edits dump the document after their setup and compare it
 * again after the calls, and also read the reports that the calls left.
 */
#include "support/SymbolsOnRoutes.h"
#include "ZemHostDrawing.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvSymbolContainer.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemITamPosition2D.h"
#include "ZemOrvMoveOperator.h"
#include "support/EventLog.h"
#include "support/Ports.h"
#include "support/Routes.h"

namespace {

using enum OrvPositionMode;
using enum OrvSegmentAnchor;
using Matrix = ZemMathTransformation2D;

/// A route that runs right, up and left, each time by 10 times the view scale.
struct Hook {
    explicit Hook(const SheetOptions& options = {}, OrvVisuMode mode = OrvVisuMode::Free)
        : sheet{options}, route{DrawRoute(sheet, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, mode)}
    {
    }

    // Creates a symbol on the hook's route, with the arguments in another order than the factory
    // takes them. Segment numbers run from 1 to 3 and belong to NumberedSegment; the other modes
    // need the default 0. A refused place gives a null handle.
    ZemIOrvSymbolOnRoute_var Put(OrvPositionMode mode, OrvSegmentAnchor anchor, double offset = 0,
                                 int segment = 0) const
    {
        return ZemIOrvSymbolOnRouteFactory_var(route)->CreateSymbolOnRoute(offset, 0, mode, anchor, segment);
    }

    // Must stay declared before the route, because members are initialised in this order and
    // drawing the route needs the sheet.
    Sheet sheet;
    ZemIOrvRouteAccess_var route;
};

} // namespace

TEST(SymbolOnRoute, StandsUprightAtItsAnchorAndKeepsToItsSegment)
{
    // Offsets count along the segment's direction from the anchor and are cut at its ends. On the
    // first segment, 15 from the start is stored as 10 and drawn at 20; -7 from the middle at 5 is
    // stored as -5 and drawn at 0. The last segment runs left, so -1 from its end (0, 10) steps
    // back to (1, 10), drawn at (2, 20). Its second axis still points up, which keeps the symbol
    // upright.
    const struct {
        OrvPositionMode mode;
        OrvSegmentAnchor anchor;
        double offset, storedOffset;
        Matrix drawn;
    } cases[] = {{FirstSegment, Start, 3, 3, {{kRight, kUp}, {6, 0}}},
                 {FirstSegment, Start, 15, 10, {{kRight, kUp}, {20, 0}}},
                 {FirstSegment, Middle, -7, -5, {{kRight, kUp}, {0, 0}}},
                 {MiddleSegment, Middle, 2, 2, {{kUp, kLeft}, {20, 14}}},
                 {MiddleSegment, Free, 4, 4, {{kUp, kLeft}, {20, 8}}},
                 {LastSegment, End, -1, -1, {{kLeft, kUp}, {2, 20}}}};
    const Hook hook{{.scale = 2}};
    for (const auto& [mode, anchor, offset, storedOffset, drawn] : cases) {
        const ZemIOrvSymbolOnRoute_var symbol = hook.Put(mode, anchor, offset);
        EXPECT_TRUE(Near(Drawn(symbol), drawn));
        EXPECT_EQ(symbol->GetOffsetCollinear(), storedOffset);
        OrvSegmentAnchor readAnchor{};
        EXPECT_EQ(symbol->GetPositionOnSegment(readAnchor), S_OK);
        EXPECT_EQ(std::pair(symbol->GetPositionMode(), readAnchor), std::pair(mode, anchor));
        Point position;
        symbol->GetPosition(position);
        // The position is read back without the view scale, so the drawn origin is halved before
        // the two are compared.
        EXPECT_TRUE(Near(position, drawn.GetOrigin() / 2));
    }
}

TEST(SymbolOnRoute, FollowsEditsOfItsRouteWithItsOwnTurnMirrorAndScale)
{
    const Hook hook;
    const ZemIOrvSymbol_var start = hook.Put(FirstSegment, Start), middle = hook.Put(MiddleSegment, Middle);
    const ZemIOrvSymbol_var end = hook.Put(LastSegment, End), numbered = hook.Put(NumberedSegment, Start, 0, 3);
    // The middle segment runs up, so the symbol's axes begin as up and left. The quarter turn
    // makes them left and down, the mirror turns down into up, and the scale doubles both. The
    // origin stays at the segment's middle, (10, 5).
    middle->SetAngle(90);
    middle->Flip();
    middle->SetScale(2);
    EXPECT_TRUE(Near(Drawn(middle), {{kLeft * 2, kUp * 2}, {10, 5}}));

    // The single free point replaces both corners, so after the next call the route is (-6, 4),
    // (0, 4), (0, 10), with two segments. Of two, the first counts as the middle one, hence (-3,
    // 4). The symbol numbered 3 falls back to the last segment there is and stands at its start,
    // (0, 4).
    DescriptionOf(hook.route)->UpdateFreePoints({{0, 4}});
    hook.route->SetExtremityAPosition(-6, 4);
    EXPECT_TRUE(
        Near({Drawn(start).GetOrigin(), Drawn(middle).GetOrigin(), Drawn(end).GetOrigin(), Drawn(numbered).GetOrigin()},
             Points{{-6, 4}, {-3, 4}, {0, 10}, {0, 4}}));
}

// The coordinate converter multiplies the position by the view scale, and takes the turn and scale as they are drawn.
TEST(SymbolOnRoute, GivesItsDrawnPlacementAsAPositionWithoutTheViewScale)
{
    const Hook hook{{.scale = 2}};
    // The middle of the upward segment is (10, 5); the offset of 2 makes it (10, 7), which the
    // view draws at (20, 14).
    const ZemIOrvSymbolOnRoute_var symbol = hook.Put(MiddleSegment, Middle, 2);
    ZemIOrvSymbol_var(symbol)->SetScale(3);
    ASSERT_TRUE(Near(Drawn(symbol), {{kUp * 3, kLeft * 3}, {20, 14}}));
    const ZemITamPosition2D_var position = symbol;

    EXPECT_TRUE(Near(position->GetMatrix(), {{kUp * 3, kLeft * 3}, {10, 7}}));
    double x = 0, y = 0, angle = 0, scale = 0;
    EXPECT_EQ(position->GetPosition(x, y), S_OK);
    EXPECT_TRUE(Near(Point(x, y), {10, 7}));
    EXPECT_EQ(position->GetAngle(angle), S_OK);
    // This interface gives the angle in radians, whereas SetAngle of the symbol takes degrees.
    EXPECT_NEAR(angle, ZemPIBY2, kNear);
    EXPECT_EQ(position->GetScale(scale), S_OK);
    EXPECT_NEAR(scale, 3, kNear);
    EXPECT_FALSE(position->IsRelativeToParent());
}

// A plain turn to a downward direction would leave the second axis pointing right. It points left
// instead, as on an upward segment, so the symbol faces the same side whichever way a vertical
// route runs.
TEST(SymbolOnRoute, IsMirroredOnADownwardSegment)
{
    Sheet sheet;
    const ZemIOrvSymbolOnRouteFactory_var route = DrawRoute(sheet, {{0, 8}, {0, 0}});
    EXPECT_TRUE(Near(Drawn(route->CreateSymbolOnRoute(0, 0, FirstSegment, Middle, 0)), {{kDown, kLeft}, {0, 4}}));
}

TEST(SymbolOnRoute, AnnouncesAndRemembersItsOwnTurnMirrorAndScale)
{
    const Hook hook;
    const ZemIOrvSymbol_var symbol = hook.Put(FirstSegment, Start);
    // Opened only after the symbol exists, so that the events of its creation cannot pass for
    // those of the edits.
    EventLog events{hook.sheet.root, symbol};
    const auto isAnnounced = [&](HRESULT result) { return result == S_OK && events.TakeAny(); };
    EXPECT_TRUE(isAnnounced(symbol->SetAngle(-90)));
    EXPECT_TRUE(isAnnounced(symbol->Flip()));
    EXPECT_TRUE(isAnnounced(symbol->SetScale(3)));

    double angle = 0, scale = 0;
    bool isFlipped = false;
    symbol->GetAngle(angle);
    symbol->GetScale(scale);
    symbol->GetFlip(isFlipped);
    EXPECT_NEAR(angle, -90, 1e-9);
    EXPECT_NEAR(scale, 3, 1e-9);
    EXPECT_TRUE(isFlipped);
}

TEST(SymbolOnRoute, OnlyANumberedOneHasASegmentNumber)
{
    const Hook hook;
    const ZemIOrvSymbolOnRouteAccess_var symbol = hook.Put(FirstSegment, Start);
    // The symbol keeps its mode here, so a number has no use and the answer is S_FALSE rather than
    // an error.
    EXPECT_EQ(symbol->SetSegmentID(2), S_FALSE);
    EXPECT_EQ(symbol->SetPositionMode(NumberedSegment, 0), E_FAIL);
    // Refused although 3 is the number of the last segment: a mode that finds its own segment
    // accepts no number but 0. The origin checked next shows that neither refused call moved the
    // symbol.
    EXPECT_EQ(symbol->SetPositionMode(LastSegment, 3), E_FAIL);
    EXPECT_TRUE(Near(Drawn(symbol).GetOrigin(), {0, 0}));
    EXPECT_EQ(symbol->SetPositionMode(NumberedSegment, 2), S_OK);
    EXPECT_TRUE(Near(Drawn(symbol).GetOrigin(), {10, 0}));
}

TEST(SymbolOnRoute, RefusesWhatOnlyASymbolInAViewCanDo)
{
    Hook hook;
    const ZemIOrvSymbol_var symbol = hook.Put(FirstSegment, Start);
    EXPECT_EQ(symbol->SetWidth(5), E_NOTIMPL);
    EXPECT_TRUE(symbol->GetPorts().IsEmpty());
    EXPECT_EQ(hook.sheet.reports.Take(), Reports::List(2, ": Not in Symbol on route"));
    // The same method works through the access interface; through this one it is not implemented,
    // so the choice of interface matters.
    EXPECT_EQ(ZemIOrvSymbolOnRoute_var(symbol)->SetPositionMode(LastSegment, 0), E_NOTIMPL);
    EXPECT_EQ(hook.sheet.reports.Take(), Reports::List{": Not implemented, need to be discuss with"}) << "cut at 40";
}

TEST(SymbolOnRoute, AnEditThatCannotBeMadeFailsAndChangesNothing)
{
    Hook hook;
    // Four starting states: a symbol that is sound and gets bad numbers, one whose segment number
    // is taken away below, one that was never put on a route, and one that is deleted while its
    // handle is still held.
    const ZemIOrvSymbolOnRouteAccess_var sound = hook.Put(FirstSegment, Free),
                                         withoutSegment = hook.Put(NumberedSegment, Start, 0, 1),
                                         withoutRoute = hook.sheet.NewFeature("OrvSymbolOnRoute"),
                                         deleted = hook.Put(FirstSegment, Start);
    withoutSegment->SetSegmentID(0);
    ZemISpecObject_var(deleted)->Delete();
    // Taken after the setup edits, so that the final comparison covers the failing calls alone.
    const std::string before = hook.sheet.Dump();

    ZemOrvRouteSegment segment;
    Matrix matrix;
    // The list is built before the loop starts, so all ten calls have run before the first result
    // is checked. A call that changed the document would therefore show in the dump, not in the
    // results of a single step.
    for (const HRESULT result :
         {sound->SetOffsetCollinear(INFINITY), sound->SetPosition({NAN, 0}), ZemIOrvSymbol_var(sound)->SetScale(NAN),
          withoutSegment->SetOffsetCollinear(1), withoutSegment->ComputePosition(matrix),
          withoutRoute->RetrieveSegment(segment), withoutRoute->ComputePosition(matrix),
          deleted->SetPositionMode(NumberedSegment, 2), deleted->SetVersion(), ZemIOrvSymbol_var(deleted)->SetScale(2)})
        EXPECT_EQ(result, E_UNEXPECTED);
    EXPECT_TRUE(hook.sheet.reports.TakeAny());
    EXPECT_EQ(hook.sheet.Dump(), before);
}

TEST(SymbolOnRoute, LiesOnTheCurveOfASmoothedRoute)
{
    Sheet sheet;
    const ZemIOrvSymbolOnRouteFactory_var route = DrawRoute(sheet, {{0, 0}, {8, 0}, {8, 8}});
    // Created while the route is still angular, at the corner (8, 0), so the symbol has to follow
    // the later change to a curve. A quadratic curve over the three points passes (6, 2) at its
    // half, heading up at 45 degrees, which is the placement expected below.
    const ZemIOrvSymbolOnRoute_var atCorner = route->CreateSymbolOnRoute(0, 0, FirstSegment, End, 0);
    DescriptionOf(route)->SetVisuRepresentation(OrvVisuRepresentation::Bezier);
    EXPECT_TRUE(Near(Drawn(atCorner), {ZemMath2x2Matrix::Rotation(ZemPIBY4), {6, 2}}, 1e-2));
}

TEST(SymbolOnRoute, AFreeOneStepsToANeighbouringSegmentOnly)
{
    const Hook hook{{.scale = 2}};
    const ZemIOrvSymbolOnRoute_var symbol = hook.Put(NumberedSegment, Free, 0, 1);
    // The moves act on one symbol in turn, so each starts from the segment where the one before
    // left it. (4, 3) drops onto segment 1 at (4, 0). (12, 14) lies past the end of segment 2 as
    // well, so the symbol stays on segment 1 and stops at its end, (10, 0). (12, 6) lies beside
    // segment 2 and moves it there, to (10, 6). Only from there does (7, 11) take it on to segment
    // 3.
    const struct {
        Point wanted;
        int segment;
        Point drawn;
    } moves[] = {{{4, 3}, 1, {8, 0}}, {{12, 14}, 1, {20, 0}}, {{12, 6}, 2, {20, 12}}, {{7, 11}, 3, {14, 20}}};
    for (auto [wanted, segment, drawn] : moves) {
        EXPECT_EQ(symbol->SetPosition(wanted), S_OK);
        EXPECT_EQ(symbol->GetSegmentID(), segment);
        EXPECT_TRUE(Near(Drawn(symbol).GetOrigin(), drawn));
    }
    // A symbol with a fixed anchor cannot be dragged; S_FALSE says that nothing was done.
    EXPECT_EQ(ZemIOrvSymbol_var(hook.Put(FirstSegment, Middle))->SetPosition({1, 0}), S_FALSE);
}

TEST(SymbolOnRoute, MovesOnceWithARouteThatMovesWhole)
{
    const Hook hook{{.scale = 2, .version = 1}, OrvVisuMode::Automatic};
    const ZemIOrvSymbolOnRoute_var free = hook.Put(FirstSegment, Free, 2), anchored = hook.Put(FirstSegment, Middle);
    ZemOrvMoveOperator move;
    move.SetMoveTransformation(Matrix{{3, 1}});
    // The route is given twice in each of two selections, yet must be moved once. The free symbol
    // goes from (2, 0) by (3, 1) to (5, 1), drawn at (10, 2); a repeated move would carry it
    // further.
    for (int selection = 0; selection < 2; ++selection)
        ASSERT_EQ(move.SetElementsToMove({hook.route, hook.route}), S_OK);
    ASSERT_EQ(move.Move(), S_OK);
    EXPECT_TRUE(Near({Drawn(free).GetOrigin(), Drawn(anchored).GetOrigin()}, Points{{10, 2}, {16, 2}}));
}

TEST(SymbolOnRoute, MovesWithARouteWhoseOtherEndALinkCarriesAlong)
{
    // The route runs straight from A to B, which follows C, joined to it port to port.
    Sheet sheet{{.version = 1}};
    const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {100, 0}}, c{sheet, {120, 0}};
    ASSERT_EQ(b.right->Connect(c.left), S_OK);
    const ZemIOrvRouteAccess_var route = AddRoute(sheet, a.right, b.left);
    DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
    const ZemIOrvSymbolOnRoute_var free =
        ZemIOrvSymbolOnRouteFactory_var(route)->CreateSymbolOnRoute(30, 0, FirstSegment, Free, 0);
    const Matrix before = Drawn(free);

    ZemOrvMoveOperator move;
    move.SetMoveTransformation(Matrix{{7, 30}});
    // B is left out of the selection on purpose: it moves only through its connection to C. The
    // route's far end thus arrives by the link, and the symbol must still make exactly the same
    // move as the selected ends.
    ASSERT_EQ(move.SetElementsToMove({a.symbol, c.symbol, route}), S_OK);
    ASSERT_EQ(move.Move(), S_OK);
    EXPECT_TRUE(Near(Drawn(free), Matrix{{7, 30}} * before));
}

TEST(SymbolOnRoute, StaysFiniteOnASegmentWithoutLength)
{
    Sheet sheet;
    // The second of the three segments starts and ends at (5, 0), so it has no direction to turn
    // with. The offset of 3 is cut to nothing and the symbol is drawn there unturned.
    const ZemIOrvSymbolOnRouteFactory_var route = DrawRoute(sheet, {{0, 0}, {5, 0}, {5, 0}, {9, 0}});
    for (const OrvSegmentAnchor anchor : {Middle, Free})
        EXPECT_TRUE(Near(Drawn(route->CreateSymbolOnRoute(3, 0, MiddleSegment, anchor, 0)), Matrix{{5, 0}}));
}

TEST(SymbolOnRoute, OlderDataTakesItsAnchorFromItsModeOrIsRefused)
{
    Hook hook;
    const ZemIOrvSymbolOnRoute_var last = hook.Put(LastSegment, Start),
                                   numbered = hook.Put(NumberedSegment, Start, 0, 2);
    // Removes the stored anchor from both symbols. The last one was put at the start of its
    // segment, (10, 10), so being drawn at (0, 10) shows that the anchor now comes from its mode.
    for (const auto& symbol : {last, numbered}) Stored(symbol, "positionOnSegment").Unset();
    EXPECT_TRUE(Near(Drawn(last).GetOrigin(), {0, 10}));
    // An edit also writes the derived anchor into the document, so the symbol no longer depends on
    // its mode for it.
    EXPECT_EQ(last->SetOffsetCollinear(-2), S_OK);
    EXPECT_EQ(Stored(last, "positionOnSegment").GetInteger(), 3);

    const std::string before = hook.sheet.Dump();
    // A numbered segment implies no anchor, so the edit is refused and leaves the data as it was.
    EXPECT_EQ(numbered->SetOffsetCollinear(1), E_UNEXPECTED);
    EXPECT_TRUE(hook.sheet.reports.TakeAny());
    EXPECT_EQ(hook.sheet.Dump(), before);
}

TEST(SymbolOnRoute, AnUnknownAnchorOrModeIsReported)
{
    Hook hook;
    const ZemIOrvSymbolOnRouteAccess_var unanchored = hook.Put(LastSegment, Start),
                                         unplaced = hook.Put(FirstSegment, Start);
    // Both setters accept values outside their enumerations; the trouble shows only when the
    // placement is computed. Creation is stricter and refuses such a mode at once.
    EXPECT_EQ(unanchored->SetPositionOnSegment(OrvSegmentAnchor{7}), S_OK);
    EXPECT_EQ(unplaced->SetPositionMode(OrvPositionMode{5}, 0), S_OK);

    // Without an anchor the symbol still turns with its segment, but stands at the origin.
    EXPECT_TRUE(Near(Drawn(unanchored), {{kLeft, kUp}, {0, 0}}));
    EXPECT_EQ(hook.sheet.reports.Take(), Reports::List{": Unknown segment mode"});

    ZemOrvRouteSegment segment;
    Matrix matrix;
    EXPECT_EQ(unplaced->RetrieveSegment(segment), E_FAIL);
    EXPECT_EQ(unplaced->ComputePosition(matrix), E_UNEXPECTED);
    EXPECT_EQ(hook.sheet.reports.Take(), (Reports::List{": Impossible to retrieve the segment ID",
                                                        ": Impossible to retrieve the segment ID", kFalseCondition}));
}

TEST(SymbolOnRoute, AnInvalidPlaceCreatesNothing)
{
    Hook hook;
    const std::string before = hook.sheet.Dump();
    // Numbers 0 and 4 fall outside the route's three segments, the last segment is given a number
    // it must not have, the mode is unknown, and the offset is not a number. Each attempt leaves
    // one report.
    for (const auto& created :
         {hook.Put(NumberedSegment, Start, 0, 0), hook.Put(NumberedSegment, Start, 0, 4),
          hook.Put(LastSegment, Start, 0, 3), hook.Put(OrvPositionMode{5}, Start), hook.Put(FirstSegment, Start, NAN)})
        EXPECT_FALSE(created);
    EXPECT_EQ(hook.sheet.reports.Take(), Reports::List(5, kFalseCondition));
    EXPECT_EQ(hook.sheet.Dump(), before);
}

// A symbol on a route copies the look of what it is made from, which a deleted symbol, a route, a port's point or the
// view root do not have: one was left listed on the route without a look.
TEST(SymbolOnRoute, NoneIsCreatedFromWhatHasNoLookToCopy)
{
    Hook hook;
    const TwoPortSymbol gone{hook.sheet, {50, 50}};
    ZemISpecObject_var(gone.symbol)->Delete();
    const TwoPortSymbol kept{hook.sheet, {80, 50}};
    const std::string before = hook.sheet.Dump();
    const ZemIOrvSymbolOnRouteFactory_var factory = hook.route;

    // The deleted symbol is still reachable through its handle, so the factory itself has to
    // notice that there is no look to copy.
    for (const ZemBaseUnknown_var& source : {ZemBaseUnknown_var(gone.symbol), ZemBaseUnknown_var(hook.route),
                                             ZemBaseUnknown_var(MainPointOf(kept.left)), hook.sheet.root}) {
        SCOPED_TRACE(testing::Message() << source);
        EXPECT_FALSE(factory->CreateSymbolOnRouteFromSymbol(source, 0, 0, FirstSegment, Start, 0));
        EXPECT_TRUE(hook.sheet.reports.TakeAny());
        EXPECT_EQ(hook.sheet.Dump(), before);
    }
}

TEST(SymbolOnRoute, AnOffsetThatTheViewWouldTakeBeyondTheLargestNumberCreatesNothing)
{
    // Finite as it is given, but not once the view's scale of 2 multiplies it.
    constexpr double kLargest = std::numeric_limits<double>::max();
    Hook hook{{.scale = 2}};
    const std::string before = hook.sheet.Dump();
    // An offset that is merely too long is cut to the segment, but one that becomes infinite in
    // the view is refused before anything is created.
    EXPECT_FALSE(hook.Put(FirstSegment, Start, kLargest));
    EXPECT_FALSE(hook.Put(LastSegment, End, -kLargest));
    EXPECT_EQ(hook.sheet.reports.Take(), Reports::List(2, kFalseCondition));
    EXPECT_EQ(hook.sheet.Dump(), before);
}

TEST(SymbolOnRoute, StandsInTheMiddleOfASegmentBeyondHalfTheLargestNumber)
{
    // Adding the two equal x values before halving would give 1.2 times the largest number, which
    // is infinite. The middle has to be found without that sum.
    constexpr double kFar = 0.6 * std::numeric_limits<double>::max();
    Sheet sheet;
    const ZemIOrvSymbolOnRouteFactory_var route = DrawRoute(sheet, {{kFar, 0}, {kFar, 30}});
    const ZemIOrvSymbolOnRouteAccess_var symbol = route->CreateSymbolOnRoute(0, 0, FirstSegment, Middle, 0);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(Drawn(symbol).GetOrigin(), Point(kFar, 15));
}

TEST(SymbolOnRoute, KeepsToASegmentWhoseSquaredLengthOverflows)
{
    // The square, 1e400, exceeds what a double holds, so a length taken from a plain sum of
    // squares would be infinite. The cases check that offsets are still cut to the range from 0 to
    // 1e200.
    constexpr double kLong = 1e200;
    Sheet sheet;
    const ZemIOrvSymbolOnRouteFactory_var route = DrawRoute(sheet, {{0, 0}, {kLong, 0}});
    const struct {
        double offset;
        Point drawnAt;
    } cases[] = {{kLong / 4, {kLong / 4, 0}}, {2 * kLong, {kLong, 0}}, {-kLong, {0, 0}}};
    for (const auto& [offset, drawnAt] : cases) {
        const ZemIOrvSymbolOnRoute_var symbol = route->CreateSymbolOnRoute(offset, 0, FirstSegment, Start, 0);
        ASSERT_TRUE(symbol) << offset;
        EXPECT_EQ(Drawn(symbol).GetOrigin(), drawnAt) << offset;
        EXPECT_EQ(symbol->GetOffsetCollinear(), drawnAt.x) << offset;
    }
}

TEST(SymbolOnRoute, NoneIsCreatedOnARouteWithoutSegments)
{
    Hook hook;
    // An unknown display mode leaves the route with no segments, so even the first one cannot be
    // found.
    DescriptionOf(hook.route)->SetVisuMode(OrvVisuMode{5});
    const std::string before = hook.sheet.Dump();
    EXPECT_FALSE(hook.Put(FirstSegment, Start));
    EXPECT_EQ(hook.sheet.reports.Take(), Reports::List{kFalseCondition});
    EXPECT_EQ(hook.sheet.Dump(), before);
}

TEST(SymbolOnRoute, AStrangerInTheListEndsTheSearchForOneAndIsSkippedInThatForAll)
{
    Hook hook;
    const ZemIOrvSymbol_var first = hook.Put(FirstSegment, Start), last = hook.Put(LastSegment, End);
    // Inserted between the two symbols. The search for one finds the first before reaching the
    // stranger and reports nothing; the search for the last stops at it and returns null. The
    // search by mode passes over it and still finds the last, which makes two reports in all.
    Stored(hook.route, "symbolsList").InsertLink(hook.sheet.NewFeature("OrvGapManager"), 2);
    EXPECT_EQ(ZemIOrvRoute_var(hook.route)->GetSymbolOnRoute(FirstSegment), first);
    EXPECT_FALSE(hook.route->GetSymbolOnRoute(LastSegment));
    EXPECT_EQ(hook.route->GetSymbolsOnRouteByMode(LastSegment), Objects{last});
    EXPECT_EQ(hook.sheet.reports.Take(), Reports::List(2, kNullHandle));
}

TEST(SymbolOnRoute, IsFoundByItsRouteAndHasItsOwnCopyOfTheShapes)
{
    const Hook hook;
    const ZemIOrvSymbol_var box = ZemHost::CreateBoxReference(hook.sheet.document, 2, 2);
    const ZemIOrvSymbol_var copy = ZemIOrvSymbolOnRouteFactory_var(hook.route)
                                       ->CreateSymbolOnRouteFromSymbol(box, 0, 0, NumberedSegment, Middle, 3);
    // GetGeometries appends to the list, so one shape from each symbol gives two entries, and
    // these must be different objects.
    Objects shapes;
    box->GetGeometries(shapes);
    copy->GetGeometries(shapes);
    EXPECT_TRUE(shapes.Size() == 2 && shapes[1] != shapes[2]);

    const ZemIOrvSymbol_var first = hook.Put(FirstSegment, Start), second = hook.Put(NumberedSegment, End, 0, 2),
                            third = hook.Put(NumberedSegment, Start, 0, 3);
    EXPECT_EQ(hook.route->GetSymbolOnRoute(FirstSegment), first);
    EXPECT_EQ(hook.route->GetSymbolsOnRouteByMode(NumberedSegment), (Objects{copy, second, third}));
    EXPECT_EQ(hook.route->GetSymbolsOnSegment(3), (Objects{copy, third}));
    EXPECT_EQ(ZemIOrvRoute_var(hook.route)->GetSymbolsOnSegment(2), (Objects{second})) << "through the route's facade";
    // Only numbered symbols count: segment 1 is missing although the first symbol stands on it.
    // Segment 3 appears once for its two symbols, and the numbers ascend although the copy on 3
    // was created first.
    EXPECT_EQ(hook.route->GetSegmentsWithSymbols(), (ZemRawColldouble{2, 3}));

    // Starts with an entry to show that GetSymbols adds to the list instead of replacing it.
    Objects contained{box};
    EXPECT_EQ(ZemIOrvSymbolContainer_var(hook.route)->GetSymbols(contained), S_OK);
    EXPECT_EQ(contained, (Objects{box, copy, first, second, third}));
}

// A document may hold what the library never writes: here the symbol at the start of a route stands among the shapes
// of a symbol that the route carries, so that each place would need the other.
TEST(SymbolOnRoute, ThatItsOwnRouteStartsInIsReportedAndNotComputedWithinItself)
{
    Sheet sheet;
    const TwoPortSymbol from{sheet, {0, 0}}, to{sheet, {60, 20}};
    const ZemIOrvRoute_var route = AddRoute(sheet, from.right, to.left);
    const ZemIOrvSymbol_var box = ZemHost::CreateBoxReference(sheet.document, 2, 2);
    const ZemIOrvSymbolOnRouteAccess_var carried =
        ZemIOrvSymbolOnRouteFactory_var(route)->CreateSymbolOnRouteFromSymbol(box, 0, 0, MiddleSegment, Middle, 0);
    const ZemISpecObject_var look = Stored(carried, "compRepresentation").GetLink();
    // Closes the circle: the route starts at a port of this symbol, which now lies within the look
    // of the symbol that the route carries.
    ASSERT_EQ(Stored(look, "geometries").SetLink(from.symbol, 0), S_OK);

    Matrix matrix;
    EXPECT_EQ(carried->ComputePosition(matrix), S_OK);
    EXPECT_TRUE(IsFinite(matrix.GetOrigin()));
    const Reports::List reports = sheet.reports.Take();
    EXPECT_TRUE(!reports.empty() && std::ranges::count(reports, kFalseCondition) == std::ssize(reports));
    for (const Point& point : PointsOf(route)) EXPECT_TRUE(IsFinite(point));
    // Drawing walks through the same circle by another path, so it too has to come to an end and
    // report.
    ZemHost::Drawing{sheet.view}.GetRep();
    EXPECT_TRUE(sheet.reports.TakeAny());
}
