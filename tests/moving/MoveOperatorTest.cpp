/*
 * Moves symbols, ports and routes on small sheets and checks where they, the symbols linked to
 * them and the routes between them end up. A move goes either through the operator, which takes a
 * transformation, then a selection, then Move, or through a feature's own SetPosition, SetAngle or
 * Flip. Selecting loads the document and Move works from what was loaded, so a document changed in
 * between is refused. Results are compared as placements, as points in the view, or as a dump of
 * the whole sheet where nothing may change; Step and Undo show what a move records.
 */
#include "ZemHostDelete.h"
#include "ZemIOrvConnectionPointFactory.h"
#include "ZemIOrvStackingManager.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvRoutingServices.h"
#include "support/EventLog.h"
#include "support/Groups.h"
#include "support/Ports.h"
#include "support/Routes.h"

namespace {

using Move = ZemMathTransformation2D;

constexpr int kOldVersion = 1;

// Uses a new operator for one move. A selection that fails is returned as it is and Move is not
// called, so a caller sees one result for both stages.
HRESULT Apply(const Move& transformation, const Objects& elements)
{
    ZemOrvMoveOperator move;
    move.SetMoveTransformation(transformation);
    const HRESULT loaded = move.SetElementsToMove(elements);
    return FAILED(loaded) ? loaded : move.Move();
}

/// Two symbols 100 apart whose facing ports are joined by a straight automatic route.
struct RoutedPair {
    // Options given here replace the default as a whole: a test that wants scale 2 on the old
    // version has to name the version again.
    explicit RoutedPair(const SheetOptions& options = {.version = kOldVersion}) : sheet{options}
    {
        DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
    }

    void ExpectRouteJoinsThePorts() const
    {
        // Both sides are in view coordinates, so the comparison also holds for scaled views and
        // for symbols in turned groups.
        const Points points = PointsOf(route);
        EXPECT_TRUE(IsAxisParallel(points));
        EXPECT_TRUE(Near({points.First(), points.Last()}, Points{InView(first.right), InView(second.left)}));
    }

    /// The direction in which the route leaves the second symbol.
    Vector LastLeg() const
    {
        const Points points = PointsOf(route);
        // Points are numbered from one, so Size() - 1 is the last but one. For a route from (10,
        // 0) to (90, 0) this gives (10 - 90, 0), normalized to (-1, 0), which is left. The route
        // needs two points at least, and the last two must differ.
        return (points[points.Size() - 1] - points.Last()).Normalized();
    }

    // Members are built in this order, and the route needs it: its two ports must exist when it is
    // added. The ports lie 10 to either side of a symbol's origin, so the straight route runs from
    // (10, 0) to (90, 0) at scale 1.
    Sheet sheet;
    TwoPortSymbol first{sheet, {0, 0}};
    TwoPortSymbol second{sheet, {100, 0}};
    ZemIOrvRoute_var route = AddRoute(sheet, first.right, second.left);
};

} // namespace

TEST(MoveOperator, LandsASymbolWhereAskedAndReroutes)
{
    // The two views come once without and once with a turned group, so that a mistake in either
    // the view's or the group's transformation shows by itself.
    const struct {
        SheetOptions options;
        bool isInTurnedGroup;
    } cases[] = {{{.version = kOldVersion}, false},
                 {{.scale = 2, .version = kOldVersion, .position = {100, 50}}, false},
                 {{.version = kOldVersion}, true},
                 {{.scale = 2, .version = kOldVersion, .position = {100, 50}}, true}};
    for (const auto& [options, isInTurnedGroup] : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << options.scale << ", in group " << isInTurnedGroup);
        RoutedPair pair{options};
        if (isInTurnedGroup) {
            ASSERT_EQ(Group(pair.sheet, {pair.second.symbol})->SetAngle(ZemPIBY2), S_OK);
        }
        ASSERT_EQ(pair.second->SetPosition({30, 40}), S_OK);
        // The placement is the symbol's own, so it reads (30, 40) in all four cases. The scale,
        // the view and the group's turn come in with the next check, which goes through InView.
        EXPECT_TRUE(Near(PlacementOf(pair.second.symbol), Move{{30, 40}}));
        pair.ExpectRouteJoinsThePorts();
    }
}

TEST(MoveOperator, TakesTheEndsOfARouteThroughTheirGroups)
{
    // Both ports lie at (-10, 0) in their own groups; the route leaves the second one upwards, by a further point.
    RoutedPair pair;
    const ZemIOrvConnectionPointFactory_var port = pair.second.left;
    // Both ends still hold the ports that RoutedPair gave them, and are freed before they are
    // joined to the left ports.
    for (const auto& end : {pair.route->GetExtremityA(), pair.route->GetExtremityB()}) end->DisconnectAll();
    ASSERT_EQ(pair.route->ConnectExtremityA(pair.first.left), S_OK);
    ASSERT_EQ(ZemIOrvPortAccess_var(pair.route->GetExtremityB())->Connect(port->CreateConnectionPoint(kUp, {})), S_OK);
    const ZemIOrvGroup_var first = Group(pair.sheet, {pair.first.symbol}),
                           second = Group(pair.sheet, {pair.second.symbol});

    ASSERT_EQ(second->SetAngle(ZemPIBY2), S_OK);
    ASSERT_EQ(first->SetPosition({0, -50}), S_OK);
    const Points points = PointsOf(pair.route);
    // The first port goes from (-10, 0) by (0, -50) to (-10, -50). The second group stands at
    // (100, 0), and its quarter turn takes (-10, 0) to (0, -10), hence (100, -10).
    EXPECT_TRUE(Near({points.First(), points.Last()}, Points{{-10, -50}, {100, -10}}));
    EXPECT_TRUE(IsAxisParallel(points));
    // The direction stored as up turns with the group: a quarter turn takes (0, 1) to (-1, 0).
    EXPECT_TRUE(Near(pair.LastLeg(), kLeft));
}

TEST(MoveOperator, TurnsTheStoredDirectionsOfAutomaticRoutesWithTheirSymbol)
{
    RoutedPair pair;
    // This one keeps the mode that AddRoute gives it, while the route of the pair is automatic.
    // That is the one difference that decides whose direction turns.
    const ZemIOrvRoute_var byHand = AddRoute(pair.sheet, pair.first.left, pair.second.right);
    for (const ZemIOrvRoute_var& route : {pair.route, byHand}) route->GetExtremityB()->SetOrientationInView(kLeft);

    // A symbol takes its angle in degrees, whereas the groups in the tests above take theirs in
    // radians. Turned by 90, left (-1, 0) becomes down (0, -1).
    ASSERT_EQ(pair.second->SetAngle(90), S_OK);
    Vector turned, kept;
    ZemIOrvPortAccess_var(pair.route->GetExtremityB())->GetOrientation(turned);
    ZemIOrvPortAccess_var(byHand->GetExtremityB())->GetOrientation(kept);
    EXPECT_TRUE(Near(turned, kDown));
    EXPECT_EQ(kept, kLeft);
    EXPECT_TRUE(Near(pair.LastLeg(), kDown));
}

TEST(MoveOperator, ARouteThatTurnsBackOnItselfFailsNoMove)
{
    // The symbols come to overlap.
    RoutedPair pair;
    ASSERT_EQ(pair.second->SetPosition({100, 40}), S_OK);
    // The left port lands at (5, 1), behind the first symbol's right port at (10, 0), so a path
    // that leaves to the right and arrives from the left has to double back.
    EXPECT_EQ(pair.second->SetPosition({15, 1}), S_OK);
    pair.ExpectRouteJoinsThePorts();
}

TEST(MoveOperator, StoresTheNewPathAsOneUndoStep)
{
    RoutedPair pair{{.scale = 2, .version = kOldVersion}};
    pair.sheet.Step([&] { pair.second->SetPosition({100, 20}); });
    // At scale 2 the symbol's position doubles, from (100, 20) to (200, 40), but the port's
    // distance of 10 from the origin does not, so the route ends at (190, 40). Its upright stretch
    // stands halfway between 10 and 190.
    EXPECT_TRUE(Near(PointsOf(pair.route), {{10, 0}, {100, 0}, {100, 40}, {190, 40}}));
    pair.sheet.Undo();
    EXPECT_TRUE(Near(PointsOf(pair.route), {{10, 0}, {190, 0}}));
}

TEST(MoveOperator, CarriesAChainOfLinkedSymbols)
{
    const Point near{7, -30}, far{50, 50};
    const std::function<HRESULT(ZemIOrvSymbol&)> edits[] = {
        [&](ZemIOrvSymbol& a) { return a.SetPosition(near); },
        [](ZemIOrvSymbol& a) { return a.SetAngle(90); },
        [](ZemIOrvSymbol& a) { return a.Flip(); },
        [](ZemIOrvSymbol& a) { return a.SetAngle(-90); },
        [&](ZemIOrvSymbol& a) { return a.SetPosition(far); },
    };
    Sheet sheet{{.version = kOldVersion}};
    const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {50, 30}}, c{sheet, {-40, 70}};
    ASSERT_EQ(a.right->Connect(b.left), S_OK);
    ASSERT_EQ(b.right->Connect(c.left), S_OK);
    // The edits build on each other: each starts from the placement that the one before left, so
    // turns and flips add to earlier moves.
    for (const auto& edit : edits) {
        ASSERT_EQ(edit(*a.symbol), S_OK);
        // The offset is 10 to the right port of A and 10 more from the left port of B to its
        // origin. Multiplied on the right, it is measured along A's own axes and so holds after a
        // turn or a flip; C is a further 20 along.
        EXPECT_TRUE(Near(PlacementOf(b.symbol), PlacementOf(a.symbol) * Move{{20, 0}}));
        EXPECT_TRUE(Near(PlacementOf(c.symbol), PlacementOf(a.symbol) * Move{{40, 0}}));
    }
    // A ends at (50, 50) with its axis pointing down. The right port of C lies 40 + 10 along that
    // axis, at (50, 50 - 50).
    EXPECT_TRUE(Near(InView(c.right), {50, 0}));
}

TEST(MoveOperator, TellsTheSymbolsLinkedToWhatMovedOnceEach)
{
    // B and C follow A, whether A moves or only its right port; A itself is told nothing more than its own change.
    for (const bool isPortMoved : {false, true}) {
        SCOPED_TRACE(testing::Message() << "port moved " << isPortMoved);
        Sheet sheet{{.version = kOldVersion}};
        const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {20, 0}}, c{sheet, {40, 0}};
        ASSERT_EQ(a.right->Connect(b.left), S_OK);
        ASSERT_EQ(b.right->Connect(c.left), S_OK);
        // The logs start after the links are made, so what connecting the symbols sends is not
        // counted.
        EventLog onA{a.symbol, a.symbol}, onB{b.symbol, b.symbol}, onC{c.symbol, c.symbol};

        const ZemBaseUnknown_var moved = isPortMoved ? ZemBaseUnknown_var{a.right} : ZemBaseUnknown_var{a.symbol};
        ASSERT_EQ(Apply(Move{{0, 10}}, {moved}), S_OK);
        EXPECT_EQ(std::ranges::count(onA.Take(), "ZemModify"), 0);
        for (EventLog* linked : {&onB, &onC}) EXPECT_EQ(std::ranges::count(linked->Take(), "ZemModify"), 1);
    }
}

TEST(MoveOperator, TranslatesALinkedPortWithoutTurningIt)
{
    Sheet sheet{{.version = kOldVersion}};
    const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {-20, 0}};
    ASSERT_EQ(a.left->Connect(b.right), S_OK);

    ASSERT_EQ(Apply(Move{{0, 3}}, {a.left}), S_OK);
    Move placement;
    ZemIOrvPortAccess_var(a.left)->GetTransformation(placement);
    // The whole transformation is compared, not just the position, so a turn of the port would
    // show. The position goes from (-10, 0) by (0, 3) to (-10, 3).
    EXPECT_TRUE(Near(placement, Move{{-10, 3}}));
    EXPECT_TRUE(Near(InView(b.right), InView(a.left)));
}

TEST(MoveOperator, MovesAFreeRouteWholeOrByOneEnd)
{
    Sheet sheet{{.scale = 2, .version = kOldVersion}};
    const ZemIOrvRoute_var route = DrawRoute(sheet, {{10, 0}, {20, 0}, {20, 30}, {50, 30}}, OrvVisuMode::Automatic);
    ASSERT_EQ(Apply(Move{{5, 1}}, {route}), S_OK);
    // The shift is applied before the scale: (10 + 5, 0 + 1) times 2 is (30, 2), and the last
    // point, (50 + 5, 30 + 1), becomes (110, 62).
    EXPECT_TRUE(Near(PointsOf(route), {{30, 2}, {50, 2}, {50, 62}, {110, 62}}));

    ASSERT_EQ(Apply(Move{{1, 0}}, {route->GetExtremityA()}), S_OK);
    // One end moves by the shift as given, without the scale: 30 + 1, not 30 + 2.
    EXPECT_TRUE(Near(PointsOf(route).First(), {31, 2}));
}

TEST(MoveOperator, RefreshesTheRoutesThatItDoesNotCompute)
{
    RoutedPair touching;
    // The left port of the second symbol lands at (10, 0), right on the port at the other end.
    // Reading the points here makes the route be drawn while it has no length, and the next move
    // must bring it back from that.
    touching.second->SetPosition({20, 0});
    PointsOf(touching.route);
    touching.second->SetPosition({60, 0});
    touching.ExpectRouteJoinsThePorts();

    DescriptionOf(touching.route)->SetVisuMode(OrvVisuMode::WayPoints);
    touching.second->SetPosition({90, 50});
    touching.ExpectRouteJoinsThePorts();
}

TEST(MoveOperator, RebuildsAnAutomaticRouteWhoseEndsCoincidedAsIfItWereBuiltWhereTheMoveLeavesThem)
{
    // The manager cannot compute a route between ports at one spot, which must still take the path that the route
    // builder gives it once they are apart, and stay as it was while they are not.
    const struct {
        // The first two cases part the ends, by moving one symbol each. The third moves both by
        // the same amount, so the ends still coincide afterwards, at another place.
        Vector shiftOfFirst, shiftOfSecond;
    } moves[] = {{{0, 20}, {}}, {{}, {0, -20}}, {{30, 20}, {30, 20}}};
    for (const SheetOptions& options : {SheetOptions{}, SheetOptions{.scale = 2, .position = {30, 40}}})
        for (const auto& [shiftOfFirst, shiftOfSecond] : moves) {
            const Sheet sheet{options};
            const TwoPortSymbol first{sheet, {0, 0}}, second{sheet, {0, 0}};
            const ZemIOrvRoute_var route = BuildRoute(sheet, first.right, second.right);
            ASSERT_TRUE(Near(PointsOf(route), {{10, 0}, {10, 0}}));
            Objects moved;
            if (shiftOfFirst != Vector{}) moved.Append(first.symbol);
            if (shiftOfSecond != Vector{}) moved.Append(second.symbol);
            // With one symbol moved the other shift is zero, so the sum is the one that counts.
            // With both moved the shifts are equal and one is taken; their sum would move them by
            // (60, 40) instead of (30, 20).
            const Move move{moved.Size() == 2 ? shiftOfFirst : shiftOfFirst + shiftOfSecond};

            // The expected path comes from a second sheet on which the symbols stand at their
            // final places from the start, so no move has a part in it.
            const Sheet fresh{options};
            const TwoPortSymbol freshFirst{fresh, Point{} + shiftOfFirst}, freshSecond{fresh, Point{} + shiftOfSecond};
            const Points expected = PointsOf(BuildRoute(fresh, freshFirst.right, freshSecond.right));
            ASSERT_EQ(sheet.Step([&] { return Apply(move, moved); }), S_OK);
            EXPECT_TRUE(Near(PointsOf(route), expected)) << options.scale << shiftOfFirst << shiftOfSecond;
            sheet.Undo();
            EXPECT_TRUE(Near(PointsOf(route), {{10, 0}, {10, 0}}));
        }
}

TEST(MoveOperator, ASecondSelectionForgetsTheFirst)
{
    RoutedPair pair{{.scale = 2, .version = kOldVersion}};
    ZemOrvMoveOperator move;
    move.SetMoveTransformation(Move{{0, 2}});
    ASSERT_EQ(move.SetElementsToMove({pair.first.symbol}), S_OK);
    // Replaces the first symbol by a port of the second. Had the earlier selection been kept, the
    // first symbol's right port would no longer lie at (10, 0) after the move.
    ASSERT_EQ(move.SetElementsToMove({pair.second.left}), S_OK);
    ASSERT_EQ(move.Move(), S_OK);
    EXPECT_TRUE(Near(InView(pair.first.right), {10, 0}));
    // A port's shift is not scaled, like that of a route's end: 2 stays 2 here, where a symbol
    // moved by as much would go 4 in this view.
    EXPECT_TRUE(Near(InView(pair.second.left), {190, 2}));
    pair.ExpectRouteJoinsThePorts();
}

// Each move of one operator starts from where the last one left the features, and is an undo step of its own; an
// operator given up before its move leaves no step.
TEST(MoveOperator, MovesAgainFromWhereItLeftTheFeatures)
{
    RoutedPair twice, once;
    // The operator is destroyed at the end of this step, with its selection loaded but no move
    // made. The pair itself was built outside any step, so there must be nothing to undo
    // afterwards.
    twice.sheet.Step([&] {
        ZemOrvMoveOperator givenUp;
        givenUp.SetMoveTransformation(Move{{0, 50}});
        EXPECT_EQ(givenUp.SetElementsToMove({twice.second.symbol}), S_OK);
    });
    EXPECT_FALSE(twice.sheet.Undo());

    ZemOrvMoveOperator move;
    move.SetMoveTransformation(Move{{0, 10}});
    ASSERT_EQ(move.SetElementsToMove({twice.second.symbol}), S_OK);
    const Points start = PointsOf(twice.route);
    // The selection is made once, before both moves. If the second move started from the loaded
    // places instead of the new ones, the symbol would end at 10 and not at the 20 of the other
    // pair.
    for (int count = 0; count < 2; ++count) EXPECT_EQ(twice.sheet.Step([&] { return move.Move(); }), S_OK);
    ASSERT_EQ(Apply(Move{{0, 20}}, {once.second.symbol}), S_OK);
    EXPECT_EQ(PointsOf(twice.route), PointsOf(once.route));

    EXPECT_TRUE(twice.sheet.Undo());
    // The first undo takes back just the second move, from 20 to 10.
    EXPECT_TRUE(Near(InView(twice.second.left), {90, 10}));
    twice.ExpectRouteJoinsThePorts();
    EXPECT_TRUE(twice.sheet.Undo());
    EXPECT_EQ(PointsOf(twice.route), start);
}

// The manager works from what it loaded. Once the document has changed by other hands, a move would land the symbol
// from where it was loaded, lay paths that no longer meet their ports, or write into what is gone; so it writes
// nothing until a new operator loads the document as it now is.
TEST(MoveOperator, RefusesToMoveWhatHasChangedSinceItWasLoaded)
{
    using Change = std::function<void(RoutedPair&)>;
    // Makes the change an undo step of its own. The undo among the changes is not wrapped, since
    // it takes back a step instead of making one.
    const auto asStep = [](Change edit) -> Change {
        return [edit](RoutedPair& pair) { pair.sheet.Step([&] { edit(pair); }); };
    };
    const struct {
        const char* change;
        Change make;
    } changes[] = {
        {"the moved symbol moved", asStep([](RoutedPair& pair) {
             pair.second->SetPosition({100, 30});
         })},
        {"the symbol at the far end moved", asStep([](RoutedPair& pair) {
             pair.first->SetPosition({0, 30});
         })},
        {"the route deleted", asStep([](RoutedPair& pair) { ZemHost::Delete({pair.route}); })},
        {"the moved symbol deleted", asStep([](RoutedPair& pair) { ZemHost::Delete({pair.second.symbol}); })},
        {"the symbol at the far end deleted", asStep([](RoutedPair& pair) { ZemHost::Delete({pair.first.symbol}); })},
        {"the last step undone", [](RoutedPair& pair) { EXPECT_TRUE(pair.sheet.Undo()); }},
    };
    // The second round selects again with the same operator, to show that this does not load the
    // document anew: the selection is refused as well, and so is the move after it.
    for (const bool isSelectedAgain : {false, true})
        for (const auto& [change, make] : changes) {
            SCOPED_TRACE(testing::Message() << change << (isSelectedAgain ? ", then selected again" : ""));
            RoutedPair pair;
            // Gives the last change a step to undo. It is made before the selection, so the
            // operator loads a document that contains this second route.
            pair.sheet.Step([&] { AddRoute(pair.sheet, pair.first.left, pair.second.right); });
            ZemOrvMoveOperator move;
            move.SetMoveTransformation(Move{{0, 10}});
            ASSERT_EQ(move.SetElementsToMove({pair.second.symbol}), S_OK);
            make(pair);
            if (isSelectedAgain) {
                EXPECT_EQ(move.SetElementsToMove({pair.first.symbol}), E_UNEXPECTED);
                EXPECT_TRUE(pair.sheet.reports.TakeAny());
            }
            // Taken after the change and the second selection, so any difference found later can
            // come only from Move.
            const std::string before = pair.sheet.Dump();

            EXPECT_EQ(pair.sheet.Step([&] { return move.Move(); }), E_UNEXPECTED);
            EXPECT_TRUE(pair.sheet.reports.TakeAny());
            EXPECT_EQ(pair.sheet.Dump(), before);
            const auto isDeleted = [](const ZemISpecObject_var& feature) { return feature->IsDeleted(); };
            // Where the pair is still complete, a new operator moves the same symbol by the same
            // shift, which shows that the old operator was refused and not the document. The three
            // deletions leave nothing to try this on.
            if (std::ranges::none_of(Objects{pair.first.symbol, pair.second.symbol, pair.route}, isDeleted)) {
                EXPECT_EQ(Apply(Move{{0, 10}}, {pair.second.symbol}), S_OK);
                pair.ExpectRouteJoinsThePorts();
            }
        }
}

TEST(MoveOperator, RefusesToMoveOnceTheDocumentItLoadedIsClosed)
{
    // Held by a pointer so that the sheet can be destroyed while the operator that loaded it lives
    // on.
    auto closed = std::make_unique<RoutedPair>();
    ZemOrvMoveOperator move;
    move.SetMoveTransformation(Move{{0, 10}});
    ASSERT_EQ(move.SetElementsToMove({closed->second.symbol}), S_OK);
    closed.reset();
    // The pair's own reports went with its sheet, so another collector has to be in place before
    // Move is called.
    Reports reports;
    EXPECT_EQ(move.Move(), E_UNEXPECTED);
    EXPECT_TRUE(reports.TakeAny());
}

TEST(MoveOperator, RefusesAndWritesNothing)
{
    RoutedPair pair;
    const ZemBaseUnknown_var a = pair.first.symbol, b = pair.second.symbol, port = pair.first.left;
    const Move shift{{5, 5}};
    // Refused are an empty selection, a null element, a port together with its symbol in either
    // order, the root, a route with two free ends that was not made automatic, a scaling by 1.5 or
    // by 0, and a shift that is not a number.
    const struct {
        Move transformation;
        Objects elements;
    } cases[] = {{shift, {}},
                 {shift, {nullptr}},
                 {shift, {port, a}},
                 {shift, {a, port}},
                 {shift, {pair.sheet.root}},
                 {shift, {AddRoute(pair.sheet, {0, 50}, kRight, {40, 70}, kLeft)}},
                 {{ZemMath2x2Matrix::Scaling(1.5), {}}, {a, b}},
                 {{ZemMath2x2Matrix::Scaling(0), {}}, {a}},
                 {Move{{NAN, 0}}, {a}}};
    // Has to follow the table above, because building the table adds a route to the sheet.
    const std::string before = pair.sheet.Dump();
    for (const auto& [transformation, elements] : cases) {
        EXPECT_EQ(Apply(transformation, elements), E_UNEXPECTED);
        EXPECT_TRUE(pair.sheet.reports.TakeAny());
    }
    EXPECT_EQ(ZemOrvMoveOperator{}.Move(), E_UNEXPECTED);
    EXPECT_EQ(ZemOrvMoveOperator{}.SetMoveArea({}), E_NOTIMPL);
    // The loop took the reports of its own cases, so these two come from the calls just above: a
    // move without a selection and the move area.
    EXPECT_EQ(pair.sheet.reports.Take().size(), 2u);
    EXPECT_EQ(pair.sheet.Dump(), before);
}

TEST(MoveOperator, AMovedPortTakesItsLinkedSymbolWhereverTheLinkStandsAmongItsConnections)
{
    for (const bool isRouteFirst : {true, false}) {
        SCOPED_TRACE(testing::Message() << "route first " << isRouteFirst);
        Sheet sheet{{.version = kOldVersion}};
        const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {20, 0}}, c{sheet, {100, 60}};
        // Called either before or after the route is joined to the same port, so that the link
        // stands first or second among the port's connections.
        const auto link = [&] { ASSERT_EQ(a.right->Connect(b.left), S_OK); };
        if (!isRouteFirst) link();
        const ZemIOrvRoute_var route = AddRoute(sheet, a.right, c.left);
        DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
        if (isRouteFirst) link();

        ASSERT_EQ(Apply(Move{{0, 10}}, {a.right}), S_OK);
        // The port goes to (10, 10) while A stays. B follows with its left port on that point, and
        // its origin lies 10 further, at (20, 10).
        EXPECT_TRUE(Near(PlacementOf(b.symbol), Move{{20, 10}}));
        EXPECT_TRUE(Near(InView(b.left), InView(a.right)));
        EXPECT_TRUE(Near(PointsOf(route).First(), InView(a.right)));
        // A is moved as well, to show that it can still be moved after one of its ports was.
        EXPECT_EQ(a->SetPosition({0, 30}), S_OK);
    }
}

TEST(MoveOperator, ALinkedPortTakesItsRoutesAlong)
{
    const RoutedPair pair;
    const TwoPortSymbol neighbour{pair.sheet, {0, 60}};
    pair.first.right->Connect(neighbour.left);

    // The position is the port's place in its symbol, so this shifts it by 4 from (10, 0). The
    // port now has both a link and a route to serve.
    EXPECT_EQ(pair.first.right->SetPosition({10, 4}), S_OK);
    pair.ExpectRouteJoinsThePorts();
}

TEST(MoveOperator, AnAutomaticRouteOfAnOldViewFollowsItsConnectionPoint)
{
    const RoutedPair pair;
    const Point moved = PointsOf(pair.route).First() + Vector{3, 0};
    EXPECT_EQ(ZemIOrvPortAccess_var(pair.first.right)->SetConnectionPointPosition({3, 0}), S_OK);
    EXPECT_TRUE(Near(PointsOf(pair.route).First(), moved));

    // The same through the port as the connection point that it stands for.
    const ZemIOrvConnectionPointAccess_var point = pair.first.right;
    ASSERT_TRUE(point);
    EXPECT_EQ(point->SetPosition({5, 0}), S_OK);
    Point position;
    EXPECT_EQ(point->GetPosition(position), S_OK);
    EXPECT_EQ(position, Point(5, 0));
    // The position set through the point replaces the 3 set before and does not add to it: the
    // start is 5 from the port, which is 2 beyond the place last checked.
    EXPECT_TRUE(Near(PointsOf(pair.route).First(), moved + Vector{2, 0}));
}

TEST(MoveOperator, AStackedRouteFollowsAPortThatMovesOntoItsSlot)
{
    const RoutedPair pair;
    const ZemIOrvStackingManager_var point = MainPointOf(pair.first.right);
    point->SetStack(1);
    point->SetStackingDistance(8);
    ZemOrvRoutingServices::BuildStacking(point);
    const Point slot = PointsOf(pair.route).First();

    // The port goes from 10 to 18, by just the stacking distance. The route's start must go on by
    // the same 8, and not stay because the port has come to where the slot was.
    EXPECT_EQ(pair.first.right->SetPosition({18, 0}), S_OK);
    EXPECT_TRUE(Near(PointsOf(pair.route).First(), slot + Vector{8, 0}));
}

// The manager computes a stacked route from its slot, from where the route is drawn: computed from the connection
// point, it would join the slot by a slanting stretch.
TEST(MoveOperator, KeepsStackedRoutesSquareFromTheirSlotsWhicheverEndMoves)
{
    for (const double scale : {1.0, 2.0}) {
        const Sheet sheet{{.scale = scale}};
        // Places are divided by the scale so that in the view the two far symbols stand at (100,
        // 0) and (100, 40) at both scales.
        const TwoPortSymbol hub{sheet, {0, 0}}, ahead{sheet, {100 / scale, 0}}, above{sheet, {100 / scale, 40 / scale}};
        const ZemIOrvRoute_var routes[] = {BuildRoute(sheet, hub.right, ahead.left),
                                           BuildRoute(sheet, hub.right, above.left)};
        const ZemIOrvStackingManager_var point = MainPointOf(hub.right);
        point->SetStack(1);
        point->SetStackingDistance(8);
        ASSERT_EQ(ZemOrvRoutingServices::BuildStacking(point), S_OK);

        // The moves follow one another on the same sheet, so the slots are read again before each.
        for (const TwoPortSymbol* moved : {&ahead, &above, &hub}) {
            // The hub's slots are compared in the view, where a symbol's shift of 10 shows as 20
            // at scale 2.
            const Vector shift{0, 10 * scale};
            std::vector<Point> slots;
            for (const ZemIOrvRoute_var& route : routes) slots.push_back(PointsOf(route).First());
            ASSERT_EQ(Apply(Move{{0, 10}}, {moved->symbol}), S_OK);
            for (std::size_t rank = 0; rank < slots.size(); ++rank) {
                const Points points = PointsOf(routes[rank]);
                EXPECT_TRUE(IsAxisParallel(points)) << scale << " " << rank << " " << points;
                // Moving a far symbol must leave both slots at the hub where they are; moving the
                // hub takes both along.
                EXPECT_TRUE(Near(points.First(), moved == &hub ? slots[rank] + shift : slots[rank]));
            }
        }
    }
}

// The two ends of a loop on one port stand apart at a point that stacks them, and the manager can compute the loop.
TEST(MoveOperator, TakesALoopWhoseEndsHaveSlotsApartAlongWithItsSymbol)
{
    const Sheet sheet;
    const TwoPortSymbol symbol{sheet, {0, 0}};
    // The drawn path starts and ends at (10, 0), where the right port lies, so both ends can be
    // joined to that port without moving it.
    const ZemIOrvRoute_var loop =
        DrawRoute(sheet, {{10, 0}, {30, 0}, {30, 30}, {40, 30}, {40, 0}, {10, 0}}, OrvVisuMode::Automatic);
    ASSERT_EQ(loop->ConnectExtremityA(symbol.right), S_OK);
    ASSERT_EQ(loop->ConnectExtremityB(symbol.right), S_OK);
    const ZemIOrvStackingManager_var point = MainPointOf(symbol.right);
    point->SetStack(1);
    point->SetStackingDistance(8);
    ASSERT_EQ(ZemOrvRoutingServices::BuildStacking(point), S_OK);
    // Read after the stacking, so the expected path contains the two slots. The whole loop then
    // moves by 10, with its shape unchanged.
    Points expected = PointsOf(loop);
    for (Point& corner : expected) corner = corner + Vector{0, 10};

    ASSERT_EQ(Apply(Move{{0, 10}}, {symbol.symbol}), S_OK);
    EXPECT_TRUE(Near(PointsOf(loop), expected));
}

TEST(MoveOperator, ComputesARouteFromAConnectionPointAwayFromThePortOrigin)
{
    const Sheet sheet;
    const TwoPortSymbol first{sheet, {0, 0}}, second{sheet, {100, 30}};
    const ZemIOrvRoute_var route = BuildRoute(sheet, first.right, second.left);
    ASSERT_EQ(ZemIOrvPortAccess_var(first.right)->SetConnectionPointPosition({0, 3}), S_OK);

    ASSERT_EQ(Apply(Move{{0, 10}}, {second.symbol}), S_OK);
    const Points points = PointsOf(route);
    EXPECT_TRUE(IsAxisParallel(points)) << points;
    // The start keeps the 3 by which the connection point lies off the port, at (10, 0 + 3). The
    // end is the left port of the second symbol, at (100 - 10, 30 + 10).
    EXPECT_TRUE(Near({points.First(), points.Last()}, Points{{10, 3}, {90, 40}}));
}

TEST(MoveOperator, APortThatALinkHoldsStaysWithItsSymbol)
{
    // The route to the left port of A loads B first, so A follows B by that port. The port moves through the operator
    // itself, as a selection of one, or by its own position.
    const std::function<HRESULT(const ZemIOrvPort_var&)> moves[] = {
        [](const ZemIOrvPort_var& port) {
            // The left port lies at (-10, 0), so this shift asks for (20, 25), the same place that
            // the other way gives as a position.
            return Apply(Move{{30, 25}}, {port});
        },
        [](const ZemIOrvPort_var& port) {
            return port->SetPosition({20, 25});
        },
    };
    for (const auto& move : moves) {
        Sheet sheet{{.version = kOldVersion}};
        const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {-20, 0}}, c{sheet, {100, 60}};
        const ZemIOrvPort_var top = ZemHost::AddPort(b.symbol, {0, 5}, kUp);
        const ZemIOrvRoute_var fromB = AddRoute(sheet, top, a.left), fromA = AddRoute(sheet, a.right, c.left);
        for (const ZemIOrvRoute_var& route : {fromB, fromA}) DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
        ASSERT_EQ(a.left->Connect(b.right), S_OK);

        ASSERT_EQ(move(a.left), S_OK);
        // The port does not go where it was asked to: the link keeps it on the right port of B,
        // and A stays at its origin.
        EXPECT_TRUE(Near(PlacementOf(a.symbol), Move{}));
        EXPECT_TRUE(Near(InView(a.left), InView(b.right)));
        for (const auto& [route, start, end] : {std::tuple{fromB, top, a.left}, std::tuple{fromA, a.right, c.left}}) {
            const Points points = PointsOf(route);
            EXPECT_TRUE(Near({points.First(), points.Last()}, Points{InView(start), InView(end)})) << points;
        }
    }
}

TEST(MoveOperator, ASymbolCarriedAlongInARingOfLinksTakesItsRoutes)
{
    // The right port of A is joined to both ports of B, and a route between A and B loads B before A's links.
    Sheet sheet{{.version = kOldVersion}};
    const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {20, 0}}, c{sheet, {100, 60}};
    const ZemIOrvRoute_var fromB = AddRoute(sheet, b.right, c.left), stub = AddRoute(sheet, a.right, b.left);
    for (const ZemIOrvRoute_var& route : {fromB, stub}) DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
    ASSERT_EQ(a.right->Connect(b.left), S_OK);
    ASSERT_EQ(a.right->Connect(b.right), S_OK);
    PointsOf(fromB); // Drawn before the move, as a host does.

    ASSERT_EQ(a->SetPosition({0, 40}), S_OK);
    // The ports of B lie 20 apart and cannot both stand on the one port of A. The left one, joined
    // first, is the one that must meet it.
    EXPECT_TRUE(Near(InView(b.left), InView(a.right)));
    for (const auto& [route, start, end] : {std::tuple{fromB, b.right, c.left}, std::tuple{stub, a.right, b.left}}) {
        const Points points = PointsOf(route);
        EXPECT_TRUE(Near({points.First(), points.Last()}, Points{InView(start), InView(end)})) << points;
    }
}

TEST(MoveOperator, CarriesEverySymbolJoinedAtAPortJoinedToSeveral)
{
    // The right port of A is joined to the left ports of B and C, which stand on each other, and C to D beyond.
    const std::function<HRESULT(ZemIOrvSymbol&)> edits[] = {
        [](ZemIOrvSymbol& moved) {
            // The shift is added to the present position, so the same edit really moves any of the
            // four symbols, wherever it stands.
            Point position;
            moved.GetPosition(position);
            return moved.SetPosition(position + Vector{5, 7});
        },
        [](ZemIOrvSymbol& moved) { return moved.SetAngle(90); },
        [](ZemIOrvSymbol& moved) { return moved.Flip(); },
    };
    // Whichever of the four is moved, the links must bring the other three along, also when the
    // edit starts at the far end of the chain.
    for (int movedIndex = 0; movedIndex < 4; ++movedIndex)
        for (const auto& edit : edits) {
            SCOPED_TRACE(testing::Message() << "symbol " << movedIndex << ", edit " << (&edit - edits));
            Sheet sheet{{.version = kOldVersion}};
            const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {20, 0}}, c{sheet, {20, 0}}, d{sheet, {40, 0}};
            ASSERT_EQ(a.right->Connect(b.left), S_OK);
            ASSERT_EQ(a.right->Connect(c.left), S_OK);
            ASSERT_EQ(c.right->Connect(d.left), S_OK);
            // Taken after the links are made, since undoing the edit must bring back the linked
            // symbols and not the state before.
            const std::string before = sheet.Dump();
            const TwoPortSymbol* const symbols[] = {&a, &b, &c, &d};

            ASSERT_EQ(sheet.Step([&] { return edit(*symbols[movedIndex]->symbol); }), S_OK);
            for (const TwoPortSymbol* joined : {&b, &c}) EXPECT_TRUE(Near(InView(joined->left), InView(a.right)));
            EXPECT_TRUE(Near(InView(d.left), InView(c.right)));
            EXPECT_TRUE(Near(PlacementOf(b.symbol), PlacementOf(c.symbol)));
            ASSERT_TRUE(sheet.Undo());
            EXPECT_EQ(sheet.Dump(), before);
        }

    // The operator itself, with two of them given.
    Sheet sheet{{.version = kOldVersion}};
    const TwoPortSymbol a{sheet, {0, 0}}, b{sheet, {20, 0}}, c{sheet, {20, 0}};
    ASSERT_EQ(a.right->Connect(b.left), S_OK);
    ASSERT_EQ(a.right->Connect(c.left), S_OK);
    ASSERT_EQ(Apply(Move{{4, 6}}, {a.symbol, b.symbol}), S_OK);
    // C was not given but hangs on A, which was. It must move once: (20 + 4, 0 + 6).
    EXPECT_TRUE(Near(PlacementOf(c.symbol), Move{{24, 6}}));
}
