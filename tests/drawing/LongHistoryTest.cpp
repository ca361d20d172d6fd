// Long histories of edits, undo and redo, new edits that drop what could be redone, steps whose call is refused, and
// steps nested, abandoned, asked to undo while open or opened between the calls of one edit: whatever path a sheet
// took to its state, what it stores, what its routes answer and keep, its gaps, the drawing that followed the path and
// what the view keeps for the routes built next are those of the same sheet built afresh.

#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvRouteBuilder.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteIntersectionsAccess.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemIRekViewPositioning.h"
#include "ZemOrvCloningServices.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvPortExtremityInfo.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemTamVisuEventsToolbox.h"
#include "drawing/Plant.h"
#include "support/SymbolsOnRoutes.h"

#include <functional>
#include <map>
#include <random>
#include <regex>
#include <sstream>

namespace {

/// The plant, a second view of its document that holds two symbols and a route, and drawings of both views, and a
/// print of the first, that follow them from the start.
struct Tracked : Plant {
    /// Only a view of the present version builds routes, so the views get their version last.
    explicit Tracked(const SheetOptions& options) : Plant{{.scale = options.scale, .position = options.position}}
    {
        // The plant takes its scale and position from the options, while the other view is made by
        // this struct and has to be scaled here. It gets no position from the options, so only the
        // sheet's own view is shifted.
        if (options.scale != 1) ZemIRekViewPositioning_var(otherView)->SetScale(options.scale);
        // By now the member initialisers have built the symbols and the route of the other view.
        // With version 1 set any earlier, the building of `otherPipe` would already meet an old
        // view.
        for (const ZemBaseUnknown_var& view : {sheet.view, otherView})
            ZemIOrvVersion_var(ZemHost::RootOf(view))->SetVersion(options.version);
        // Each drawing is read once before the first edit. What it shows at the end then comes
        // from a drawing that has lived through the history, not from one that is first filled
        // after it.
        for (Drawing* drawing : {&live, &otherLive, &print}) drawing->GetRep();
    }

    // Hands on what the edit returns, by value, so that a route or group made inside a step can be
    // kept by the caller. A step opened inside another one becomes part of the outer step and is
    // undone with it.
    template <class Edit>
    auto Step(Edit edit) const
    {
        return sheet.Step(edit);
    }
    // False when there is nothing left to undo and also while a step is open. Loops such as `while
    // (plant.Undo())` rely on the first case to end.
    bool Undo() const { return sheet.Undo(); }
    bool Redo() const { return sheet.Redo(); }

    // The step belongs to this call, so outside any step one Undo takes back exactly this move.
    // Called inside an open step it counts as part of that step.
    void Place(const TwoPortSymbol& symbol, Point position) const
    {
        Step([&] { symbol->SetPosition(position); });
    }

    /// Moves the elements by `by` with the move operator, in a step of its own.
    void MoveInStep(const Objects& elements, Vector by) const
    {
        // The scaling by 1 makes the transformation a pure shift. The histories also use a scaling
        // by 2, which the operator refuses. The result of Move is not looked at here; a caller
        // that needs it uses the operator itself.
        Step([&] {
            ZemOrvMoveOperator mover;
            mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(1), by});
            mover.SetElementsToMove(elements);
            mover.Move();
        });
    }

    void StretchPumpInStep() const
    {
        Step([&] { ZemIOrvStretchSymbol_var(pump.symbol)->Stretch(ZemIOrvStretchSymbol::OrvRightArea, 6); });
    }

    // Opens no step of its own, unlike the members above, so callers wrap it in one when they want
    // to undo it.
    static void Unstack(const ZemIOrvPort_var& port) { ZemIOrvStackingManager_var(MainPointOf(port))->SetStack(0); }

    // Runs from the initialisers of `west` and `east`, so it may use only what is set up before
    // them: the base with its sheet, and `otherView`.
    ZemIOrvSymbol_var PlaceInOtherView(Point position) const
    {
        return ZemHost::PlaceSymbol(otherView, TwoPortReference(sheet), position);
    }

    // The order of these members matters, as they are initialised from top to bottom: the view
    // first, then its symbols, then the route between their ports, and last the drawings that look
    // at it all.
    ZemBaseUnknown_var otherView = ZemHost::CreateView(sheet.document);
    ZemIOrvSymbol_var west = PlaceInOtherView({0, 0});
    ZemIOrvSymbol_var east = PlaceInOtherView({100, 20});
    ZemIOrvRoute_var otherPipe =
        ZemHost::BuildRoute(otherView, ZemHost::PortsOf(west).Last(), ZemHost::PortsOf(east).First());
    Drawing live{sheet.view};
    Drawing otherLive{otherView};
    Drawing print{sheet.view, ZemDisplay::Print};
    // Each plant has its own clipboard, and undo does not turn it back. Two plants may therefore
    // end with different contents here, which does no harm to the comparison, as neither Portrait
    // nor BuildOn reads it.
    ZemHost::Clipboard clipboard;
};

/// The stored data with each feature named by its rank among the living ones, which does not depend on the features
/// that a history made and took back, and without the addresses of objects.
std::string StoredData(const Sheet& sheet)
{
    // Keys are the feature numbers as text, as the dump is searched as text. The rank is the size
    // of the map before the insertion plus one, so living features numbered 3, 7 and 12 get the
    // ranks 1, 2 and 3.
    std::map<std::string, int> ranks;
    for (const ZemISpecObject_var& feature : sheet.document->ListFeatures())
        ranks.emplace(std::to_string(feature->GetNumber()), static_cast<int>(ranks.size()) + 1);
    // Addresses differ between two documents even when their data are the same, so each becomes
    // the same word. The result needs a name of its own, because the iterators below point into
    // it.
    const std::string dump = std::regex_replace(sheet.Dump(), std::regex{"0x[0-9a-f]+"}, "object");
    std::string renamed;
    // A named object, as the match iterator keeps a pointer to its regex and would be left with a
    // dangling one if given a temporary.
    const std::regex number{"#([0-9]+)"};
    auto last = dump.cbegin();
    for (auto match = std::sregex_iterator{dump.begin(), dump.end(), number}; match != std::sregex_iterator{};
         ++match) {
        // Copies the text between the previous match and this one unchanged.
        renamed.append(last, (*match)[0].first);
        // The first group holds the digits without the `#`, which is the form of the keys in
        // `ranks`.
        const auto rank = ranks.find((*match)[1].str());
        // With living features 3, 7 and 12, `#7` turns into `@2`, while `#5` turns into `#gone`. A
        // reference to a feature that no longer lives thus stays visible in the text, but without
        // the number that depends on the history.
        renamed += rank == ranks.end() ? "#gone" : "@" + std::to_string(rank->second);
        last = (*match)[0].second;
    }
    // The rest after the last match; with no match at all this is the whole dump.
    return renamed.append(last, dump.cend());
}

// Puts all that a route answers on one line, so that SameLines shows a differing route as one pair
// of lines. The number of digits is left to the stream of the caller. ReadAll calls it for the
// reading alone and drops the text.
void WriteRoute(std::ostream& out, const ZemIOrvRoute_var& route)
{
    for (const Point& point : PointsOf(route)) out << point.GetX() << ',' << point.GetY() << ' ';
    Point start, end;
    Vector startDirection, endDirection;
    // The ends are asked for separately from the points, since they are answered by other calls
    // and could keep an older state while the points are already right, or the other way round.
    ZemOrvRoutingToolbox::RetrieveRouteStartPosition(route, start);
    ZemOrvRoutingToolbox::RetrieveRouteEndPosition(route, end);
    ZemOrvRoutingToolbox::RetrieveRouteStartOrientation(route, startDirection);
    ZemOrvRoutingToolbox::RetrieveRouteEndOrientation(route, endDirection);
    out << "ends " << start << startDirection << end << endDirection;
    ZemRawColldouble checkPoints;
    ZemIOrvRouteDescriptionAccess_var(route)->GetCheckPointValues(checkPoints);
    out << " check points";
    // The collection counts from 1, so the last index is its size; the gaps below are counted in
    // the same way.
    for (int index = 1; index <= checkPoints.Size(); ++index) out << ' ' << checkPoints[index];
    const ZemIOrvRouteIntersectionsAccess_var gaps = route;
    for (int index = 1; index <= gaps->GetNumberOfGaps(); ++index) {
        const OrvGapIntersection gap = gaps->GetGap(index);
        out << " [" << gap.x << ',' << gap.y << ',' << gap.size << ',' << gap.segment << ']';
    }
    // Symbols carried by the route are written as they are drawn, so that one left at its old
    // place on a route that has moved shows up as a difference.
    for (const ZemIOrvSymbolOnRouteAccess_var symbol : SymbolsOn(route)) out << " carries " << Drawn(symbol);
    out << '\n';
}

/// All that the sheet shows of its state: the stored data, each route as it answers, and the drawing that has
/// followed the sheet, which must also be what a new drawing shows.
std::string Portrait(Tracked& plant)
{
    std::ostringstream out;
    // Seventeen significant digits tell any two different doubles apart. With the default of six,
    // a coordinate that is off by a tiny amount after an undo would print the same and pass.
    out.precision(17);
    out << StoredData(plant.sheet);
    for (const auto& [view, live] : {std::pair{plant.sheet.view, &plant.live}, {plant.otherView, &plant.otherLive}}) {
        const ZemIOrvSymbolSet_var contents = ZemHost::RootOf(view);
        Objects routes;
        // Routes come in the order in which the view lists them, and they are not sorted here, so
        // a history that leaves them in another order counts as a difference too.
        contents->GetRoutes(routes);
        for (const ZemIOrvRoute_var route : routes) WriteRoute(out, route);
        // Two separate checks use these strokes: here against a new drawing of the same sheet,
        // which finds a kept drawing that missed a change, and later, through the text, against
        // the sheet built afresh.
        const Strokes drawn = StrokesOf(*live, view);
        EXPECT_TRUE(drawn == StrokesOf(Drawing{view}, view)) << "the drawing kept is not a new one";
        out << drawn << '\n';
    }
    // The print is compared with a new print only and does not go into the text.
    EXPECT_TRUE(StrokesOf(plant.print, plant.sheet.view) ==
                StrokesOf(Drawing{plant.sheet.view, ZemDisplay::Print}, plant.sheet.view))
        << "the print kept is not a new one";
    return out.str();
}

/// Edits after the history that rebuild routes around what the view keeps of its symbols and routes.
void BuildOn(Tracked& plant)
{
    // Every edit here is made alike on both sheets, so any difference afterwards comes from
    // something the history left behind that the first portrait could not show, such as a place
    // the view still remembers for a symbol that has moved back.
    plant.Step([&] { BuildRoute(plant.sheet, plant.upper.right, plant.pump.left); });
    plant.Step([&] {
        ZemHost::BuildRoute(plant.otherView, ZemHost::PortsOf(plant.east).Last(), ZemHost::PortsOf(plant.west).First());
    });
    // The symbols move between the routes that are built, so later routes have to be laid around
    // new places and not around those known when the first route was made.
    plant.Place(plant.pump, {-15, 20});
    plant.Step([&] { BuildRoute(plant.sheet, plant.lower.right, plant.other.left); });
    plant.Place(plant.upper, {110, 45});
    // The other view gets the same treatment: a route, a move of one of its symbols, then a second
    // route between the two symbols, from the ports that the first one did not use.
    plant.Step([&] { plant.east->SetPosition({60, -20}); });
    plant.Step([&] {
        ZemHost::BuildRoute(plant.otherView, ZemHost::PortsOf(plant.west).First(), ZemHost::PortsOf(plant.east).Last());
    });
    // Both evaluations run outside any step. That is fine at this point, as nothing is undone on a
    // sheet after BuildOn.
    plant.EvaluateGaps();
    ZemOrvRoutingServices::EvaluateGaps(ZemHost::RootOf(plant.otherView), true, false, false);
}

/// Whether two texts have the same lines; otherwise the first few that differ.
testing::AssertionResult SameLines(const std::string& found, const std::string& expected)
{
    // Compares line by line without trying to line the texts up again. One extra line early in a
    // text makes the lines after it differ as well, so the first pair reported is the one to look
    // at.
    std::istringstream foundLines{found}, expectedLines{expected};
    testing::AssertionResult result = testing::AssertionSuccess();
    int differences = 0;
    // Ends after four differing pairs, to keep the message readable, or when both texts have run
    // out.
    for (std::string foundLine, expectedLine; differences < 4;) {
        const bool hasFound = static_cast<bool>(std::getline(foundLines, foundLine));
        const bool hasExpected = static_cast<bool>(std::getline(expectedLines, expectedLine));
        // Only when both texts are at their end. If just one is, the loop goes on and reports the
        // lines left in the other against `(nothing)`, so a text that is merely a beginning of the
        // other does not pass.
        if (!hasFound && !hasExpected) break;
        if (hasFound && hasExpected && foundLine == expectedLine) continue;
        // The first difference turns the success into a failure, and the later ones only add their
        // lines to its message.
        if (differences++ == 0) result = testing::AssertionFailure();
        result << "\nfound:    " << (hasFound ? foundLine : "(nothing)")
               << "\nexpected: " << (hasExpected ? expectedLine : "(nothing)");
    }
    return result;
}

// Compares the sheets twice: as the histories left them, then after the same further edits on
// both. It changes both sheets for good, so callers use it last. They empty the collectors
// beforehand, so reports from the histories themselves are not compared.
void ExpectSameSheets(Tracked& made, Tracked& fresh)
{
    EXPECT_TRUE(SameLines(Portrait(made), Portrait(fresh)));
    // The reports of every sheet come to the collector made last.
    Reports reports;
    BuildOn(made);
    // Taking the reports empties the collector, so what it holds after the edits of the fresh
    // sheet belongs to that sheet alone.
    const Reports::List reportsOfMade = reports.Take();
    BuildOn(fresh);
    EXPECT_EQ(reportsOfMade, reports.Take());
    EXPECT_TRUE(SameLines(Portrait(made), Portrait(fresh)));
}

// Each function gets a plant of its own, made with the same options. Only the end state is
// compared, so `net` may use fewer steps, other steps or none.
struct History {
    const char* name;
    std::function<void(Tracked&)> made;
    std::function<void(Tracked&)> net; ///< The same outcome, without the detours.
};

// The outcome of a history that ends with everything undone: the sheet must equal one that was
// never edited.
void Nothing(Tracked&) {}

/// Halfway along the second segment of a route.
Point MiddleOfCorner(const ZemIOrvRoute_var& route)
{
    // Needs a route that has a second segment. With (60, 0) and (60, -30) as its ends the result
    // is (60, -15). Breaking a route there, and not at a corner, cuts a straight piece in two.
    const Points points = PointsOf(route);
    return points[2] + (points[3] - points[2]) / 2;
}

using Steps = std::vector<std::function<void(Tracked&)>>;

/// A history of steps done, all undone, all redone, the last ones undone and redone again, and the first undone and
/// redone on their own: it ends as the steps done once.
History UndoneAndRedoneAtLength(const char* name, Steps steps)
{
    // The steps are captured by copy, as both functions live on in the returned history after the
    // parameter is gone.
    const auto net = [steps](Tracked& plant) {
        for (const auto& step : steps) plant.Step([&] { step(plant); });
    };
    // A view of old data refuses some of the steps, which then record nothing.
    const auto made = [net](Tracked& plant) {
        net(plant);
        // Counts the steps that were recorded, which can be fewer than those in `steps`. The
        // checks below go by this number.
        int count = 0;
        while (plant.Undo()) ++count;
        // The work is in the condition, which redoes until nothing is left. For three recorded
        // steps the whole course is: undo 3, redo 3, undo 3, redo 1, undo 1, redo 3.
        while (plant.Redo()) {
        }
        for (int undone = 0; undone < count; ++undone) EXPECT_TRUE(plant.Undo());
        // The results of these two calls are not checked, because with no step recorded both have
        // nothing to do and return false. Otherwise they redo and undo the first step alone.
        plant.Redo();
        plant.Undo();
        for (int redone = 0; redone < count; ++redone) EXPECT_TRUE(plant.Redo());
    };
    return {name, made, net};
}

// Run with three sets of options, one of them with old data that refuses some of the steps. For
// that reason most results of Undo and Redo go unchecked here, and it is the end state that
// counts.
const History kHistories[] = {
    {"many moves undone and redone in turn, past either end of the history",
     [](Tracked& plant) {
         for (int move = 1; move <= 12; ++move) plant.Place(plant.pump, {-2.0 * move, 3.0 * move});
         // Starting from 12 moves done, the pairs lead to 5 and 9, 2 and 7, 0 and 1, 0 and 12, and
         // last 7 and 9. The third and fourth pair ask for more than there is, and the surplus
         // calls must change nothing. Nine moves stay done, as in the net history.
         for (const auto& [undone, redone] : {std::pair{7, 4}, {7, 5}, {9, 1}, {4, 14}, {5, 2}}) {
             for (int count = 0; count < undone; ++count) plant.Undo();
             for (int count = 0; count < redone; ++count) plant.Redo();
         }
     },
     [](Tracked& plant) {
         for (int move = 1; move <= 9; ++move) plant.Place(plant.pump, {-2.0 * move, 3.0 * move});
     }},
    {"a new edit that drops the steps to redo",
     [](Tracked& plant) {
         for (int move = 1; move <= 6; ++move) plant.Place(plant.lower, {120.0 + move, -30.0 - 2 * move});
         // Two of the six moves stay done and four could be redone. The move of the other symbol
         // drops these four, so the Redo after it must fail, and the last undo and redo concern
         // that move alone.
         for (int count = 0; count < 4; ++count) plant.Undo();
         plant.Place(plant.upper, {130, 50});
         EXPECT_FALSE(plant.Redo());
         plant.Undo();
         plant.Redo();
     },
     [](Tracked& plant) {
         for (int move = 1; move <= 2; ++move) plant.Place(plant.lower, {120.0 + move, -30.0 - 2 * move});
         plant.Place(plant.upper, {130, 50});
     }},
    {"everything undone and redone twice over",
     [](Tracked& plant) {
         plant.Place(plant.pump, {-10, 5});
         plant.Step([&] { ZemHost::Delete({plant.loose}); });
         plant.Step([&] { plant.pump->SetAngle(90); });
         plant.Step([&] { plant.group->SetPosition({10, 90}); });
         // The second round starts from a sheet that redo has rebuilt, so it also undoes edits of
         // features that were themselves brought back by the first round.
         for (int round = 0; round < 2; ++round) {
             while (plant.Undo()) {
             }
             while (plant.Redo()) {
             }
         }
     },
     [](Tracked& plant) {
         plant.Place(plant.pump, {-10, 5});
         plant.Step([&] { ZemHost::Delete({plant.loose}); });
         plant.Step([&] { plant.pump->SetAngle(90); });
         plant.Step([&] { plant.group->SetPosition({10, 90}); });
     }},
    {"check points set, undone, set anew and redone",
     [](Tracked& plant) {
         const ZemIOrvRouteDescription_var route = plant.upperPipe;
         plant.Step([&] { DescriptionOf(plant.upperPipe)->SetVisuMode(OrvVisuMode::WayPoints); });
         plant.Step([&] { route->SetCheckPoint(2, 60, 40); });
         plant.Step([&] { route->SetCheckPoint(2, 70, 10); });
         plant.Undo();
         plant.Undo();
         // Replaces the two settings of check point 2 that were just undone. The two redos at the
         // end therefore bring back this step and the move after it, not the settings of point 2.
         plant.Step([&] { route->SetCheckPoint(1, 30, 20); });
         plant.Place(plant.upper, {130, 40});
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
     },
     [](Tracked& plant) {
         const ZemIOrvRouteDescription_var route = plant.upperPipe;
         plant.Step([&] { DescriptionOf(plant.upperPipe)->SetVisuMode(OrvVisuMode::WayPoints); });
         plant.Step([&] { route->SetCheckPoint(1, 30, 20); });
         plant.Place(plant.upper, {130, 40});
     }},
    {"a delete that takes routes, a stack and a symbol on a route along, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] { ZemHost::Delete({plant.pump.symbol}); });
         plant.Step([&] { ZemHost::Delete({plant.loose}); });
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Undo();
         // At this point both deletes could be redone. The new one drops them, so the undo after
         // it leaves the sheet with nothing deleted.
         plant.Step([&] { ZemHost::Delete({plant.loose}); });
         plant.Undo();
     },
     Nothing},
    {"a delete of a group and of a symbol of its routes, undone in turn",
     [](Tracked& plant) {
         // This route ties a member of the group to the upper symbol, so each of the two deletes
         // below touches it, and undoing them in turn has to bring it back with the right one.
         plant.Step([&] { BuildRoute(plant.sheet, plant.other.right, plant.upper.left); });
         plant.Step([&] { ZemHost::Delete({plant.group}); });
         plant.Step([&] { ZemHost::Delete({plant.upper.symbol}); });
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
         plant.Undo();
     },
     [](Tracked& plant) {
         plant.Step([&] { BuildRoute(plant.sheet, plant.other.right, plant.upper.left); });
         plant.Step([&] { ZemHost::Delete({plant.group}); });
     }},
    {"pastes undone, pasted anew and redone",
     [](Tracked& plant) {
         plant.clipboard.Copy({plant.group, plant.pump.symbol});
         plant.Step([&] { plant.clipboard.Paste(plant.sheet.view); });
         plant.Step([&] { plant.clipboard.Paste(plant.sheet.view); });
         plant.Undo();
         plant.Undo();
         plant.Redo();
         // Drops the second paste, which could still be redone, and fills the clipboard with the
         // upper symbol. Of the steps that follow, the paste and then the cut are undone, so only
         // the first paste of the group and the pump stays.
         plant.Step([&] { plant.clipboard.Cut({plant.upper.symbol}); });
         plant.Step([&] { plant.clipboard.Paste(plant.sheet.view); });
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Undo();
     },
     [](Tracked& plant) {
         plant.clipboard.Copy({plant.group, plant.pump.symbol});
         plant.Step([&] { plant.clipboard.Paste(plant.sheet.view); });
     }},
    {"a refused grouping undone after the edit before it",
     [](Tracked& plant) {
         plant.Place(plant.lower, {130, -40});
         // The end is the same whether or not the refused step is recorded. If it is not, the
         // first undo takes the move back, the second finds nothing, and the redo brings the move
         // again.
         plant.Step([&] { Group(plant.sheet, {plant.upper.symbol, plant.spare.symbol}); });
         plant.Undo();
         plant.Undo();
         plant.Redo();
     },
     [](Tracked& plant) {
         plant.Place(plant.lower, {130, -40});
     }},
    {"a refused route undone between moves",
     [](Tracked& plant) {
         plant.Place(plant.upper, {125, 35});
         // With no port at its far end this route is refused. The two undos and two redos give the
         // same end whether this step was recorded or not, as long as it changed nothing.
         plant.Step([&] { BuildRoute(plant.sheet, plant.upper.right, nullptr); });
         plant.Place(plant.lower, {125, -35});
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
     },
     [](Tracked& plant) {
         plant.Place(plant.upper, {125, 35});
         plant.Place(plant.lower, {125, -35});
     }},
    {"moves and stretches of the move operator undone and redone",
     [](Tracked& plant) {
         plant.MoveInStep({plant.upper.symbol, plant.lower.symbol}, {10, 0});
         plant.StretchPumpInStep();
         plant.MoveInStep({plant.upper.symbol}, {0, 10});
         plant.Undo();
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
         // Comes while the move of the upper symbol could still be redone and drops it. What stays
         // is the first move, the stretch and this one.
         plant.MoveInStep({plant.lower.symbol}, {0, -10});
     },
     [](Tracked& plant) {
         plant.MoveInStep({plant.upper.symbol, plant.lower.symbol}, {10, 0});
         plant.StretchPumpInStep();
         plant.MoveInStep({plant.lower.symbol}, {0, -10});
     }},
    {"a route taken up by the route builder, undone and redone",
     [](Tracked& plant) {
         const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
         // Taking the route up and building it are in one step, so a single undo puts the route
         // back as it was before both.
         plant.Step([&] {
             builder->InitFromRoute(plant.lowerPipe);
             builder->CreateRoute();
         });
         plant.Place(plant.lower, {130, -45});
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
         plant.Undo();
     },
     [](Tracked& plant) {
         const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
         plant.Step([&] {
             builder->InitFromRoute(plant.lowerPipe);
             builder->CreateRoute();
         });
     }},
    {"a free end moved, joined and freed, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] { plant.loose->SetExtremityBPosition(90, 70); });
         plant.Step([&] { plant.loose->ConnectExtremityB(MainPointOf(plant.upper.right)); });
         plant.Step([&] { plant.loose->DisconnectExtremityB(); });
         plant.Undo();
         // Goes back to the free end at (90, 70), from which the join is redone, then undone
         // together with the first move, and both are redone. The step that frees the end again
         // stays undone.
         plant.Undo();
         plant.Redo();
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
     },
     [](Tracked& plant) {
         plant.Step([&] { plant.loose->SetExtremityBPosition(90, 70); });
         plant.Step([&] { plant.loose->ConnectExtremityB(MainPointOf(plant.upper.right)); });
     }},
    {"the gap settings and an evaluation undone and redone",
     [](Tracked& plant) {
         plant.Place(plant.upper, {120, 60});
         plant.Step([&] { plant.EvaluateGaps(); });
         plant.Step([&] {
             ZemIOrvGapProperties_var(plant.sheet.root)->SetGapVisuMode(OrvGapBridge);
             // The setting is changed on the root of the sheet, so the root is reported as
             // modified in the same step, for the drawings that follow the sheet.
             ZemTamVisuEventsToolbox::DispatchModify(plant.sheet.root);
         });
         plant.Undo();
         plant.Undo();
         plant.Redo();
     },
     [](Tracked& plant) {
         plant.Place(plant.upper, {120, 60});
         plant.Step([&] { plant.EvaluateGaps(); });
     }},
    {"edits of both views in turn, undone and redone across them",
     [](Tracked& plant) {
         plant.Place(plant.upper, {125, 40});
         plant.Step([&] { plant.west->SetPosition({-10, 10}); });
         plant.Place(plant.lower, {125, -40});
         plant.Step([&] { ZemHost::Delete({plant.otherPipe}); });
         // The two views belong to one document and share one history, so these undos take back
         // the edits of both views in the reverse of the order in which they were made.
         plant.Undo();
         plant.Undo();
         plant.Undo();
         plant.Redo();
         // Drops the move of the lower symbol in one view and the deleted route in the other, both
         // of which could be redone until now.
         plant.Step([&] { plant.east->SetAngle(90); });
         plant.Place(plant.pump, {-5, -5});
         plant.Undo();
         plant.Undo();
         plant.Redo();
     },
     [](Tracked& plant) {
         plant.Place(plant.upper, {125, 40});
         plant.Step([&] { plant.west->SetPosition({-10, 10}); });
         plant.Step([&] { plant.east->SetAngle(90); });
     }},
    {"a symbol cut from one view and pasted in the other, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] { plant.clipboard.Cut({plant.upper.symbol}); });
         plant.Step([&] { plant.clipboard.Paste(plant.otherView); });
         plant.Step([&] { plant.clipboard.Paste(plant.sheet.view); });
         plant.Undo();
         plant.Undo();
         // Takes the cut back as well, so that the upper symbol is in its own view again. The
         // redos then cut it once more and paste it into the other view; the second paste stays
         // undone.
         plant.Undo();
         plant.Redo();
         plant.Redo();
     },
     [](Tracked& plant) {
         plant.Step([&] { plant.clipboard.Cut({plant.upper.symbol}); });
         plant.Step([&] { plant.clipboard.Paste(plant.otherView); });
     }},
    {"zooms undone and redone between moves",
     [](Tracked& plant) {
         const ZemIRekViewPositioning_var positioning = plant.sheet.view;
         // A zoom is a step like any other here. The undos and redos below cross both zooms, so
         // routes and drawings are rebuilt at scales 3 and 1.5 before the sheet ends at 3.
         plant.Step([&] { positioning->SetScale(3); });
         plant.Place(plant.pump, {-10, 10});
         plant.Step([&] { positioning->SetScale(1.5); });
         plant.Place(plant.lower, {130, -40});
         plant.Undo();
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
         plant.Undo();
         plant.Place(plant.upper, {110, 50});
     },
     [](Tracked& plant) {
         const ZemIRekViewPositioning_var positioning = plant.sheet.view;
         plant.Step([&] { positioning->SetScale(3); });
         plant.Place(plant.pump, {-10, 10});
         plant.Place(plant.upper, {110, 50});
     }},
    {"a stack taken apart and built again, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] { plant.Unstack(plant.pump.right); });
         plant.Step([&] { AddRoute(plant.sheet, plant.pump.right, plant.other.left); });
         // Fetched once and used after the route was added to the same port. The step that uses it
         // turns the stack on again with a new distance before it is built.
         const ZemIOrvStackingManager_var stacking = MainPointOf(plant.pump.right);
         plant.Step([&] {
             stacking->SetStack(1);
             stacking->SetStackingDistance(4);
             ZemOrvRoutingServices::BuildStacking(stacking);
         });
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Undo();
         plant.Undo();
         plant.Redo();
     },
     [](Tracked& plant) { plant.Step([&] { plant.Unstack(plant.pump.right); }); }},
    {"a route broken and merged again, undone and redone",
     [](Tracked& plant) {
         ZemIOrvRoute_var half;
         plant.Step([&] { ZemOrvRoutingServices::BreakRoute(plant.lowerPipe, MiddleOfCorner(plant.lowerPipe), half); });
         // Views of old data break no route.
         if (half)
             plant.Step(
                 [&] { ZemOrvRoutingServices::MergeRoutes(plant.lowerPipe->GetExtremityB(), half->GetExtremityA()); });
         // With a view of old data nothing was recorded, and these calls do nothing. Otherwise the
         // break and the merge are undone and redone together, and in the end the break alone is
         // redone.
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
         plant.Undo();
         plant.Undo();
         plant.Redo();
     },
     [](Tracked& plant) {
         ZemIOrvRoute_var half;
         plant.Step([&] { ZemOrvRoutingServices::BreakRoute(plant.lowerPipe, MiddleOfCorner(plant.lowerPipe), half); });
     }},
    {"a symbol on a route moved to another route and given a fellow, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] {
             // The transfer concerns two routes, and both are reported as modified, the one that
             // loses the symbol as well as the one that gains it.
             ZemOrvRoutingServices::TransferSymbolsOnRoute(plant.loose, plant.smoothed, {plant.valve});
             ZemTamVisuEventsToolbox::DispatchModify(plant.loose);
             ZemTamVisuEventsToolbox::DispatchModify(plant.smoothed);
         });
         plant.Step([&] { AddSymbolOnRoute(plant.sheet, plant.loose); });
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
         plant.Undo();
     },
     [](Tracked& plant) {
         plant.Step([&] {
             ZemOrvRoutingServices::TransferSymbolsOnRoute(plant.loose, plant.smoothed, {plant.valve});
             ZemTamVisuEventsToolbox::DispatchModify(plant.loose);
             ZemTamVisuEventsToolbox::DispatchModify(plant.smoothed);
         });
     }},
    {"groups made, nested, moved and dissolved, undone and redone",
     [](Tracked& plant) {
         const ZemIOrvGroupManager_var groups = plant.sheet.view;
         const ZemIOrvGroup_var outer = plant.Step([&] {
             return Group(plant.sheet, {plant.group, plant.upper.symbol});
         });
         plant.Step([&] { outer->SetPosition({60, 70}); });
         plant.Step([&] { groups->Ungroup(outer); });
         plant.Step([&] { plant.group->SetAngle(90); });
         // Back to the group just made, before it was moved. The two redos move and dissolve it
         // again, and dissolving the inner group then drops the turn of that group.
         plant.Undo();
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
         plant.Step([&] { groups->Ungroup(plant.group); });
         plant.Undo();
         plant.Redo();
     },
     [](Tracked& plant) {
         const ZemIOrvGroupManager_var groups = plant.sheet.view;
         const ZemIOrvGroup_var outer = plant.Step([&] {
             return Group(plant.sheet, {plant.group, plant.upper.symbol});
         });
         plant.Step([&] { outer->SetPosition({60, 70}); });
         plant.Step([&] { groups->Ungroup(outer); });
         plant.Step([&] { groups->Ungroup(plant.group); });
     }},
    {"a port deleted with its routes and a port added, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] { ZemHost::Delete({plant.pump.right}); });
         plant.Step([&] { ZemHost::AddPort(plant.pump.symbol, {0, 5}, kUp, OrvPortCircle); });
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Undo();
     },
     Nothing},
    {"a step holding edits and a move refused half-way, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] {
             plant.upper->SetPosition({130, 40});
             ZemOrvMoveOperator mover;
             // A scaling by 2 makes the operator refuse the move. The edit before it in the same
             // step stays, so undo has to take back exactly that one and nothing of the refused
             // call.
             mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(2), {5, 5}});
             mover.SetElementsToMove({plant.upper.symbol, plant.lower.symbol});
             mover.Move();
         });
         plant.Undo();
         plant.Redo();
         plant.Undo();
         plant.Place(plant.lower, {130, -40});
     },
     [](Tracked& plant) {
         plant.Place(plant.lower, {130, -40});
     }},
    {"check points that became constraints, undone and set anew",
     [](Tracked& plant) {
         const ZemIOrvRouteDescription_var route = plant.upperPipe;
         plant.Step([&] { route->SetCheckPoint(1, 63, 15); });
         plant.Place(plant.upper, {125, 50});
         plant.Undo();
         plant.Undo();
         // Set while the first value, 63, could still be redone. That value must not come back:
         // the redos below concern 50 and the move made after it.
         plant.Step([&] { route->SetCheckPoint(1, 50, 15); });
         plant.Undo();
         plant.Redo();
         plant.Place(plant.upper, {125, 50});
         plant.Undo();
         plant.Redo();
     },
     [](Tracked& plant) {
         const ZemIOrvRouteDescription_var route = plant.upperPipe;
         plant.Step([&] { route->SetCheckPoint(1, 50, 15); });
         plant.Place(plant.upper, {125, 50});
     }},
    {"a way-point route with check points, undone and redone",
     [](Tracked& plant) {
         const ZemIOrvRouteDescription_var route =
             plant.Step([&] { return AddRoute(plant.sheet, plant.lower.right, plant.other.right); });
         plant.Step([&] { route->SetCheckPoint(1, 150, 0); });
         plant.Step([&] { route->SetCheckPoint(2, 150, 80); });
         plant.Undo();
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
         plant.Redo();
     },
     [](Tracked& plant) {
         const ZemIOrvRouteDescription_var route =
             plant.Step([&] { return AddRoute(plant.sheet, plant.lower.right, plant.other.right); });
         plant.Step([&] { route->SetCheckPoint(1, 150, 0); });
         plant.Step([&] { route->SetCheckPoint(2, 150, 80); });
     }},
    {"a symbol on a route slid along it and turned, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] { plant.valve->SetOffsetCollinear(7); });
         plant.Step([&] { ZemIOrvSymbol_var(plant.valve)->SetAngle(30); });
         plant.Step([&] { plant.loose->SetExtremityAPosition(90, -70); });
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Undo();
         plant.Undo();
         plant.Redo();
     },
     [](Tracked& plant) { plant.Step([&] { plant.valve->SetOffsetCollinear(7); }); }},
    {"the data version changed and changed back between moves",
     [](Tracked& plant) {
         plant.Step([&] { ZemIOrvVersion_var(plant.sheet.root)->SetVersion(1); });
         plant.Place(plant.lower, {130, -50});
         plant.Step([&] { ZemIOrvVersion_var(plant.sheet.root)->SetVersion(10); });
         plant.Place(plant.upper, {130, 50});
         // Four undos cross both changes of version. The two redos end at version 1 with the lower
         // symbol moved, so the further edits of the comparison run on a sheet of old data.
         plant.Undo();
         plant.Undo();
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
     },
     [](Tracked& plant) {
         plant.Step([&] { ZemIOrvVersion_var(plant.sheet.root)->SetVersion(1); });
         plant.Place(plant.lower, {130, -50});
     }},
    {"the other view zoomed and moved, undone and redone between edits of both",
     [](Tracked& plant) {
         const ZemIRekViewPositioning_var positioning = plant.otherView;
         plant.Step([&] { positioning->SetScale(2.5); });
         plant.Place(plant.pump, {-6, 4});
         plant.Step([&] { plant.west->SetPosition({-20, 30}); });
         plant.Step([&] { positioning->SetScale(0.5); });
         plant.Undo();
         plant.Undo();
         plant.Undo();
         // Returns to the untouched sheet through edits of both views; the three redos then stop
         // before the second zoom, so the other view stays at 2.5.
         plant.Undo();
         plant.Redo();
         plant.Redo();
         plant.Redo();
     },
     [](Tracked& plant) {
         const ZemIRekViewPositioning_var positioning = plant.otherView;
         plant.Step([&] { positioning->SetScale(2.5); });
         plant.Place(plant.pump, {-6, 4});
         plant.Step([&] { plant.west->SetPosition({-20, 30}); });
     }},
    {"the other view deleted and brought back, then edited",
     [](Tracked& plant) {
         plant.Step([&] { ZemHost::Delete({ZemHost::RootOf(plant.otherView)}); });
         plant.Place(plant.pump, {-6, 4});
         // These undos bring the other view back. The handles of the plant to the view and to its
         // symbols were taken before the delete and are used again afterwards.
         plant.Undo();
         plant.Undo();
         plant.Step([&] { plant.east->SetPosition({80, 40}); });
     },
     [](Tracked& plant) { plant.Step([&] {
                              plant.east->SetPosition({80, 40});
                          }); }},
    {"a route joined to another route's end and deleted, undone and redone",
     [](Tracked& plant) {
         const ZemIOrvRoute_var joined = plant.Step([&] {
             const ZemIOrvRoute_var route = DrawRoute(plant.sheet, {{40, -90}, {95, -90}});
             // The end of this route hangs on the end of another route, not on a port. Deleting
             // `loose` therefore affects this route too, and each undo of that delete must restore
             // the joint.
             route->ConnectExtremityB(plant.loose->GetExtremityA());
             return route;
         });
         plant.Step([&] { joined->SetExtremityAPosition(30, -95); });
         plant.Step([&] { ZemHost::Delete({plant.loose}); });
         plant.Undo();
         plant.Undo();
         plant.Redo();
         plant.Redo();
         plant.Undo();
         plant.Undo();
     },
     [](Tracked& plant) {
         plant.Step([&] {
             const ZemIOrvRoute_var route = DrawRoute(plant.sheet, {{40, -90}, {95, -90}});
             route->ConnectExtremityB(plant.loose->GetExtremityA());
         });
     }},
    {"a group with a route between its members cut and pasted twice, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] { BuildRoute(plant.sheet, plant.spare.right, plant.other.left); });
         plant.Step([&] { plant.clipboard.Cut({plant.group}); });
         plant.Step([&] { plant.clipboard.Paste(plant.sheet.view); });
         plant.Step([&] { plant.clipboard.Paste(plant.otherView); });
         plant.Undo();
         plant.Undo();
         // Also undoes the cut, so the group is back with the route between its members before the
         // cut and the first paste are redone.
         plant.Undo();
         plant.Redo();
         plant.Redo();
     },
     [](Tracked& plant) {
         plant.Step([&] { BuildRoute(plant.sheet, plant.spare.right, plant.other.left); });
         plant.Step([&] { plant.clipboard.Cut({plant.group}); });
         plant.Step([&] { plant.clipboard.Paste(plant.sheet.view); });
     }},
    {"a symbol placed outside any step, which empties the history",
     [](Tracked& plant) {
         plant.Place(plant.pump, {-6, 4});
         plant.Place(plant.upper, {130, 40});
         plant.Undo();
         // Made for its effect on the sheet: the wrapper is a temporary, but the symbol that it
         // places stays. As this happens outside any step, neither the undone move nor the one
         // still done can be reached by Redo or Undo afterwards.
         TwoPortSymbol{plant.sheet, {60, -70}};
         EXPECT_FALSE(plant.Redo());
         EXPECT_FALSE(plant.Undo());
         plant.Place(plant.lower, {130, -40});
         plant.Undo();
         plant.Redo();
     },
     [](Tracked& plant) {
         plant.Place(plant.pump, {-6, 4});
         TwoPortSymbol{plant.sheet, {60, -70}};
         plant.Place(plant.lower, {130, -40});
     }},
    UndoneAndRedoneAtLength("ports moved, turned and marked",
                            {[](Tracked& plant) {
                                 plant.pump.right->SetPosition({10, 3});
                             },
                             [](Tracked& plant) { plant.lower.left->SetAngle(90); },
                             [](Tracked& plant) { plant.upper.right->SetVisuType(OrvPortCircle); }}),
    UndoneAndRedoneAtLength("a connection point moved and a port joined to another",
                            {[](Tracked& plant) {
                                 Point position = InView(plant.upper.left) + Vector{-2, 3};
                                 plant.upper.left->SetConnectionPointPositionInView(position);
                                 // Reports the port as modified, as the edit went straight to its
                                 // connection point.
                                 ZemTamVisuEventsToolbox::DispatchModify(plant.upper.left);
                             },
                             [](Tracked& plant) { plant.lower.right->Connect(plant.spare.left); }}),
    UndoneAndRedoneAtLength(
        "symbols flipped, scaled and stretched",
        {[](Tracked& plant) { plant.upper->Flip(); }, [](Tracked& plant) { plant.lower->SetScale(2); },
         [](Tracked& plant) {
             ZemIOrvStretchSymbol_var(plant.other.symbol)->Stretch(ZemIOrvStretchSymbol::OrvLeftArea, 8);
         }}),
    UndoneAndRedoneAtLength("a group scaled and turned, and a member moved",
                            {[](Tracked& plant) { plant.group->SetScale(2); },
                             [](Tracked& plant) { plant.group->SetAngle(90); },
                             [](Tracked& plant) {
                                 // The spare symbol is a member of the group that the steps before
                                 // have scaled and turned, so its place has to be worked out
                                 // through the group.
                                 plant.spare->SetPosition({-30, 10});
                             }}),
    UndoneAndRedoneAtLength(
        "routes bent, smoothed and given other modes",
        {[](Tracked& plant) {
             ZemIOrvRouteDescription_var(plant.loose)->UpdateFreePoints({{80, 0}});
         },
         [](Tracked& plant) { DescriptionOf(plant.upperPipe)->SetVisuRepresentation(OrvVisuRepresentation::Bezier); },
         [](Tracked& plant) { DescriptionOf(plant.lowerPipe)->SetVisuMode(OrvVisuMode::Free); },
         [](Tracked& plant) { DescriptionOf(plant.smoothed)->SetVisuMode(OrvVisuMode::Automatic); }}),
    UndoneAndRedoneAtLength(
        "clones of a symbol and of a route, and labels",
        {[](Tracked& plant) { ZemOrvCloningServices::CloneSymbol(plant.pump.symbol, plant.sheet.view); },
         [](Tracked& plant) { ZemOrvCloningServices::CloneRoute(plant.loose, plant.otherView); },
         [](Tracked& plant) { AddLabel(plant.sheet, plant.lower.symbol, "Tank", {}); },
         [](Tracked& plant) { ZemHost::Delete({plant.label}); }}),
    UndoneAndRedoneAtLength(
        "gaps evaluated around symbols and texts between edits",
        {[](Tracked& plant) { ZemOrvRoutingServices::EvaluateGaps(plant.sheet.root, true, true, true); },
         [](Tracked& plant) {
             // Moves a symbol after gaps were evaluated, so the second evaluation has to replace
             // gaps that belong to the old routes.
             plant.upper->SetPosition({95, 20});
         },
         [](Tracked& plant) { ZemOrvRoutingServices::EvaluateGaps(plant.sheet.root, true, true, true); }}),
    UndoneAndRedoneAtLength("symbols added with their routes, and a symbol on a route deleted",
                            {[](Tracked& plant) {
                                 const TwoPortSymbol tank{plant.sheet, {60, -80}};
                                 // One step makes a symbol and a route to its port. Undo has to
                                 // take away both, and redo has to bring back the symbol that the
                                 // route is tied to.
                                 BuildRoute(plant.sheet, plant.lower.right, tank.left);
                             },
                             [](Tracked& plant) { ZemHost::Delete({plant.valve}); },
                             [](Tracked& plant) { AddSymbolOnRoute(plant.sheet, plant.upperPipe); }}),
    UndoneAndRedoneAtLength("the host's commands: a symbol placed, a route drawn, routes joining ports and a duplicate",
                            {[](Tracked& plant) {
                                 ZemHost::PlaceSymbol(plant.sheet.view, TwoPortReference(plant.sheet), {60, -90});
                             },
                             [](Tracked& plant) {
                                 DrawRoute(plant.sheet, {{-30, -20}, {50, -20}, {50, 50}}, OrvVisuMode::Automatic);
                             },
                             [](Tracked& plant) { AddRoute(plant.sheet, plant.upper.right, plant.other.right); },
                             [](Tracked& plant) {
                                 plant.clipboard.Duplicate({plant.lower.symbol, plant.group});
                             }}),
    UndoneAndRedoneAtLength(
        "routes built along lines, and one taken up and built again",
        {[](Tracked& plant) {
             // Each line is a point and a direction: the first is the vertical x = 150, the second
             // the horizontal y = 50.
             BuildRoute(plant.sheet, plant.lower.right, plant.spare.left, {{{150, 0}, kUp}, {{0, 50}, kRight}});
         },
         [](Tracked& plant) {
             const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
             // The line is added after the route is taken up, so that it joins what the builder
             // got from the route. The same order is kept wherever a line is given to a route that
             // is taken up.
             builder->InitFromRoute(plant.upperPipe);
             builder->AddLineConstraint({{70, 0}, kUp}, 0);
             builder->CreateRoute();
         }}),
    UndoneAndRedoneAtLength("the view moved and zoomed, and a group with a route between its members dissolved",
                            {[](Tracked& plant) {
                                 ZemIRekViewPositioning_var(plant.sheet.view)->SetPosition({-40, 25});
                             },
                             [](Tracked& plant) { BuildRoute(plant.sheet, plant.spare.right, plant.other.left); },
                             [](Tracked& plant) {
                                 plant.group->SetPosition({40, 100});
                             },
                             [](Tracked& plant) { ZemIRekViewPositioning_var(plant.sheet.view)->SetScale(1.5); },
                             [](Tracked& plant) { ZemIOrvGroupManager_var(plant.sheet.view)->Ungroup(plant.group); }}),
    UndoneAndRedoneAtLength(
        "a stack given a third route, its symbol deleted and a stack built elsewhere",
        {[](Tracked& plant) { BuildRoute(plant.sheet, plant.pump.right, plant.other.left); },
         [](Tracked& plant) { ZemOrvRoutingServices::BuildStacking(MainPointOf(plant.pump.right)); },
         [](Tracked& plant) { ZemHost::Delete({plant.upper.symbol}); },
         [](Tracked& plant) {
             // Two routes are added to one port, one by each of the two ways to make a route,
             // before the stack there is given its number and distance and is built.
             AddRoute(plant.sheet, plant.lower.right, plant.spare.left);
             BuildRoute(plant.sheet, plant.lower.right, plant.upper.right);
             const ZemIOrvStackingManager_var stacking = MainPointOf(plant.lower.right);
             stacking->SetStack(2);
             stacking->SetStackingDistance(5);
             ZemOrvRoutingServices::BuildStacking(stacking);
         }}),
};

} // namespace

TEST(LongHistory, LeavesTheSheetAsTheSameSheetBuiltAfresh)
{
    for (const SheetOptions& options :
         {SheetOptions{}, SheetOptions{.scale = 2, .position = {100, 50}}, SheetOptions{.scale = 2, .version = 1}}) {
        for (const History& history : kHistories) {
            SCOPED_TRACE(testing::Message()
                         << history.name << " at scale " << options.scale << ", version " << options.version);
            // The sheet with the detours is made and edited in full before the fresh one exists,
            // so reports of its history reach its own collector and are dropped there.
            Tracked made{options};
            history.made(made);
            made.sheet.reports.Take();
            // From here on this sheet's collector is the one made last, so its own reports are
            // dropped as well before the comparison starts a new collector.
            Tracked fresh{options};
            history.net(fresh);
            fresh.sheet.reports.Take();
            ExpectSameSheets(made, fresh);
        }
    }
}

namespace {

/// One edit of a seeded history, which can be played again on a sheet built afresh.
struct Move {
    // An index into MovableOf, from 0 to 5. The edit names its symbol in this way and not by a
    // handle, so that it can be played on another plant.
    int symbol;
    Point position;
    // In degrees; 0 means that the symbol is moved to `position` instead. Both are ignored when
    // `pastes` is set.
    double angle;
    bool pastes;
};

// The order is part of a recorded move: indices 0 to 3 are symbols of the sheet's view, 4 and 5
// those of the other view, and Play relies on that border. Pasted copies are not listed, so moves
// do not reach them.
std::vector<ZemIOrvSymbol_var> MovableOf(const Tracked& plant)
{
    return {plant.pump.symbol, plant.upper.symbol, plant.lower.symbol, plant.other.symbol, plant.west, plant.east};
}

// Used for the history and for its replay, so both do exactly the same. The test counts each call
// as one step that can be undone, so each has to record something as a single step.
void Play(Tracked& plant, const Move& move)
{
    const ZemIOrvSymbol_var symbol = MovableOf(plant)[move.symbol];
    plant.Step([&] {
        if (move.pastes) {
            plant.clipboard.Copy({symbol});
            // The copy goes into the view that the symbol came from.
            plant.clipboard.Paste(move.symbol < 4 ? plant.sheet.view : plant.otherView);
        } else if (move.angle != 0) {
            symbol->SetAngle(move.angle);
        } else {
            symbol->SetPosition(move.position);
        }
        // Inside the step, so that the gaps are undone and redone together with the edit that
        // changed them.
        plant.EvaluateGaps();
    });
}

/// The edits of a history, and how many of them are done.
struct Done {
    std::vector<Move> moves;
    // The moves below this index are done, and those from it onwards could be redone. It never
    // exceeds the size of `moves`.
    std::size_t present = 0;
};

} // namespace

// Two documents edited in turn, with long runs of undo and redo in either and new edits that drop what could be
// redone: each ends as the same sheet built afresh with the edits that stay done, and neither history touches the
// other document.
TEST(LongHistory, OfTwoDocumentsInTurnLeavesEachAsBuiltAfresh)
{
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        // The seed is fixed, so a failing run can be repeated. The way the distribution below
        // turns random numbers into a range is left to the standard library, so another library
        // may draw another history.
        std::mt19937 random{47};
        // Both bounds are included.
        const auto between = [&](int low, int high) { return std::uniform_int_distribution{low, high}(random); };
        Tracked first{{.scale = scale}}, second{{.scale = scale}};
        const std::array made{&first, &second};
        std::array<Done, 2> done;
        for (int stepNumber = 0; stepNumber < 160; ++stepNumber) {
            const int document = between(0, 1);
            Tracked& plant = *made[document];
            Done& history = done[document];
            // Of ten values two mean undo, two mean redo and six a new edit, so the histories grow
            // over the 160 turns while still having long runs in both directions.
            if (const int kind = between(0, 9); kind < 2) {
                // Up to eight undos in a row, but no more than there are moves done. Each call
                // must therefore succeed, and a false result means that the sheet and this record
                // no longer agree.
                for (int count = between(1, 8); count > 0 && history.present > 0; --count, --history.present)
                    EXPECT_TRUE(plant.Undo());
            } else if (kind < 4) {
                for (int count = between(1, 8); count > 0 && history.present < history.moves.size();
                     --count, ++history.present)
                    EXPECT_TRUE(plant.Redo());
            } else {
                // Positions lie on a grid of 10, from -40 to 140 across and from -60 to 60
                // upwards. One edit in six turns by 90, 180 or 270 degrees, and one in 13 pastes.
                // The draws happen from left to right, which braces guarantee and parentheses
                // would not.
                const Move move{between(0, 5),
                                {between(-4, 14) * 10.0, between(-6, 6) * 10.0},
                                between(0, 5) == 0 ? 90.0 * between(1, 3) : 0,
                                between(0, 12) == 0};
                // Does to the record what the new edit does to the sheet. With 5 moves of which 3
                // are done, two are dropped and the new one becomes the fourth.
                history.moves.resize(history.present);
                history.moves.push_back(move);
                ++history.present;
                Play(plant, move);
            }
        }
        // The second plant was made last, so the reports of both documents came to its collector.
        second.sheet.reports.Take();
        for (int document = 0; document < 2; ++document) {
            // Replays the moves that stay done, without the undone ones and without the turns of
            // the other document. A history that had touched the other document would show up
            // here.
            Tracked fresh{{.scale = scale}};
            for (std::size_t index = 0; index < done[document].present; ++index)
                Play(fresh, done[document].moves[index]);
            fresh.sheet.reports.Take();
            ExpectSameSheets(*made[document], fresh);
        }
    }
}

// A symbol and a group cut from one document and pasted into the other, with the undo and redo of either document in
// turn: each ends as the same pair of documents built afresh.
TEST(LongHistory, OfAPasteIntoAnotherDocumentLeavesEachAsBuiltAfresh)
{
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        // Cuts in one document and pastes from that document's clipboard into both views of the
        // other. That makes one step in the first history and two in the second.
        const auto cutAndPaste = [](Tracked& from, Tracked& into) {
            from.Step([&] { from.clipboard.Cut({from.upper.symbol, from.group}); });
            into.Step([&] { from.clipboard.Paste(into.sheet.view); });
            into.Step([&] { from.clipboard.Paste(into.otherView); });
        };
        Tracked from{{.scale = scale}}, into{{.scale = scale}};
        cutAndPaste(from, into);
        // The two documents take turns, so pastes are undone and redone both while the cut is
        // undone and while it is done. At the end the cut and both pastes are done again, as in
        // the fresh pair.
        from.Undo();
        into.Undo();
        into.Undo();
        from.Redo();
        into.Redo();
        from.Undo();
        from.Redo();
        into.Redo();
        into.Undo();
        into.Redo();
        into.sheet.reports.Take();

        // Both are needed at once, as the second takes its content from the clipboard of the
        // first.
        Tracked freshFrom{{.scale = scale}}, freshInto{{.scale = scale}};
        cutAndPaste(freshFrom, freshInto);
        freshInto.sheet.reports.Take();
        // The further edits of this comparison touch these two sheets only, so the pair compared
        // next is still as its history left it.
        ExpectSameSheets(from, freshFrom);
        ExpectSameSheets(into, freshInto);
    }
}

namespace {

// Undo steps as their callers open them: nested, abandoned, holding refused calls, opened between the calls of one
// move or one route, and asked to undo while open.

/// Edits of every kind, some in steps of their own inside the caller's.
void EditInNestedSteps(Tracked& plant)
{
    // Called inside an outer step it must count as one step. Called on its own, as the net
    // outcome, it leaves some edits outside any step, which is fine because that sheet is not
    // undone.
    plant.Place(plant.pump, {-10, 5});
    plant.MoveInStep({plant.upper.symbol, plant.upperPipe}, {0, 10});
    // Two steps deep, or three when the caller has opened one as well.
    plant.Step([&] { plant.Step([&] { ZemIOrvRouteDescription_var(plant.lowerPipe)->SetCheckPoint(1, 63, -15); }); });
    plant.StretchPumpInStep();
    ZemHost::Delete({plant.valve});
    plant.group->SetAngle(90);
    BuildRoute(plant.sheet, plant.lower.right, plant.other.left);
    plant.Step([&] {
        plant.clipboard.Copy({plant.group});
        plant.clipboard.Paste(plant.sheet.view);
    });
    ZemIOrvRouteDescription_var(plant.loose)->UpdateFreePoints({{80, 0}});
    // Comes after the routes were bent and built above, so undo meets this deletion first and has
    // to restore the route before it takes those edits back.
    ZemHost::Delete({plant.smoothed});
}

/// A step that holds calls refused before they change anything, between two edits.
void EditAroundRefusals(Tracked& plant)
{
    plant.Step([&] {
        // The edits before and after the refusals show that a refused call neither takes back what
        // the step has done nor stops it from going on.
        plant.pump->SetPosition({-10, 5});
        EXPECT_FALSE(BuildRoute(plant.sheet, plant.upper.right, nullptr));
        ZemOrvMoveOperator mover;
        mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(2), {5, 5}});
        mover.SetElementsToMove({plant.upper.symbol, plant.lower.symbol});
        EXPECT_EQ(mover.Move(), E_UNEXPECTED);
        EXPECT_FALSE(Group(plant.sheet, {plant.upper.symbol, plant.upper.symbol}));
        // The route has no check point with the number 40, so the call is refused.
        EXPECT_EQ(ZemIOrvRouteDescription_var(plant.upperPipe)->SetCheckPoint(40, 63, 15), E_UNEXPECTED);
        plant.lower->SetPosition({130, -40});
    });
}

/// Moves the elements by `by` with one move operator, each of whose calls comes in a step of its own.
void MoveInThreeSteps(Tracked& plant, const Objects& elements, Vector by)
{
    // The operator lives outside the steps and carries its transformation and elements from one to
    // the next. The first two steps only load it and record nothing, so a whole call counts as one
    // step to undo.
    ZemOrvMoveOperator mover;
    plant.Step([&] { EXPECT_EQ(mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(1), by}), S_OK); });
    plant.Step([&] { EXPECT_EQ(mover.SetElementsToMove(elements), S_OK); });
    plant.Step([&] { EXPECT_EQ(mover.Move(), S_OK); });
}

/// Takes the upper pipe up with the route builder, gives it a line, and builds it again.
void BuildUpperPipeAgain(Tracked& plant)
{
    const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
    plant.Step([&] {
        // The route has to be taken up before the line is added. The line given here is the
        // vertical x = 70.
        builder->InitFromRoute(plant.upperPipe);
        builder->AddLineConstraint({{70, 0}, kUp}, 0);
        EXPECT_TRUE(builder->CreateRoute());
    });
}

// Hands the route out of the step, so that callers can check later that the builder returns this
// very route and not a new one.
ZemIOrvRoute_var BuildToSpareInStep(Tracked& plant)
{
    return plant.Step([&] { return BuildRoute(plant.sheet, plant.lower.right, plant.spare.left); });
}

// Unlike the histories above, these check what Undo and Redo return, and so they depend on which
// steps record something. They are run with the present data version only.
const History kStepHistories[] = {
    {"edits in nested steps, undone and redone as one",
     [](Tracked& plant) {
         plant.Step([&] { EditInNestedSteps(plant); });
         EXPECT_TRUE(plant.Undo());
         // A false result shows that the nested steps were recorded as one. Had any been kept on
         // its own, a second undo would find it.
         EXPECT_FALSE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
         EXPECT_FALSE(plant.Redo());
     },
     EditInNestedSteps},
    {"edits in nested steps abandoned by their caller",
     [](Tracked& plant) {
         plant.Step([&] { EditInNestedSteps(plant); });
         EXPECT_TRUE(plant.Undo());
     },
     Nothing},
    {"undo and redo asked while a step is open",
     [](Tracked& plant) {
         plant.Place(plant.pump, {-10, 5});
         plant.Step([&] {
             // Refused although the move of the pump could be undone: while a step is open nothing
             // before it can be reached.
             EXPECT_FALSE(plant.Undo());
             plant.Place(plant.upper, {130, 40});
             EXPECT_FALSE(plant.Undo());
             EXPECT_FALSE(plant.Redo());
         });
         EXPECT_TRUE(plant.Undo());
         // A step that records nothing keeps what can be redone.
         plant.Step([&] {
             EXPECT_FALSE(plant.Redo());
             EXPECT_FALSE(plant.Undo());
         });
         // Brings back the move of the upper symbol, which the empty step before has not dropped.
         EXPECT_TRUE(plant.Redo());
         EXPECT_TRUE(plant.Undo());
         plant.Step([&] {
             EXPECT_FALSE(plant.Redo());
             plant.MoveInStep({plant.lower.symbol}, {0, -10});
             EXPECT_FALSE(plant.Undo());
         });
         // This time the step recorded a move, so the undone move of the upper symbol is gone for
         // good. Two undos then take back the move of the lower symbol and that of the pump, and
         // the redo leaves the pump moved.
         EXPECT_FALSE(plant.Redo());
         EXPECT_TRUE(plant.Undo());
         EXPECT_TRUE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
     },
     [](Tracked& plant) {
         plant.Place(plant.pump, {-10, 5});
     }},
    {"refused calls inside a step that its caller keeps, undone and redone",
     [](Tracked& plant) {
         EditAroundRefusals(plant);
         EXPECT_TRUE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
     },
     EditAroundRefusals},
    {"refused calls inside a step that its caller keeps, undone",
     [](Tracked& plant) {
         EditAroundRefusals(plant);
         EXPECT_TRUE(plant.Undo());
         EXPECT_FALSE(plant.Undo());
     },
     Nothing},
    {"a step that makes and takes away symbols and routes, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] {
             const TwoPortSymbol tank{plant.sheet, {60, -80}};
             BuildRoute(plant.sheet, tank.right, plant.upper.right);
             const ZemIOrvRoute_var route = BuildRoute(plant.sheet, plant.lower.right, plant.spare.left);
             // The route to the spare symbol is made and deleted within the step, so the net
             // history leaves it out altogether. It used up feature numbers, which is why the
             // stored data are compared by rank.
             ZemHost::Delete({route, tank.symbol});
             plant.EvaluateGaps();
         });
         EXPECT_TRUE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
     },
     [](Tracked& plant) {
         plant.Step([&] {
             const TwoPortSymbol tank{plant.sheet, {60, -80}};
             BuildRoute(plant.sheet, tank.right, plant.upper.right);
             ZemHost::Delete({tank.symbol});
             plant.EvaluateGaps();
         });
     }},
    {"a zoom, a stack and gaps in nested steps, undone and redone",
     [](Tracked& plant) {
         plant.Step([&] {
             // Five nested steps make one step to undo, while the net history makes five separate
             // ones. The outcome must not depend on how the edits were divided.
             plant.Step([&] { ZemIRekViewPositioning_var(plant.sheet.view)->SetScale(1.5); });
             plant.Step([&] { BuildRoute(plant.sheet, plant.pump.right, plant.other.left); });
             plant.Step([&] { ZemOrvRoutingServices::BuildStacking(MainPointOf(plant.pump.right)); });
             plant.Step([&] { plant.EvaluateGaps(); });
             plant.Step([&] { ZemIRekViewPositioning_var(plant.sheet.view)->SetPosition({-40, 25}); });
         });
         EXPECT_TRUE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
     },
     [](Tracked& plant) {
         plant.Step([&] { ZemIRekViewPositioning_var(plant.sheet.view)->SetScale(1.5); });
         plant.Step([&] { BuildRoute(plant.sheet, plant.pump.right, plant.other.left); });
         plant.Step([&] { ZemOrvRoutingServices::BuildStacking(MainPointOf(plant.pump.right)); });
         plant.Step([&] { plant.EvaluateGaps(); });
         plant.Step([&] { ZemIRekViewPositioning_var(plant.sheet.view)->SetPosition({-40, 25}); });
     }},
    {"the calls of the move operator in steps of their own, undone and redone",
     [](Tracked& plant) {
         MoveInThreeSteps(plant, {plant.upper.symbol, plant.lower.symbol}, {10, 0});
         EXPECT_TRUE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
         MoveInThreeSteps(plant, {plant.lowerPipe}, {0, -6});
         EXPECT_TRUE(plant.Undo());
         EXPECT_TRUE(plant.Undo());
         // Two calls of three steps each have left just two steps to undo, as loading the operator
         // records nothing.
         EXPECT_FALSE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
         EXPECT_TRUE(plant.Redo());
     },
     [](Tracked& plant) {
         plant.MoveInStep({plant.upper.symbol, plant.lower.symbol}, {10, 0});
         plant.MoveInStep({plant.lowerPipe}, {0, -6});
     }},
    {"a move operator that moves again, undone, and is then refused",
     [](Tracked& plant) {
         ZemOrvMoveOperator mover;
         mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(1), {10, 0}});
         mover.SetElementsToMove({plant.upper.symbol});
         // The operator is loaded once and used twice, and each Move shifts the symbol by 10 more,
         // from 0 to 10 to 20.
         plant.Step([&] { EXPECT_EQ(mover.Move(), S_OK); });
         plant.Step([&] { EXPECT_EQ(mover.Move(), S_OK); });
         EXPECT_TRUE(plant.Undo());
         // Loaded before the undo, the operator refuses to move and does not start from places
         // that are out of date. The symbol stays at the shift of 10 that the first move gave it.
         plant.Step([&] { EXPECT_EQ(mover.Move(), E_UNEXPECTED); });
     },
     [](Tracked& plant) {
         plant.MoveInStep({plant.upper.symbol}, {10, 0});
     }},
    {"a move operator loaded before an undo and a redo, then refused",
     [](Tracked& plant) {
         plant.Place(plant.pump, {-10, 5});
         ZemOrvMoveOperator mover;
         plant.Step([&] {
             mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(1), {10, 0}});
             mover.SetElementsToMove({plant.upper.symbol, plant.pump.symbol});
         });
         // Takes back the move of the pump and not the loading, which recorded nothing. The pump
         // is among the loaded elements, so what the operator was loaded with no longer holds.
         EXPECT_TRUE(plant.Undo());
         plant.Step([&] { EXPECT_EQ(mover.Move(), E_UNEXPECTED); });
         // Still possible, since the refused step recorded nothing. The redo puts the pump back
         // where it was at loading, yet the operator goes on refusing.
         EXPECT_TRUE(plant.Redo());
         plant.Step([&] { EXPECT_EQ(mover.Move(), E_UNEXPECTED); });
     },
     [](Tracked& plant) {
         plant.Place(plant.pump, {-10, 5});
     }},
    {"the calls of the route builder in steps of their own, undone and redone",
     [](Tracked& plant) {
         const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
         // The builder is given the addresses of these two, so they are declared outside the steps
         // and outlive the last one, which builds the route.
         ZemOrvPortExtremityInfo start{plant.lower.right}, end{plant.spare.left};
         ZemListValZemMathPoint2D path;
         plant.Step([&] { builder->SetStartExtremity(&start); });
         plant.Step([&] { builder->SetEndExtremity(&end); });
         plant.Step([&] { builder->AddLineConstraint({{150, 0}, kUp}, 0); });
         // The path is read between the two lines to make the builder work out a route half-way.
         // The second line must still count when the route is built, and the result of the read is
         // not used.
         plant.Step([&] { builder->GetRoutePath(path); });
         plant.Step([&] { builder->AddLineConstraint({{0, 50}, kRight}, 0); });
         plant.Step([&] { builder->GetRoutePath(path); });
         plant.Step([&] { EXPECT_TRUE(builder->CreateRoute()); });
         EXPECT_TRUE(plant.Undo());
         // The calls that only load or ask the builder recorded nothing, so the step that built
         // the route was the only one to undo.
         EXPECT_FALSE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
     },
     [](Tracked& plant) {
         plant.Step([&] {
             BuildRoute(plant.sheet, plant.lower.right, plant.spare.left, {{{150, 0}, kUp}, {{0, 50}, kRight}});
         });
     }},
    {"a route taken up by the route builder across an edit and its undo",
     [](Tracked& plant) {
         const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
         plant.Place(plant.spare, {-30, 10});
         // Taken up while the spare symbol is moved. That move and the next one are then undone
         // and the upper symbol is moved, so the route has to be built from the sheet as it is at
         // the end, not as it was here.
         plant.Step([&] { builder->InitFromRoute(plant.upperPipe); });
         plant.Place(plant.lower, {130, -40});
         EXPECT_TRUE(plant.Undo());
         EXPECT_TRUE(plant.Undo());
         plant.Step([&] { builder->AddLineConstraint({{70, 0}, kUp}, 0); });
         ZemListValZemMathPoint2D path;
         plant.Step([&] { builder->GetRoutePath(path); });
         plant.Place(plant.upper, {130, 45});
         plant.Step([&] { EXPECT_TRUE(builder->CreateRoute()); });
         EXPECT_TRUE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
     },
     [](Tracked& plant) {
         plant.Place(plant.upper, {130, 45});
         BuildUpperPipeAgain(plant);
     }},
    // The builder keeps the line that it took up with the route.
    {"a route taken up by the route builder in a step that is abandoned before it builds",
     [](Tracked& plant) {
         const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
         plant.Step([&] {
             plant.Place(plant.lower, {130, -40});
             BuildUpperPipeAgain(plant);
             // Leaves the builder loaded with the rebuilt route when the step ends. The undo then
             // takes back the sheet but not the builder, and the next step builds from what it
             // holds.
             builder->InitFromRoute(plant.upperPipe);
         });
         EXPECT_TRUE(plant.Undo());
         // The route taken up is built again in place, so the builder returns the same route.
         plant.Step([&] { EXPECT_EQ(builder->CreateRoute(), plant.upperPipe); });
     },
     BuildUpperPipeAgain},
    {"a route taken up by the route builder, its making undone and redone before it is built again",
     [](Tracked& plant) {
         const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
         const ZemIOrvRoute_var route = BuildToSpareInStep(plant);
         // Called outside any step, but unlike a symbol placed there it does not empty the
         // history: the undo and the redo after it succeed.
         EXPECT_EQ(builder->InitFromRoute(route), S_OK);
         EXPECT_TRUE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
         plant.Place(plant.spare, {-30, 10});
         // Redo brings back the same route object, so the builder can still build it, now to the
         // place where the spare symbol has moved.
         EXPECT_EQ(plant.Step([&] { return builder->CreateRoute(); }), route);
     },
     [](Tracked& plant) {
         const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
         const ZemIOrvRoute_var route = BuildToSpareInStep(plant);
         plant.Place(plant.spare, {-30, 10});
         plant.Step([&] {
             builder->InitFromRoute(route);
             builder->CreateRoute();
         });
     }},
    {"a route taken up by the route builder, its making undone before it is built",
     [](Tracked& plant) {
         const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
         const ZemIOrvRoute_var route = BuildToSpareInStep(plant);
         EXPECT_EQ(builder->InitFromRoute(route), S_OK);
         EXPECT_TRUE(plant.Undo());
         // The route that the builder holds is no longer in the document, so it builds nothing and
         // reports a condition that was not met.
         EXPECT_FALSE(plant.Step([&] { return builder->CreateRoute(); }));
         EXPECT_EQ(plant.sheet.reports.Take(), Reports::List{kFalseCondition});
         // The only recorded step was undone above and the refused one left no record. For the
         // same reason the redo that follows still finds the making of the route.
         EXPECT_FALSE(plant.Undo());
         EXPECT_TRUE(plant.Redo());
     },
     [](Tracked& plant) { BuildToSpareInStep(plant); }},
};

} // namespace

TEST(UndoSteps, LeaveTheSheetAsTheSameSheetBuiltAfresh)
{
    // Leaves out the old data version that the other set of histories also runs with, as these
    // expect routes to be built and steps to be recorded.
    for (const SheetOptions& options : {SheetOptions{}, SheetOptions{.scale = 2, .position = {100, 50}}}) {
        for (const History& history : kStepHistories) {
            SCOPED_TRACE(testing::Message() << history.name << " at scale " << options.scale);
            Tracked made{options};
            history.made(made);
            made.sheet.reports.Take();
            Tracked fresh{options};
            history.net(fresh);
            fresh.sheet.reports.Take();
            ExpectSameSheets(made, fresh);
        }
    }
}

namespace {

/// Reads every route and all drawings, so that what the routes and the views keep is of this moment.
void ReadAll(Tracked& plant)
{
    // The text is thrown away; writing it is a way to ask each route everything that a portrait
    // would ask.
    std::ostringstream ignored;
    for (const auto& [view, live] : {std::pair{plant.sheet.view, &plant.live}, {plant.otherView, &plant.otherLive}}) {
        const ZemIOrvSymbolSet_var contents = ZemHost::RootOf(view);
        Objects routes;
        contents->GetRoutes(routes);
        for (const ZemIOrvRoute_var route : routes) WriteRoute(ignored, route);
        // The strokes are dropped as well. Reading them brings the kept drawing up to the present
        // state, so an undo or redo that fails to reach it leaves an old picture behind.
        StrokesOf(*live, view);
    }
    StrokesOf(plant.print, plant.sheet.view);
}

/// A symbol whose placement is found not to be a number only when an edit comes to it, which refuses the edit there.
void Unplace(const ZemIOrvSymbol_var& symbol)
{
    // Writes the stored numbers directly and not through the symbol. A value that is not a number
    // differs even from itself, so a sheet in this state cannot be compared; it has to be undone
    // first.
    Stored(symbol, "transfoContext").SetReals({1, 0, 0, 1, kNaN, 0});
}

// Opens no step and returns the result, unlike the member that moves elements in a step, so the
// caller decides what step the move belongs to.
HRESULT MoveWithOperator(const Objects& elements, Vector by)
{
    ZemOrvMoveOperator mover;
    mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(1), by});
    mover.SetElementsToMove(elements);
    return mover.Move();
}

struct Edit {
    // More than a label: EditsToDraw picks edits by words in this name, so renaming an edit can
    // add it to the seeded histories or take it out of them.
    const char* name;
    std::function<void(Tracked&)> apply;
    bool isRefused = false; ///< Refused half-way, with a symbol left unplaced, which no drawing can equal.
};

// Each edit gets a plant in its first state in one test, but in the seeded histories it may come
// after any of the others that are drawn, and more than once.
const Edit kEdits[] = {
    {"symbols moved, turned, flipped and scaled",
     [](Tracked& plant) {
         plant.pump->SetPosition({-10, 5});
         plant.upper->SetAngle(90);
         plant.lower->Flip();
         plant.lower->SetScale(2);
     }},
    {"a symbol stretched", [](Tracked& plant) { plant.StretchPumpInStep(); }},
    {"ports moved and turned",
     [](Tracked& plant) {
         plant.pump.right->SetPosition({10, 3});
         plant.lower.left->SetAngle(90);
     }},
    {"a connection point moved",
     [](Tracked& plant) {
         Point position = InView(plant.upper.left) + Vector{-2, 3};
         plant.upper.left->SetConnectionPointPositionInView(position);
         ZemTamVisuEventsToolbox::DispatchModify(plant.upper.left);
     }},
    {"a port joined to another", [](Tracked& plant) { plant.lower.right->Connect(plant.spare.left); }},
    {"a group moved, scaled and turned, and a member moved",
     [](Tracked& plant) {
         plant.group->SetPosition({10, 90});
         plant.group->SetScale(2);
         plant.group->SetAngle(90);
         plant.spare->SetPosition({-30, 10});
     }},
    {"symbols grouped and a group dissolved",
     [](Tracked& plant) {
         Group(plant.sheet, {plant.upper.symbol, plant.lower.symbol});
         ZemIOrvGroupManager_var(plant.sheet.view)->Ungroup(plant.group);
     }},
    {"symbols, routes and a port moved by the move operator",
     [](Tracked& plant) {
         // The second move takes a port without its symbol, while the first takes a symbol
         // together with a route.
         MoveWithOperator({plant.upper.symbol, plant.lowerPipe}, {10, 5});
         MoveWithOperator({plant.pump.left}, {0, 3});
     }},
    {"free ends moved and joined",
     [](Tracked& plant) {
         plant.loose->SetExtremityAPosition(90, -70);
         plant.loose->ConnectExtremityB(MainPointOf(plant.upper.right));
     }},
    {"routes bent, given check points, constrained and given other modes",
     [](Tracked& plant) {
         ZemIOrvRouteDescription_var(plant.loose)->UpdateFreePoints({{80, 0}});
         DescriptionOf(plant.lowerPipe)->SetVisuMode(OrvVisuMode::WayPoints);
         ZemIOrvRouteDescription_var(plant.lowerPipe)->SetCheckPoint(2, 60, -40);
         ZemIOrvRouteDescription_var(plant.upperPipe)->SetCheckPoint(1, 63, 15);
         DescriptionOf(plant.smoothed)->SetVisuMode(OrvVisuMode::Automatic);
     }},
    {"a stack changed and given a route",
     [](Tracked& plant) {
         const ZemIOrvStackingManager_var stacking = MainPointOf(plant.pump.right);
         stacking->SetStackingDistance(9);
         BuildRoute(plant.sheet, plant.pump.right, plant.other.left);
         ZemOrvRoutingServices::BuildStacking(stacking);
     }},
    {"a symbol on a route slid and turned",
     [](Tracked& plant) {
         plant.valve->SetOffsetCollinear(7);
         ZemIOrvSymbol_var(plant.valve)->SetAngle(30);
     }},
    {"a symbol and a route deleted",
     [](Tracked& plant) {
         ZemHost::Delete({plant.pump.symbol, plant.loose});
     }},
    {"the view moved and zoomed",
     [](Tracked& plant) {
         ZemIRekViewPositioning_var(plant.sheet.view)->SetPosition({-40, 25});
         ZemIRekViewPositioning_var(plant.sheet.view)->SetScale(1.5);
     }},
    {"the data version changed", [](Tracked& plant) { ZemIOrvVersion_var(plant.sheet.root)->SetVersion(1); }},
    {"gaps evaluated around symbols and texts",
     [](Tracked& plant) { ZemOrvRoutingServices::EvaluateGaps(plant.sheet.root, true, true, true); }},
    {"a group and a symbol pasted",
     [](Tracked& plant) {
         plant.clipboard.Copy({plant.group, plant.pump.symbol});
         plant.clipboard.Paste(plant.sheet.view);
     }},
    {"a route taken up by the route builder and built again", BuildUpperPipeAgain},
    {"a route broken, and another broken and merged back",
     [](Tracked& plant) {
         // One variable serves both breaks. It is overwritten by the second, so the merge joins
         // the two parts of the lower pipe and the upper pipe stays broken.
         ZemIOrvRoute_var half;
         ZemOrvRoutingServices::BreakRoute(plant.upperPipe, MiddleOfCorner(plant.upperPipe), half);
         ZemOrvRoutingServices::BreakRoute(plant.lowerPipe, MiddleOfCorner(plant.lowerPipe), half);
         ZemOrvRoutingServices::MergeRoutes(plant.lowerPipe->GetExtremityB(), half->GetExtremityA());
     }},
    {"a symbol on a route moved to another route, which the host redraws",
     [](Tracked& plant) {
         ZemOrvRoutingServices::TransferSymbolsOnRoute(plant.loose, plant.smoothed, {plant.valve});
         ZemTamVisuEventsToolbox::DispatchModify(plant.loose);
         ZemTamVisuEventsToolbox::DispatchModify(plant.smoothed);
     }},
    {"a port added and ports deleted with their routes",
     [](Tracked& plant) {
         ZemHost::AddPort(plant.pump.symbol, {0, 5}, kUp, OrvPortCircle);
         ZemHost::Delete({plant.upper.right, plant.lower.left});
     }},
    {"a symbol and a group cut and pasted into the other view",
     [](Tracked& plant) {
         plant.clipboard.Cut({plant.upper.symbol, plant.group});
         plant.clipboard.Paste(plant.otherView);
     }},
    {"a route joined to the end of another, which then moves",
     [](Tracked& plant) {
         DrawRoute(plant.sheet, {{40, -90}, {95, -90}})->ConnectExtremityB(plant.loose->GetExtremityA());
         // The end that moves is the one the new route was just joined to, so the new route has to
         // follow.
         plant.loose->SetExtremityAPosition(90, -95);
     }},
    {"the other view zoomed and its symbol moved",
     [](Tracked& plant) {
         ZemIRekViewPositioning_var(plant.otherView)->SetScale(2.5);
         plant.west->SetPosition({-20, 30});
     }},
    {"a grouping refused half-way",
     [](Tracked& plant) {
         // The lower symbol comes second in the group, so the refusal can come when the upper one
         // has already been dealt with. The undo has to take back that part too.
         Unplace(plant.lower.symbol);
         Group(plant.sheet, {plant.upper.symbol, plant.lower.symbol});
     },
     true},
    {"an ungrouping refused half-way",
     [](Tracked& plant) {
         Unplace(plant.other.symbol);
         ZemIOrvGroupManager_var(plant.sheet.view)->Ungroup(plant.group);
     },
     true},
    {"a group moved with an unplaced member",
     [](Tracked& plant) {
         Unplace(plant.other.symbol);
         plant.group->SetPosition({10, 90});
     },
     true},
    {"a move of the move operator with an unplaced symbol, and one with an unplaced neighbour",
     [](Tracked& plant) {
         Unplace(plant.lower.symbol);
         MoveWithOperator({plant.upper.symbol, plant.lower.symbol}, {10, 5});
         // The pump itself is placed. It is the lower symbol at the far end of one of its routes
         // that is not.
         MoveWithOperator({plant.pump.symbol}, {10, 5});
     },
     true},
    {"a symbol moved with an unplaced neighbour",
     [](Tracked& plant) {
         Unplace(plant.upper.symbol);
         plant.pump->SetPosition({-10, 5});
     },
     true},
    {"a route built to an unplaced symbol",
     [](Tracked& plant) {
         Unplace(plant.spare.symbol);
         BuildRoute(plant.sheet, plant.lower.right, plant.spare.left);
     },
     true},
    {"an unplaced symbol stretched and its port moved",
     [](Tracked& plant) {
         Unplace(plant.pump.symbol);
         plant.StretchPumpInStep();
         plant.pump.right->SetPosition({10, 3});
     },
     true},
    {"a stack rebuilt with an unplaced symbol at its far end",
     [](Tracked& plant) {
         Unplace(plant.upper.symbol);
         ZemOrvRoutingServices::BuildStacking(MainPointOf(plant.pump.right));
     },
     true},
};

} // namespace

// What the routes and the views read while a step is open, after its undo or after its redo, is gone with the next
// undo or redo: the sheet ends as the same sheet built afresh. An edit refused half-way is undone in full.
TEST(UndoSteps, LeaveNothingOfWhatWasReadInTheStep)
{
    for (const SheetOptions& options : {SheetOptions{}, SheetOptions{.scale = 2, .position = {100, 50}}}) {
        for (const Edit& edit : kEdits) {
            for (const bool isRedone : {false, true}) {
                // A refused edit leaves a symbol unplaced. Redoing it would bring that state back,
                // and no two sheets in it compare as equal, so such edits are only undone.
                if (isRedone && edit.isRefused) continue;
                SCOPED_TRACE(testing::Message()
                             << edit.name << (isRedone ? ", redone" : ", undone") << " at scale " << options.scale);
                // The edit is in an inner step, and all is read while the outer one is still open,
                // so routes and drawings come to hold a state that the undo then takes away. The
                // same function builds the fresh sheet in the redone case.
                const auto step = [&](Tracked& plant) {
                    plant.Step([&] {
                        plant.Step([&] { edit.apply(plant); });
                        ReadAll(plant);
                        plant.EvaluateGaps();
                    });
                };
                Tracked made{options};
                // Fills what is kept with the state before the edit, so that the edit, the undo
                // and the redo each have something old to replace. The reads after each of them do
                // the same for the next one.
                ReadAll(made);
                step(made);
                ReadAll(made);
                EXPECT_TRUE(made.Undo());
                ReadAll(made);
                if (isRedone) {
                    EXPECT_TRUE(made.Redo());
                }
                made.sheet.reports.Take();
                Tracked fresh{options};
                // In the undone case the fresh sheet is left as it was made, since nothing of the
                // edit may remain.
                if (isRedone) step(fresh);
                fresh.sheet.reports.Take();
                ExpectSameSheets(made, fresh);
            }
        }
    }
}

namespace {

/// The edits that a seeded history draws from: those made in full that leave what the others use. A way-point route
/// is left out too, as the shape that it keeps while its ends move is not stored, and undo or redo draws it afresh.
std::vector<const Edit*> EditsToDraw()
{
    // Looks for the words anywhere in the name. Edits that take away something the others name,
    // such as a symbol, a port or the group, have to match one of them, or a later edit of the
    // same history would work on what is gone.
    const auto isLeftOut = [](std::string_view name) {
        const std::array words{"deleted", "cut", "dissolved", "broken", "version", "check points", "end of another"};
        return std::ranges::any_of(words, [&](std::string_view word) { return name.find(word) != name.npos; });
    };
    std::vector<const Edit*> edits;
    for (const Edit& edit : kEdits)
        if (!edit.isRefused && !isLeftOut(edit.name)) edits.push_back(&edit);
    return edits;
}

/// Outer steps of one to three edits at random depths, read after each, with undo and redo asked now and then while
/// they are open, and undo and redo between them. Every outer step records something, so that each counts.
struct SeededHistory {
    // The same seed gives the same history, as every choice is drawn from this one generator in a
    // fixed order. An additional draw anywhere changes all that follows it.
    explicit SeededHistory(unsigned seed) : random{seed} {}

    // From 0 to `bound` - 1; a bound of 0 would divide by zero, so the list of edits must not be
    // empty. It takes the remainder and uses no distribution, so a seed gives the same choices
    // with any standard library.
    int Below(std::size_t bound) { return static_cast<int>(random() % bound); }

    void Play(Tracked& plant, int turns)
    {
        for (int turn = 0; turn < turns; ++turn) {
            // One turn in six asks for undo and one for redo. When there is nothing to undo or
            // redo the turn becomes an edit instead, as the very first one does.
            if (const int kind = Below(6); kind == 0 && present > 0) {
                EXPECT_TRUE(plant.Undo());
                --present;
            } else if (kind == 1 && present < steps.size()) {
                EXPECT_TRUE(plant.Redo());
                ++present;
            } else {
                std::vector<const Edit*> step;
                // Between one and three edits, and the same one may be drawn twice.
                for (int count = 1 + Below(3); count > 0; --count) step.push_back(edits[Below(edits.size())]);
                plant.Step([&] { PlayStep(plant, step); });
                // Steps that could be redone are dropped from the record only after the new step
                // was played, just as the sheet gives them up once that step has recorded
                // something.
                steps.resize(present);
                steps.push_back(step);
                ++present;
            }
            ReadAll(plant);
        }
    }

    void PlayStep(Tracked& plant, const std::vector<const Edit*>& step)
    {
        const ZemISpecAttrKey version = Stored(plant.sheet.root, "version");
        // Writes the version back unchanged. Some edits change nothing when they are repeated, and
        // without this write a step made of them would record nothing and throw off the count that
        // Play checks each Undo and Redo against.
        version.SetInteger(version.GetInteger());
        for (const Edit* edit : step) {
            // By chance the edit gets a step of its own or runs directly in the outer one. The
            // outcome must be the same, so the replay does not repeat this choice.
            if (Below(2))
                plant.Step([&] { edit->apply(plant); });
            else
                edit->apply(plant);
            ReadAll(plant);
            // About one time in three. Both calls must fail while the outer step is open, even
            // when there are steps done before it or steps to redo.
            if (Below(3) == 0) {
                EXPECT_FALSE(plant.Undo());
                EXPECT_FALSE(plant.Redo());
            }
        }
        plant.EvaluateGaps();
    }

    /// The steps that stay done, each as one step of its edits, on a sheet built afresh.
    void PlayDone(Tracked& plant) const
    {
        // Draws nothing at random and reads nothing between the edits: each step is played
        // plainly, with the same evaluation of gaps at its end.
        for (std::size_t index = 0; index < present; ++index)
            plant.Step([&] {
                for (const Edit* edit : steps[index]) edit->apply(plant);
                plant.EvaluateGaps();
            });
    }

    // Names the edits that stay done, for the message of a failing seed; undone ones are left out.
    std::string Done() const
    {
        std::string names;
        for (std::size_t index = 0; index < present; ++index)
            for (const Edit* edit : steps[index]) names.append(edit->name).append("; ");
        return names;
    }

    std::mt19937 random;
    // Pointers into the table of edits, which exists for the whole run, so they stay valid in
    // every recorded step.
    const std::vector<const Edit*> edits = EditsToDraw();
    std::vector<std::vector<const Edit*>> steps;
    // The steps below this index are done; those from it onwards can be redone.
    std::size_t present = 0;
};

} // namespace

// Seeded histories of edits in nested steps, read while the steps are open and asked to undo there, with undo and
// redo between the steps: each ends as the same sheet built afresh with the steps that stay done.
TEST(UndoSteps, OfSeededHistoriesLeaveTheSheetAsBuiltAfresh)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        // Odd seeds run at scale 1 and even ones at 2, and seeds 3 and 6 have the view shifted.
        // The six seeds thus cover both scales with and without the shift.
        const SheetOptions options{.scale = seed % 2 ? 1.0 : 2.0, .position = seed % 3 ? Point{} : Point{100, 50}};
        SeededHistory history{seed};
        Tracked made{options};
        history.Play(made, 30);
        made.sheet.reports.Take();
        Tracked fresh{options};
        history.PlayDone(fresh);
        fresh.sheet.reports.Take();
        // Stands after the histories because the names of the steps done are known only then. A
        // failed Undo or Redo inside them is reported without this trace.
        SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << history.Done());
        ExpectSameSheets(made, fresh);
    }
}
