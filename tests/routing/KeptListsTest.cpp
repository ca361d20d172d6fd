// What the view keeps for its routers and its gaps changes its layout at some counts: the obstacles widen all boxes
// again, index them again or take their empty slots out, their lists grow their room, the routes to avoid take new
// places, the points of the gaps' record move to new blocks. At each such count, one on either side, and in edits that
// pass two of them at once, what is built and evaluated next is what a sheet made afresh, or read whole, gives.

#include "Fixture.h"
#include "ZemHostDelete.h"
#include "ZemHostShapes.h"
#include "ZemHostSymbols.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOrvRouteModelBuilderFacade.h"
#include "ZemOrvRoutingServices.h"
#include "support/Groups.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

/// A field of symbols in rows and columns, between the facing symbols and five others beyond it, which the routes
/// between them thread through, so that many boxes of the field shape one of them.
struct Field {
    static constexpr int kColumns = 12;
    static constexpr int kRows = 8;
    static constexpr int kSymbols = kColumns * kRows;

    static Point SpotAt(int index)
    {
        const int column = index % kColumns;
        const int row = index / kColumns;
        return {40.0 + 37 * column + 5 * (row % 3), -120.0 + 33 * row + 3 * (column % 4)};
    }

    static std::vector<Point> SpotsFrom(int first, int count)
    {
        std::vector<Point> spots;
        for (int next = first; next < first + count; ++next) spots.push_back(SpotAt(next));
        return spots;
    }

    /// With `members`, the field comes before a group of that many in the view's list, in the row after the field.
    explicit Field(int count = kSymbols, int members = 0)
    {
        for (int index = 0; index < count; ++index) Place(SpotAt(index));
        for (int member = 0; member < members; ++member) memberSpots.push_back(SpotAt(kSymbols + 2 * member));
        GroupOn(sheet, reference, memberSpots);
    }

    static void GroupOn(const Sheet& on, const ZemBaseUnknown_var& reference, const std::vector<Point>& spots)
    {
        if (spots.empty()) return;
        Objects members;
        for (const Point& at : spots) members.Append(ZemHost::PlaceSymbol(on.view, reference, at));
        Group(on, members);
    }

    static std::vector<TwoPortSymbol> TargetsOn(const FacingSymbols& on)
    {
        return {TwoPortSymbol{on, {520, 150}}, TwoPortSymbol{on, {540, -60}}, TwoPortSymbol{on, {300, 200}},
                TwoPortSymbol{on, {260, -170}}, TwoPortSymbol{on, {480, 250}}};
    }

    /// Placed from one reference, since a new reference has the view read whole again.
    void Place(Point at)
    {
        symbols.push_back(ZemHost::PlaceSymbol(sheet.view, reference, at));
        spots.push_back(at);
    }

    void PlaceInOneStep(const std::vector<Point>& at)
    {
        history.emplace_back(symbols, spots);
        sheet.Step([&] {
            for (const Point& spot : at) Place(spot);
        });
    }

    /// Deletes those of the field at these indexes in one step.
    void DeleteInOneStep(std::vector<std::size_t> indexes)
    {
        history.emplace_back(symbols, spots);
        std::ranges::sort(indexes, std::greater{});
        Objects gone;
        for (const std::size_t index : indexes) {
            gone.Append(symbols[index]);
            symbols.erase(symbols.begin() + static_cast<std::ptrdiff_t>(index));
            spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(index));
        }
        sheet.Step([&] { ASSERT_EQ(ZemHost::Delete(gone), S_OK); });
    }

    void MoveInOneStep(const std::vector<std::size_t>& indexes, ZemMathVector2D by)
    {
        history.emplace_back(symbols, spots);
        sheet.Step([&] {
            for (const std::size_t index : indexes) {
                spots[index] = spots[index] + by;
                ASSERT_EQ(symbols[index]->SetPosition(spots[index]), S_OK);
            }
        });
    }

    /// Undoes the last step, and brings back the field as it was before.
    void Undo()
    {
        ASSERT_TRUE(sheet.Undo());
        std::tie(symbols, spots) = history.back();
        history.pop_back();
    }

    /// The routes from both facing symbols to each of the others, each undone.
    static std::vector<Points> PathsOn(const FacingSymbols& on, const std::vector<TwoPortSymbol>& targets)
    {
        std::vector<Points> paths;
        for (const TwoPortSymbol& target : targets) {
            for (const ZemIOrvPort_var& from : {on.first.right, on.second.left}) {
                paths.push_back(PointsOf(on.Step([&] { return BuildRoute(on, from, target.left); })));
                on.Undo();
            }
        }
        return paths;
    }

    /// The routes are those of a sheet made afresh with the same symbols in the same order.
    void ExpectAsAfresh(const std::string& edit) const
    {
        const FacingSymbols fresh;
        const std::vector<TwoPortSymbol> freshTargets = TargetsOn(fresh);
        const ZemBaseUnknown_var freshReference = TwoPortReference(fresh);
        for (const Point& at : spots) ZemHost::PlaceSymbol(fresh.view, freshReference, at);
        GroupOn(fresh, freshReference, memberSpots);
        EXPECT_EQ(PathsOn(sheet, targets), PathsOn(fresh, freshTargets)) << edit;
    }

    const FacingSymbols sheet;
    const std::vector<TwoPortSymbol> targets = TargetsOn(sheet);
    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    std::vector<ZemIOrvSymbol_var> symbols; ///< Of the field, in the view's order.
    std::vector<Point> spots;
    std::vector<Point> memberSpots;
    std::vector<std::pair<std::vector<ZemIOrvSymbol_var>, std::vector<Point>>> history;
};

std::vector<std::size_t> EveryOther(std::size_t first, std::size_t count)
{
    std::vector<std::size_t> indexes;
    for (std::size_t next = 0; next < count; ++next) indexes.push_back(first + 2 * next);
    return indexes;
}

// The field and the seven others make 103 symbols. The obstacles that the routers share widen all boxes again once
// more than 25 change or come in one edit, index them again once more than 12 slots have come since they were last
// indexed, and take their empty slots out once more than 8 are.
TEST(RouteModelBuilder, AvoidsTheSymbolsAsOnASheetMadeAfreshAroundTheCountsWhereTheObstaclesChangeTheirLayout)
{
    constexpr int kField = Field::kSymbols;
    const struct {
        const char* edit;
        std::vector<int> counts;
        std::function<void(Field&, int)> apply;
    } cases[] = {
        {"deleted in one step, then brought back",
         {8, 9, 10},
         [](Field& field, int count) {
             field.DeleteInOneStep(EveryOther(3, count));
             field.ExpectAsAfresh("deleted");
             field.Undo();
         }},
        {"deleted one at a time, then brought back before a look",
         {9},
         [](Field& field, int count) {
             for (int next = 0; next < count; ++next) {
                 field.DeleteInOneStep({5 + 3 * static_cast<std::size_t>(next)});
                 field.ExpectAsAfresh("deleted " + std::to_string(next));
             }
             for (int next = 0; next < count; ++next) field.Undo();
         }},
        {"moved in one step",
         {25, 26},
         [](Field& field, int count) {
             field.MoveInOneStep(EveryOther(1, count), {4, 3});
         }},
        {"placed in one step",
         {12, 13, 25, 26},
         [](Field& field, int count) { field.PlaceInOneStep(Field::SpotsFrom(kField, count)); }},
        {"placed one at a time",
         {14},
         [](Field& field, int count) {
             for (int next = 0; next < count; ++next) {
                 field.PlaceInOneStep(Field::SpotsFrom(kField + next, 1));
                 field.ExpectAsAfresh("placed " + std::to_string(next));
             }
         }},
        {"deleted and placed in one step",
         {13},
         [](Field& field, int count) {
             field.sheet.Step([&] {
                 field.DeleteInOneStep(EveryOther(0, 9));
                 field.PlaceInOneStep(Field::SpotsFrom(kField, count));
             });
         }},
        {"moved, deleted and placed in one step",
         {6},
         [](Field& field, int count) {
             field.sheet.Step([&] {
                 field.MoveInOneStep(EveryOther(20, 20), {-3, 2});
                 field.DeleteInOneStep(EveryOther(1, 9));
                 field.PlaceInOneStep(Field::SpotsFrom(kField, count));
             });
         }},
    };
    for (const auto& [edit, counts, apply] : cases) {
        for (const int count : counts) {
            const std::string name = std::string{edit} + ": " + std::to_string(count);
            Field field;
            apply(field, count);
            field.ExpectAsAfresh(name);
        }
    }
}

// The lists of the boxes take twice their room ahead at five, six and seven eighths of it: symbols placed one at a
// time, after all or before the members of a group, pass those counts.
TEST(RouteModelBuilder, AvoidsTheSymbolsAsOnASheetMadeAfreshAsThoseComingOneAtATimeOutgrowTheRoomOfTheirLists)
{
    for (const int members : {0, 3}) {
        SCOPED_TRACE(members);
        Field field{0, members};
        for (int placed = 1; placed <= 130; ++placed) {
            field.PlaceInOneStep({Field::SpotAt(placed - 1)});
            // The facing symbols and the five beyond the field are among them.
            const int symbols = placed + 7 + members;
            const bool isAtGrowth = std::ranges::any_of(std::array{5, 6, 7}, [&](int eighths) {
                return std::ranges::any_of(std::array{16, 32, 64, 128},
                                           [&](int room) { return std::abs(8 * symbols - eighths * room) <= 8; });
            });
            if (isAtGrowth)
                field.ExpectAsAfresh("placed " + std::to_string(placed));
            else
                Field::PathsOn(field.sheet, field.targets);
        }
    }
}

/// Pairs of symbols, one above and to the right of the other, each joined by a route whose way one of many other
/// routes blocks, the others far away: so each blocker shapes the route of its pair, wherever it stands in the view's
/// list of routes.
// A symbol listed twice would take two places among the boxes that the view keeps, of which only one would be read
// again: the routes that an edit rebuilds then avoid the symbols read afresh, as where it is listed once.
TEST(RouteModelBuilder, AvoidsASymbolThatTheViewListsTwiceAsOneListedOnce)
{
    const auto routeAfterMoves = [](bool isListedTwice) {
        const FacingSymbols sheet;
        const TwoPortSymbol between{sheet, {50, 0}};
        const ZemIOrvRoute_var route = sheet.Connect();
        if (isListedTwice) {
            EXPECT_EQ(Stored(sheet.root, "SymbolList").SetLink(between.symbol, 0), S_OK);
        }
        std::vector<Points> paths;
        for (const Point to : {Point{100, 20}, Point{110, -4}}) {
            EXPECT_EQ(sheet.Step([&] { return sheet.second->SetPosition(to); }), S_OK);
            EXPECT_EQ(sheet.Step([&] { return between->SetPosition(to - Vector{50, 0}); }), S_OK);
            paths.push_back(PointsOf(route));
        }
        return paths;
    };
    const std::vector<Points> once = routeAfterMoves(false);
    ASSERT_NE(once[0], once[1]);
    EXPECT_EQ(routeAfterMoves(true), once);
}

struct Ladder {
    static constexpr int kPairs = 20;

    explicit Ladder(int count)
    {
        const ZemBaseUnknown_var reference = TwoPortReference(sheet);
        std::vector<TwoPortSymbol> lower;
        std::vector<TwoPortSymbol> upper;
        for (int pair = 0; pair < kPairs; ++pair) {
            lower.emplace_back(sheet, Point{0, 200.0 * pair}, reference);
            upper.emplace_back(sheet, Point{100, 200.0 * pair + 60}, reference);
        }
        const int every = count / kPairs;
        for (int next = 0; next < count; ++next) {
            const int pair = next / every;
            const double far = -100 - 10.0 * next;
            const Points points = next % every == every / 2 && pair < kPairs
                                      ? Points{{50, 200.0 * pair + 10}, {50, 200.0 * pair + 50}}
                                      : Points{{0, far}, {100, far}};
            routes.Append(DrawRoute(sheet, points, OrvVisuMode::Automatic));
        }
        for (int pair = 0; pair < kPairs; ++pair)
            built.push_back(BuildRoute(sheet, lower[pair].right, upper[pair].left));
    }

    /// Deletes in one step those of `routes` from `first` on, as many as `count`.
    void DeleteInOneStep(int first, int count) const
    {
        const Objects gone(routes.begin() + first, routes.begin() + first + count);
        sheet.Step([&] { ASSERT_EQ(ZemHost::Delete(gone), S_OK); });
    }

    /// Each route of a pair, built among the routes that the view keeps, is built as among the view's routes read
    /// afresh.
    void ExpectAsAfresh(const std::string& edit) const
    {
        for (const ZemIOrvRoute_var& route : built) ExpectBuiltAsAmongRoutesReadAfresh(sheet, route, edit);
    }

    const FacingSymbols sheet;
    Objects routes;
    std::vector<ZemIOrvRoute_var> built;
};

// Of 502 routes, which hold a place each, all take new places once more than 16 and an eighth are vacant, 63 here, with
// one place in 32 left vacant. Those that then come back with no vacant place near make room one place at a time, up to
// 256 places, and once none can, those still to come take new places one after the other when they are more than 64,
// as when 73 come back of which 8 made room, or else the places of a window around each are spread.
TEST(RouteModelBuilder, BuildsAmongTheKeptRoutesAsAmongThoseReadAfreshAroundTheCountsWhereTheyTakeNewPlaces)
{
    constexpr int kRoutes = 482;
    const struct {
        const char* edit;
        std::vector<int> counts;
        std::function<void(const Ladder&, int)> apply;
    } cases[] = {
        {"deleted in one step, then brought back",
         {62, 63, 64, 72, 73},
         [](const Ladder& ladder, int count) {
             ladder.DeleteInOneStep(30, count);
             ladder.ExpectAsAfresh("deleted");
             ladder.sheet.Undo();
         }},
        // The view is asked after both edits: the many that come back take new places, and then the places that those
        // before them left vacant are too many.
        {"deleted in one step, then brought back as 63 before them are deleted",
         {73},
         [](const Ladder& ladder, int count) {
             ladder.DeleteInOneStep(100, count);
             ladder.ExpectAsAfresh("deleted");
             ladder.sheet.Undo();
             ladder.DeleteInOneStep(20, 63);
         }},
    };
    for (const auto& [edit, counts, apply] : cases) {
        for (const int count : counts) {
            const std::string name = std::string{edit} + ": " + std::to_string(count);
            const Ladder ladder{kRoutes};
            ladder.ExpectAsAfresh("made");
            apply(ladder, count);
            ladder.ExpectAsAfresh(name);
        }
    }
}

// Beyond 2,048 places, the vacant places among the routes are gathered after the last one over the edits that follow
// once more than an eighth are vacant, 768 places at each, and more than 64 routes that come back at once take the
// places after those before them, one after the other, as far as the first route that finds its own place free.
TEST(RouteModelBuilder, BuildsAmongManyKeptRoutesAsAmongThoseReadAfreshAsVacantPlacesAreGatheredAndManyComeBack)
{
    const Ladder ladder{2030};
    ladder.ExpectAsAfresh("made");
    ladder.DeleteInOneStep(900, 300);
    ladder.ExpectAsAfresh("300 deleted");
    for (const int far : {5, 1500}) {
        ladder.DeleteInOneStep(far, 1);
        ladder.ExpectAsAfresh("one more deleted");
    }
    for (int undo = 0; undo < 3; ++undo) ladder.sheet.Undo();
    ladder.ExpectAsAfresh("all brought back");
}

/// A grid of drawn routes, with symbols over its crossings.
struct GapField {
    static constexpr int kLines = 16;
    static constexpr double kPitch = 10;

    explicit GapField(int symbols)
    {
        for (double at = 0; at < kLines * kPitch; at += kPitch) {
            routes.Append(DrawRoute(sheet, {{-kPitch, at}, {kLines * kPitch, at}}));
            DrawRoute(sheet, {{at + kPitch / 2, -kPitch}, {at + kPitch / 2, kLines * kPitch}});
        }
        const ZemBaseUnknown_var reference = TwoPortReference(sheet);
        for (int index = 0; index < symbols; ++index)
            ZemHost::PlaceSymbol(sheet.view, reference, {(index % 13) * 12.5 + 2, (index / 13) * 6.5 + (index % 3)});
    }

    /// Makes the route along `line` a staircase of as many points, across all the others, 3 high.
    void MakeStaircase(int line, int points) const
    {
        Points free;
        const int corners = points - 2;
        const double step = (kLines + 1) * kPitch / (corners / 2 + 1);
        for (int corner = 0; corner < corners; ++corner) {
            const bool isRising = (corner / 2) % 2 == 0;
            free.Append({-kPitch + step * (corner / 2 + 1), line * kPitch + ((corner % 2 == 0) == isRising ? 0 : 3)});
        }
        ASSERT_EQ(ZemIOrvRouteDescription_var(routes[line + 1])->UpdateFreePoints(free), S_OK);
    }

    using Gaps = std::vector<std::vector<OrvGapIntersection>>;

    /// Of every route of the view, in its order.
    static Gaps AllGapsOf(const Sheet& sheet)
    {
        Gaps all;
        for (const ZemIOrvRouteIntersections_var route : RoutesOf(sheet)) {
            all.emplace_back();
            for (int index = 1; index <= route->GetNumberOfGaps(); ++index) all.back().push_back(route->GetGap(index));
        }
        return all;
    }

    /// The gaps evaluated are those cut from nothing; the evaluation then goes on from there.
    void ExpectAsCutFromNothing(const std::string& edit) const
    {
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK) << edit;
        const Gaps evaluated = AllGapsOf(sheet);
        CutAllGapsOf(sheet);
        EXPECT_EQ(evaluated, AllGapsOf(sheet)) << edit;
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK) << edit;
    }

    const Sheet sheet;
    Objects routes; ///< Those that run across.
};

// The record keeps the points of the routes in blocks of 4,096, which a route of that many or more takes alone, and
// moves them to new blocks, a few routes at a time, once what is left behind outnumbers what is taken.
TEST(GapsAfterEdits, AreThoseCutFromNothingAsRoutesFillTheBlocksOfTheirPointsAndLeaveThem)
{
    const GapField field{20};
    field.ExpectAsCutFromNothing("made");
    const struct {
        int line;
        int points;
    } steps[] = {{0, 4094},  {1, 4096},  {2, 4097}, {0, 4095},  {3, 2048},  {4, 2046}, {5, 4},    {0, 4096},
                 {1, 4098},  {6, 4000},  {7, 90},   {8, 8190},  {0, 8194},  {1, 6},    {2, 4096}, {9, 4096},
                 {10, 4096}, {11, 4100}, {0, 8200}, {8, 8196},  {6, 4002},  {2, 4100}, {1, 4096}, {12, 6000},
                 {13, 4096}, {0, 8204},  {8, 8200}, {11, 4104}, {14, 4096}, {15, 4096}};
    for (const auto& step : steps) {
        field.sheet.Step([&] { field.MakeStaircase(step.line, step.points); });
        field.ExpectAsCutFromNothing("line " + std::to_string(step.line) + " of " + std::to_string(step.points) +
                                     " points");
    }
}

// The view tells the edits of its list of symbols, but reads it whole once the edits of its groups, times the entries
// of their lists, pass 65,536: with a group of 600 members, 143 of them deleted in one step and 109 brought back. The
// routes built among the symbols that the view keeps and the gaps evaluated next are those of the symbols read afresh
// and of gaps cut from nothing, on either side.
TEST(GapsAfterEdits, AreThoseCutFromNothingAndRoutesAvoidTheSymbolsAsReadAfreshWhenTheViewReadsItsListWhole)
{
    constexpr int kMembers = 600;
    for (const int count : {108, 109, 142, 143}) {
        SCOPED_TRACE(count);
        const FacingSymbols sheet;
        const TwoPortSymbol target{sheet, {400, 300}};
        Objects lines;
        for (int line = 0; line < 20; ++line)
            lines.Append(DrawRoute(sheet, {{-10, line * 10.0 + 20}, {400, line * 10.0 + 20}}));
        const ZemBaseUnknown_var across = DrawRoute(sheet, {{405, 0}, {405, 250}});
        const ZemBaseUnknown_var note = ZemHost::CreateText(sheet.document, "note", {200, 50}, 4);
        ZemHost::AddText(sheet.root, note);
        const ZemBaseUnknown_var reference = TwoPortReference(sheet);
        Objects members;
        for (int index = 0; index < kMembers; ++index)
            members.Append(
                ZemHost::PlaceSymbol(sheet.view, reference, {(index % 30) * 13.0 + 30, (index / 30) * 11.0 + 22}));
        ZemIOrvGroupManager_var(sheet.view)->CreateGroup(members);
        const auto expectAsAfresh = [&](const char* edit) {
            ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK) << edit;
            const GapField::Gaps evaluated = GapField::AllGapsOf(sheet);
            CutAllGapsOf(sheet);
            EXPECT_EQ(evaluated, GapField::AllGapsOf(sheet)) << edit;
            ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK) << edit;

            const ZemIOrvRoute_var route =
                sheet.Step([&] { return BuildRoute(sheet, sheet.first.right, target.left); });
            Objects symbols;
            ZemIOrvSymbolSet_var(sheet.root)->GetSymbols(symbols, true);
            ZemOrvRouteModelBuilderFacade afresh{sheet.view};
            ASSERT_EQ(afresh.InitContext(symbols, {}), S_OK) << edit;
            ZemOrvRouteModelBuilderFacade kept{sheet.view};
            ASSERT_EQ(kept.AvoidSymbolsOfView(), S_OK) << edit;
            ZemRawColldouble expected;
            ZemRawColldouble found;
            ZemRawCollint mapping;
            EXPECT_EQ(kept.Build(route, found, mapping), afresh.Build(route, expected, mapping)) << edit;
            EXPECT_EQ(found, expected) << edit;
            sheet.Undo();
        };
        expectAsAfresh("made");
        Objects gone;
        for (int index = 0; index < count; ++index) gone.Append(members[1 + index * 4 % kMembers]);
        // With them, a route, a note and a symbol of the view come and go, which the view's lists then show.
        sheet.Step([&] {
            gone.Append(lines[5]);
            gone.Append(across);
            gone.Append(note);
            ASSERT_EQ(ZemHost::Delete(gone), S_OK);
            DrawRoute(sheet, {{195, 0}, {195, 250}});
            ZemHost::AddText(sheet.root, ZemHost::CreateText(sheet.document, "new", {100, 70}, 4));
            ZemHost::PlaceSymbol(sheet.view, reference, {250, 80});
        });
        expectAsAfresh("deleted");
        sheet.Undo();
        expectAsAfresh("brought back");
    }
}

} // namespace
