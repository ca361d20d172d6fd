// Calls made twice in a row, on what is deleted or empty, or before what they need exists, in views of scale 1 and 2:
// each answers its code and reports, a repeat with nothing left to do stores nothing, undo takes back what was stored,
// and what the view keeps of its symbols, routes and gaps reads as on a sheet made afresh.

#include "Plant.h"
#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvRouteBuilder.h"
#include "ZemIOrvRouteIntersectionsAccess.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvRoutingServices.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"
#include "support/Ports.h"
#include "support/Routes.h"

#include <functional>
#include <sstream>

namespace {

using Services = ZemOrvRoutingServices;

/// What a paste or a copy answers: S_FALSE when it gives nothing.
HRESULT Gave(bool something)
{
    // S_FALSE is a success code, which FAILED does not catch, so the tests tell it from S_OK by
    // comparing the codes themselves.
    return something ? S_OK : S_FALSE;
}

// Moves the elements by an offset from where they stand, at an unchanged scale, so a second call
// moves them further. `SetPosition` in other entries names a fixed place instead.
HRESULT Move(const Objects& elements, ZemMathVector2D translation)
{
    ZemOrvMoveOperator mover;
    mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(1), translation});
    // A refused selection ends the call with its own code, and `Move` is not run after it.
    if (const HRESULT selected = mover.SetElementsToMove(elements); FAILED(selected)) return selected;
    return mover.Move();
}

ZemIOrvStackingManagerAccess_var StackingOf(const ZemIOrvPort_var& port)
{
    return MainPointOf(ZemIOrvPortAccess_var(port));
}

// Must stand before `kRepeated`, whose entries copy it while the table is initialised.
const Reports::List kFalse{kFalseCondition};

struct Answer {
    HRESULT code;
    // Left out of an entry, this is an empty list: `{S_OK}` demands that the call report nothing
    // at all.
    Reports::List reports = {};
};

// One call made twice on the same plant, with the answer due each time. It takes all that it needs
// from its argument, so the same entry also runs on the fresh plant of the comparison.
struct Repeated {
    const char* name;
    std::function<HRESULT(Plant&)> call;
    Answer first;
    Answer second;
    bool secondStores; ///< Whether the repeat has something left to do.
};

const Repeated kRepeated[] = {
    {"deleting a symbol",
     [](Plant& plant) { return ZemTamDelete(plant.c.symbol); },
     {S_OK},
     {E_UNEXPECTED, kFalse},
     false},
    {"deleting a route",
     [](Plant& plant) { return ZemTamDelete(plant.ab); },
     {S_OK},
     {E_UNEXPECTED, {kNullHandle, kNullHandle, kFalseCondition}},
     false},
    {"deleting a port",
     [](Plant& plant) { return ZemTamDelete(plant.a.right); },
     {S_OK},
     {E_UNEXPECTED, kFalse},
     false},
    {"deleting a symbol on a route", [](Plant& plant) { return ZemTamDelete(plant.onRoute); }, {S_OK}, {E_FAIL}, false},
    {"deleting a group", [](Plant& plant) { return ZemTamDelete(plant.group); }, {S_OK}, {E_FAIL}, false},
    {"deleting a symbol named twice",
     [](Plant& plant) {
         // `ZemHost::Delete` is expected to answer S_OK even when the symbol is already deleted,
         // whereas `ZemTamDelete` on the same symbol, in the first entry, then answers
         // E_UNEXPECTED with a report.
         return ZemHost::Delete({plant.c.symbol, plant.c.symbol});
     },
     {S_OK},
     {S_OK},
     false},
    {"ungrouping", [](Plant& plant) { return plant.groups->Ungroup(plant.group); }, {S_OK}, {S_FALSE}, false},
    {"grouping one symbol",
     [](Plant& plant) { return Made(plant.groups->CreateGroup({plant.c.symbol})); },
     {S_OK},
     {E_FAIL},
     false},
    {"grouping nothing", [](Plant& plant) { return Made(plant.groups->CreateGroup({})); }, {S_OK}, {S_OK}, true},
    {"routing a port to itself",
     [](Plant& plant) { return Made(BuildRoute(plant, plant.a.left, plant.a.left)); },
     {S_OK},
     {S_OK},
     true},
    {"moving a symbol",
     [](Plant& plant) {
         // The offset is relative: the symbol is 10 from its start after the first call and 20
         // after the second, which is why the repeat stores something.
         return Move({plant.c.symbol}, {10, 0});
     },
     {S_OK},
     {S_OK},
     true},
    {"moving a symbol named twice",
     [](Plant& plant) {
         return Move({plant.c.symbol, plant.c.symbol}, {0, 5});
     },
     {S_OK},
     {S_OK},
     true},
    {"moving nothing",
     [](Plant&) {
         return Move({}, {10, 0});
     },
     {E_UNEXPECTED, kFalse},
     {E_UNEXPECTED, kFalse},
     false},
    {"moving what was never given",
     [](Plant&) {
         // A new operator at each call, given neither a transformation nor elements. It reports a
         // null pointer, unlike the one above that is given an empty selection.
         ZemOrvMoveOperator mover;
         return mover.Move();
     },
     {E_UNEXPECTED, {kNullPointer}},
     {E_UNEXPECTED, {kNullPointer}},
     false},
    {"placing a symbol",
     [](Plant& plant) {
         // A fixed position: the second call finds the symbol there already, so the dump stays the
         // same.
         return plant.c->SetPosition({50, 90});
     },
     {S_OK},
     {S_OK},
     false},
    {"turning a symbol", [](Plant& plant) { return plant.c->SetAngle(90); }, {S_OK}, {S_OK}, false},
    {"stretching a symbol",
     [](Plant& plant) {
         return ZemIOrvStretchSymbol_var(plant.c.symbol)->Stretch(ZemIOrvStretchSymbol::OrvLeftArea, 5);
     },
     {S_OK},
     {S_OK},
     true},
    {"sliding a symbol to another route",
     [](Plant& plant) { return Services::TransferSymbolsOnRoute(plant.ac, plant.ab, {plant.onRoute}); },
     {S_OK},
     {E_UNEXPECTED, kFalse},
     false},
    {"taking up a route",
     [](Plant& plant) { return ZemIOrvRouteBuilder_var(plant.view)->InitFromRoute(plant.ab); },
     {S_OK},
     {E_UNEXPECTED, kFalse},
     false},
    {"building a route from the ends that the last one left",
     [](Plant& plant) { return Made(ZemIOrvRouteBuilder_var(plant.view)->CreateRoute()); },
     {E_FAIL, kFalse},
     {E_FAIL, kFalse},
     false},
    {"stacking at a point",
     [](Plant& plant) {
         // Sets the stack before the stacking is built. The code of this line is dropped, and the
         // answer is that of `BuildStacking`. On the repeat the value is the same, so nothing more
         // is stored.
         StackingOf(plant.a.right)->SetStack(1);
         return Services::BuildStacking(StackingOf(plant.a.right));
     },
     {S_OK},
     {S_OK},
     false},
    {"taking out a stacking distance that is not there",
     [](Plant& plant) { return StackingOf(plant.a.right)->RemoveStackingPointDistance(1); },
     {E_UNEXPECTED, kFalse},
     {E_UNEXPECTED, kFalse},
     false},
    {"freeing a route end", [](Plant& plant) { return plant.ab->DisconnectExtremityA(); }, {S_OK}, {S_OK}, false},
    {"merging an end with itself",
     [](Plant& plant) { return Services::MergeRoutes(plant.bd->GetExtremityB(), plant.bd->GetExtremityB()); },
     {E_INVALIDARG, kFalse},
     {E_INVALIDARG, kFalse},
     false},
    {"evaluating the gaps",
     [](Plant& plant) { return Services::EvaluateGaps(plant.root, true, true, true); },
     {S_OK},
     {S_OK},
     false},
    {"pasting an empty clipboard",
     [](Plant& plant) { return Gave(plant.clipboard.Paste(plant.view).Size() > 0); },
     {S_FALSE},
     {S_FALSE},
     false},
    {"pasting a copy",
     [](Plant& plant) {
         // Copying and pasting again adds another copy of the symbol, so the dump differs after
         // the repeat. The entry before last expects S_FALSE because there nothing was copied
         // beforehand.
         plant.clipboard.Copy({plant.c.symbol});
         return Gave(plant.clipboard.Paste(plant.view).Size() > 0);
     },
     {S_OK},
     {S_OK},
     true},
    {"cutting a group",
     [](Plant& plant) { return Gave(plant.clipboard.Cut({plant.group})); },
     {S_OK},
     {S_FALSE},
     false},
};

/// Moves a symbol, which rebuilds the routes around the boxes that the view keeps, and evaluates the gaps.
std::string DumpAfterAnotherEdit(Plant& plant)
{
    plant.Step([&] { plant.a->SetPosition({-20, 10}); });
    Services::EvaluateGaps(plant.root, true, true, true);
    return plant.Dump();
}

// The call under test runs while the arguments of this function are evaluated, so its reports are
// complete when the body takes them. Taking them after each call keeps those of the first out of
// the list of the second.
void ExpectAnswer(Plant& plant, HRESULT code, const Answer& expected)
{
    EXPECT_EQ(code, expected.code);
    EXPECT_EQ(plant.reports.Take(), expected.reports);
}

} // namespace

// Judges an entry in three ways: by its two answers, by the dumps after undoing and redoing
// everything, and by a comparison with a fresh plant after one more edit.
TEST(RepeatedCalls, AnswerTheirCodesStoreOnlyWhatIsLeftToDoAndLeaveWhatTheViewKeepsExact)
{
    for (const double scale : {1.0, 2.0}) {
        for (const Repeated& repeated : kRepeated) {
            SCOPED_TRACE(testing::Message() << repeated.name << " at scale " << scale);
            Plant plant{scale};
            const std::string before = plant.Dump();
            ExpectAnswer(plant, plant.Step([&] { return repeated.call(plant); }), repeated.first);
            const std::string once = plant.Dump();
            ExpectAnswer(plant, plant.Step([&] { return repeated.call(plant); }), repeated.second);
            const std::string twice = plant.Dump();
            // Holds in both directions: a repeat that stores something unexpectedly fails, and so
            // does one that should store something and leaves the dump as it was.
            EXPECT_EQ(twice != once, repeated.secondStores);

            // The number of stored steps differs between entries, since a call may be refused or
            // have nothing left to do, so this undoes until `Undo` answers false. Ending at
            // `before` also requires that making the plant leave nothing to undo.
            while (plant.Undo()) {
            }
            EXPECT_EQ(plant.Dump(), before);
            // Redoing everything must end at the state after both calls, so no step may have been
            // lost on the way back.
            while (plant.Redo()) {
            }
            EXPECT_EQ(plant.Dump(), twice);

            const std::string found = DumpAfterAnotherEdit(plant);
            Plant fresh{scale};
            // The fresh plant makes both calls too, since the second may store something; it is
            // spared the undoing and redoing alone. Its answers are not checked, so its reports
            // are simply dropped.
            fresh.Step([&] { return repeated.call(fresh); });
            fresh.Step([&] { return repeated.call(fresh); });
            fresh.reports.Take();
            EXPECT_EQ(found, DumpAfterAnotherEdit(fresh));
        }
    }
}

namespace {

/// Symbols without a route: `c` stands in the way from `a` to `b`, and `d` and `e` above and below it.
struct Bare : Sheet {
    explicit Bare(double scale) : Sheet{{.scale = scale}} {}

    // `c` stands at {100, 0}, halfway between `a` and `b`. `d`, at -60, is the upper one, so y
    // grows downwards. The symbols are made on the `Sheet` base, which is complete before the
    // members are initialised.
    TwoPortSymbol a{*this, {0, 0}}, b{*this, {200, 0}}, c{*this, {100, 0}}, d{*this, {100, -60}}, e{*this, {100, 60}};
    ZemIOrvGroupManager_var groups = view;
    ZemHost::Clipboard clipboard;

    // Each placing is a step of its own, so that one `Undo` in the orders below takes back one
    // placing.
    void Place(const TwoPortSymbol& symbol, Point position) const
    {
        Step([&] { symbol->SetPosition(position); });
    }

    void Delete(const TwoPortSymbol& symbol) const
    {
        // The code is dropped here, as one of the orders below deletes the same symbol twice.
        Step([&] { ZemHost::Delete({symbol.symbol}); });
    }
};

// Two ways to the same sheet: the test runs `made` on one sheet and `net` on another, then builds
// the same routes on both. An entry must leave the symbols alike either way, or the routes differ
// for that reason alone.
struct Order {
    const char* name;
    std::function<void(Bare&)> made;
    std::function<void(Bare&)> net; ///< The same outcome, without the detours.
};

// The net outcome of orders that end with the sheet as it was made.
void Nothing(Bare&) {}

const Order kOrdersBeforeRoutes[] = {
    {"undoing past the start, then placing",
     [](Bare& sheet) {
         // Nothing has been edited yet, so this undo must change nothing; in particular it must
         // not take back the making of the symbols.
         sheet.Undo();
         sheet.Place(sheet.c, {100, 30});
     },
     [](Bare& sheet) {
         sheet.Place(sheet.c, {100, 30});
     }},
    {"placing twice",
     [](Bare& sheet) {
         sheet.Place(sheet.c, {100, 30});
         sheet.Place(sheet.c, {100, 30});
     },
     [](Bare& sheet) {
         sheet.Place(sheet.c, {100, 30});
     }},
    {"deleting, undoing, redoing and undoing",
     [](Bare& sheet) {
         sheet.Delete(sheet.c);
         sheet.Undo();
         sheet.Redo();
         sheet.Undo();
     },
     Nothing},
    {"deleting twice, undoing and redoing",
     [](Bare& sheet) {
         // The order ends with `c` deleted, so `RoutesAndGaps` leaves out its move of `c` on both
         // sheets.
         sheet.Delete(sheet.c);
         sheet.Delete(sheet.c);
         sheet.Undo();
         sheet.Redo();
     },
     [](Bare& sheet) { sheet.Delete(sheet.c); }},
    {"redoing after a new edit",
     [](Bare& sheet) {
         sheet.Place(sheet.c, {100, 30});
         sheet.Undo();
         sheet.Place(sheet.c, {100, -25});
         // The placing at {100, -25} came after the undo and dropped what could be redone. This
         // must therefore change nothing: `c` stays at y = -25 and does not go to 30.
         sheet.Redo();
     },
     [](Bare& sheet) {
         sheet.Place(sheet.c, {100, -25});
     }},
    {"moving a group of one",
     [](Bare& sheet) {
         // Setting the position of a group of one symbol must put that symbol there, so the net
         // order places `c` at the same point and groups it afterwards.
         sheet.Step([&] { ZemIOrvGroup_var(sheet.groups->CreateGroup({sheet.c.symbol}))->SetPosition({100, 30}); });
     },
     [](Bare& sheet) {
         sheet.Place(sheet.c, {100, 30});
         sheet.Step([&] { sheet.groups->CreateGroup({sheet.c.symbol}); });
     }},
    {"ungrouping twice",
     [](Bare& sheet) {
         const ZemBaseUnknown_var group = sheet.Step([&] { return sheet.groups->CreateGroup({sheet.c.symbol}); });
         sheet.Step([&] { sheet.groups->Ungroup(group); });
         // `group` still names what the step before took apart, and ungrouping it again must have
         // no effect.
         sheet.Step([&] { sheet.groups->Ungroup(group); });
     },
     Nothing},
    {"stretching, undoing and redoing",
     [](Bare& sheet) {
         sheet.Step([&] { ZemIOrvStretchSymbol_var(sheet.c.symbol)->Stretch(ZemIOrvStretchSymbol::OrvLeftArea, 30); });
         sheet.Undo();
         sheet.Redo();
     },
     [](Bare& sheet) {
         sheet.Step([&] { ZemIOrvStretchSymbol_var(sheet.c.symbol)->Stretch(ZemIOrvStretchSymbol::OrvLeftArea, 30); });
     }},
    {"moving, undoing and redoing",
     [](Bare& sheet) {
         sheet.Step([&] { Move({sheet.c.symbol}, {0, 30}); });
         sheet.Undo();
         sheet.Redo();
     },
     [](Bare& sheet) { sheet.Step([&] {
                           Move({sheet.c.symbol}, {0, 30});
                       }); }},
    {"cutting and pasting, undoing both and redoing the cut",
     [](Bare& sheet) {
         sheet.Step([&] { sheet.clipboard.Cut({sheet.c.symbol}); });
         sheet.Step([&] { sheet.clipboard.Paste(sheet.view); });
         // The first undo takes back the paste and the second the cut; the redo then repeats the
         // cut alone. What is left is a sheet without `c` and without its copy, as after a plain
         // deletion.
         sheet.Undo();
         sheet.Undo();
         sheet.Redo();
     },
     [](Bare& sheet) { sheet.Delete(sheet.c); }},
    {"evaluating the gaps of no route, twice",
     [](Bare& sheet) {
         Services::EvaluateGaps(sheet.root, true, true, true);
         Services::EvaluateGaps(sheet.root, true, true, true);
     },
     Nothing},
    {"building a route, undoing, placing and redoing",
     [](Bare& sheet) {
         sheet.Step([&] { BuildRoute(sheet, sheet.d.left, sheet.e.left); });
         sheet.Undo();
         sheet.Place(sheet.c, {100, 30});
         // The placing came after the undo, so no route comes back here. The undone route joined
         // the same ports as `down` in `RoutesAndGaps`, so anything that the view kept of it could
         // show there.
         sheet.Redo();
     },
     [](Bare& sheet) {
         sheet.Place(sheet.c, {100, 30});
     }},
};

/// The points and gaps of two crossing routes built now, and after `c`, if it is there, moves.
std::string RoutesAndGaps(Bare& sheet)
{
    std::ostringstream out;
    // With 17 significant digits two different doubles are written differently, so equal text
    // means equal numbers and not merely close ones.
    out.precision(17);
    const auto write = [&](const ZemIOrvRoute_var& route) {
        for (const Point& point : PointsOf(route)) out << point.GetX() << ',' << point.GetY() << ' ';
        const ZemIOrvRouteIntersectionsAccess_var gaps = route;
        // Gaps are numbered from 1, so the last index is the count itself.
        for (int index = 1; index <= gaps->GetNumberOfGaps(); ++index) {
            const OrvGapIntersection gap = gaps->GetGap(index);
            out << '[' << gap.x << ',' << gap.y << ',' << gap.size << ',' << gap.segment << ']';
        }
        out << '\n';
    };
    const ZemIOrvRoute_var across = sheet.Step([&] { return BuildRoute(sheet, sheet.a.right, sheet.b.left); });
    const ZemIOrvRoute_var down = sheet.Step([&] { return BuildRoute(sheet, sheet.d.left, sheet.e.left); });
    // Evaluated once both routes are there, since the gaps belong to their crossing.
    Services::EvaluateGaps(sheet.root, true, true, true);
    write(across);
    write(down);
    // {90, -5} differs from the start at {100, 0} and from the {100, 30} and {100, -25} where
    // orders place `c`, so the move changes what the routes must avoid. A deleted symbol is left
    // alone.
    if (!ZemISpecObject_var(sheet.c.symbol)->IsDeleted()) sheet.Place(sheet.c, {90, -5});
    Services::EvaluateGaps(sheet.root, true, true, true);
    write(across);
    write(down);
    return out.str();
}

} // namespace

TEST(RepeatedCalls, EditsBeforeAnyRouteLeaveTheRoutesBuiltThenAsOnASheetMadeAfresh)
{
    for (const double scale : {1.0, 2.0}) {
        for (const Order& order : kOrdersBeforeRoutes) {
            SCOPED_TRACE(testing::Message() << order.name << " at scale " << scale);
            Bare made{scale};
            order.made(made);
            Bare fresh{scale};
            order.net(fresh);
            // Both calls edit their sheet, but each has its own, so the order in which the
            // arguments are evaluated does not matter.
            EXPECT_EQ(RoutesAndGaps(made), RoutesAndGaps(fresh));
        }
    }
}

namespace {

/// Two automatic routes that cross, and a drawn one that crosses the first.
struct Crossed : Bare {
    explicit Crossed(double scale) : Bare{scale} {}

    // The three routes are built after the symbols of `Bare`, which they need, and outside any
    // `Step`. No gaps are evaluated here, so the first evaluation is left to the order under test.
    ZemIOrvRoute_var across = BuildRoute(*this, a.right, b.left);
    ZemIOrvRoute_var down = BuildRoute(*this, d.left, e.left);
    // Runs at x = 60, between `a` at 0 and `c` at 100, so it meets `across` before that route has
    // to get past `c`.
    ZemIOrvRoute_var drawn = DrawRoute(*this, {{60, -40}, {60, 40}});

    // This is no step of its own: orders that undo an evaluation wrap it in `Step`. The test
    // compares gaps evaluated with the default flag; one order passes false.
    void Evaluate(bool withRoutes = true) const { Services::EvaluateGaps(root, withRoutes, true, true); }

    std::string Gaps() const
    {
        std::ostringstream out;
        out.precision(17);
        // Each route gets its own line, empty if it has no gaps, so a gap that ends up on the
        // wrong route shows as a difference.
        for (const ZemIOrvRouteIntersectionsAccess_var route : {across, down, drawn}) {
            for (int index = 1; index <= route->GetNumberOfGaps(); ++index) {
                const OrvGapIntersection gap = route->GetGap(index);
                out << '[' << gap.x << ',' << gap.y << ',' << gap.size << ',' << gap.segment << ']';
            }
            out << '\n';
        }
        return out.str();
    }
};

// There is no net order here: an entry must leave the symbols and routes as they were built and
// may disturb the gaps alone. One evaluation on a fresh sheet then gives what to expect.
struct GapOrder {
    const char* name;
    std::function<void(Crossed&)> made;
};

const GapOrder kGapOrders[] = {
    {"a first evaluation undone",
     [](Crossed& sheet) {
         sheet.Step([&] { sheet.Evaluate(); });
         // With the evaluation undone, the one that the test adds must work the gaps out again and
         // not take the sheet for already evaluated.
         sheet.Undo();
     }},
    {"a first evaluation undone and redone",
     [](Crossed& sheet) {
         sheet.Step([&] { sheet.Evaluate(); });
         sheet.Undo();
         sheet.Redo();
     }},
    {"a move and its evaluation undone",
     [](Crossed& sheet) {
         sheet.Evaluate();
         // The move and its evaluation share a step, so one undo takes back both. The gaps must
         // then suit `d` at {100, -60} again and not at {150, -60}.
         sheet.Step([&] {
             sheet.d->SetPosition({150, -60});
             sheet.Evaluate();
         });
         sheet.Undo();
     }},
    {"a deletion undone after an evaluation",
     [](Crossed& sheet) {
         sheet.Evaluate();
         sheet.Delete(sheet.c);
         sheet.Step([&] { ZemHost::Delete({sheet.drawn}); });
         // Evaluates while both `c` and `drawn` are gone. The undos bring back `drawn` first and
         // `c` second, and with them a crossing that this evaluation could not see.
         sheet.Evaluate();
         sheet.Undo();
         sheet.Undo();
     }},
    {"gaps taken away after an evaluation",
     [](Crossed& sheet) {
         sheet.Evaluate();
         // Takes the gaps away without touching a route, so the next evaluation must notice their
         // absence even though nothing has moved.
         ZemIOrvRouteIntersectionsAccess_var(sheet.down)->RemoveAllGaps();
     }},
    {"a gap added after an evaluation",
     [](Crossed& sheet) {
         sheet.Evaluate();
         // This gap comes from no evaluation, and the next one must not leave it beside those that
         // it finds.
         ZemIOrvRouteIntersectionsAccess_var(sheet.across)->AddGap({20, 0, 3, 1});
     }},
    {"an evaluation under other flags undone",
     [](Crossed& sheet) {
         sheet.Evaluate();
         // After the undo the test evaluates with the default flag, and nothing of this evaluation
         // without it may remain in the gaps.
         sheet.Step([&] { sheet.Evaluate(false); });
         sheet.Undo();
     }},
};

} // namespace

TEST(RepeatedCalls, GapsEvaluatedAfterEvaluationsUndoneOrRepeatedAreThoseOfAFirstOne)
{
    for (const double scale : {1.0, 2.0}) {
        for (const GapOrder& order : kGapOrders) {
            SCOPED_TRACE(testing::Message() << order.name << " at scale " << scale);
            Crossed made{scale};
            order.made(made);
            // The evaluation under test: whatever the order did before, it must give the gaps that
            // the single evaluation gives on the fresh sheet below.
            made.Evaluate();
            Crossed fresh{scale};
            fresh.Evaluate();
            EXPECT_EQ(made.Gaps(), fresh.Gaps());
        }
    }
}
