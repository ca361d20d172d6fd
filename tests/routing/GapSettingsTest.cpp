/*
 * Checks that re-evaluating a view's gaps after a change gives exactly the gaps that cutting every
 * route from nothing would give. Two sheets with the same contents take the same edits in
 * lockstep: one is kept up to date through EvaluateGaps, while the other has its gaps wiped and
 * recomputed by the toolbox, and their gap lists are then compared route by route. The edits come
 * from tables whose rows run in order on the same pair of sheets, so each row starts from what the
 * rows before it left, undo history included. A last test has the toolbox recut some routes on its
 * own and expects the next evaluation to restore the full result.
 */
#include "Fixture.h"
#include "ZemHostDelete.h"
#include "ZemHostShapes.h"
#include "ZemIAnnSet.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIVisProperties.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"

#include <string>

// Defined in GapsTest.cpp, so both files must be linked together. It stays outside the unnamed
// namespace because googletest finds it by argument-dependent lookup when it prints the gap lists
// of a failed comparison.
void PrintTo(const OrvGapIntersection& gap, std::ostream* out);

namespace {

using GapList = std::vector<OrvGapIntersection>;

// Gaps are numbered from 1, hence the inclusive end: a route with three gaps is read at 1, 2 and
// 3, and one without gaps gives an empty list. The lists are compared element by element, so the
// order in which a route holds its gaps counts as well as their values.
GapList GapsOf(const ZemIOrvRouteIntersections_var& route)
{
    GapList gaps;
    for (int index = 1; index <= route->GetNumberOfGaps(); ++index) gaps.push_back(route->GetGap(index));
    return gaps;
}

// What may cut the routes, in the order in which EvaluateGaps takes it. An empty initializer turns
// everything on, so {} in the tables means a full evaluation, while {true, false, false} lets
// routes alone cut.
struct Flags {
    bool routes = true, symbols = true, texts = true;
};

// Works on routes and symbols alike, as both convert to the properties interface. The tables use
// it to change how wide a gap the object cuts. A failure is recorded but does not stop the caller.
void SetLineType(const ZemIVisProperties_var& object, unsigned type)
{
    EXPECT_EQ(object->SetPropertiesAtt({.lineType = type}, ZemVisPropertyType::LineType, ZemVisGeomType::Line), S_OK);
}

/// Routes that cross at shared points, of equal lengths, with a symbol and texts over them.
struct Junction : Sheet {
    Junction()
    {
        // The rows meet the uprights at x = 0 and x = 30, so the crossings lie at (0, 0), (30, 0),
        // (0, 20) and (30, 20). The tables rely on these points: several edits move the symbol
        // onto one of them.
        across.push_back(DrawRoute(*this, {{-50, 0}, {50, 0}}));
        across.push_back(DrawRoute(*this, {{-50, 20}, {50, 20}}));
        // Two uprights along one line meet every row at the same points, as does a diagonal at the origin.
        along.push_back(DrawRoute(*this, {{0, -40}, {0, 40}}));
        // Shares the stretch from y = -30 to y = 40 with the upright before it, and each of the
        // two sticks out at one end.
        along.push_back(DrawRoute(*this, {{0, -30}, {0, 50}}));
        along.push_back(DrawRoute(*this, {{30, -40}, {30, 40}}));
        DrawRoute(*this, {{-30, -30}, {30, 30}});
        // Two rows whose gaps on an upright start at the same point, one of them wider.
        tied.push_back(DrawRoute(*this, {{-50, 10.1}, {50, 10.1}}));
        tied.push_back(DrawRoute(*this, {{-50, 11.6}, {50, 11.6}}));
        // The rows lie 1.5 apart, so both gaps start at the same point only if the wider one
        // reaches 1.5 further to each side: 11.6 - (h + 1.5) = 10.1 - h. The heights of the rows
        // and this line type therefore belong together, and changing one alone loses the tie.
        SetLineType(tied[1], 5);
        // A corner on a row.
        DrawRoute(*this, {{-20, -40}, {-20, 0}, {-40, 0}});
        // The note lies on the row at y = 20. The label is placed in the symbol's own frame, so
        // with the symbol at (30, 20) it lies at (30, 28), on the upright at x = 30, and it
        // follows the symbol when an edit moves or turns it.
        ZemHost::AddText(root, ZemHost::CreateText(document, "note", {-35, 20}, 4));
        ZemHost::AddText(mark.symbol, ZemHost::CreateText(document, "label", {0, 8}, 3));
    }

    // One list for each route, in the order of the view, with an empty list for a route without
    // gaps. Two sheets can be compared this way only while both have taken the same edits, since
    // lists are matched by position.
    std::vector<GapList> AllGaps() const
    {
        std::vector<GapList> all;
        for (const ZemIOrvRouteIntersections_var route : RoutesOf(*this)) all.push_back(GapsOf(route));
        return all;
    }

    /// What a first evaluation gives: the toolbox on every route, from nothing. With `only`, on that many of the
    /// first routes alone, which then cut one another only; all routes' gaps are answered.
    std::vector<GapList> CutFromNothing(Flags flags, int only = 0) const
    {
        Objects routes = RoutesOf(*this);
        // Zero takes all routes. Otherwise `only` must not exceed the number of routes, and
        // positions count from 1. Routes left out are neither wiped nor cut, so they keep the gaps
        // they had and still appear in the answer.
        if (only) {
            Objects some;
            for (int position = 1; position <= only; ++position) some.Append(routes[position]);
            routes = some;
        }
        Objects symbols;
        Objects annotations;
        // The flag asks for the members of groups too.
        ZemIOrvSymbolSet_var(root)->GetSymbols(symbols, true);
        ZemIAnnSet_var(root)->GetAnnotations(annotations);
        // Wiping comes first, so that a gap left by an earlier evaluation cannot pass for one
        // found now.
        for (const ZemIOrvRouteIntersections_var route : routes) route->RemoveAllGaps();
        // An EXPECT, because googletest's ASSERT macros can only be used in functions that return
        // void.
        EXPECT_EQ(ZemOrvRoutingToolbox::ComputeRoutesIntersections(routes, symbols, annotations, flags.routes,
                                                                   flags.symbols, flags.texts, root),
                  S_OK);
        return AllGaps();
    }

    // The tables pick routes by index: along[0] and along[1] share the line x = 0, along[2] stands
    // at x = 30, and tied[0] is the narrower of the tied rows. The diagonal and the route with the
    // corner are in none of these lists.
    std::vector<ZemIOrvRoute_var> across;
    std::vector<ZemIOrvRoute_var> along;
    std::vector<ZemIOrvRoute_var> tied;
    // Initialized before the constructor's body runs, which is why the body can already hang a
    // label on it.
    TwoPortSymbol mark{*this, {30, 20}};
};

// One row of a table. Rows with isStep set are applied inside one step of the history, so a single
// undo takes back all that such a row did, as "undo both" does after a move and a new spacing.
// Undo, redo and rows that change nothing run outside a step. Adding or moving a row shifts what
// later undo rows take back. The flags are read by the first test only; the second one sets its
// own.
struct Move {
    const char* name;
    Flags flags;
    void (*apply)(Junction&);
    bool isStep = true;
};

// The settings belong to the root; the view object itself has none.
ZemIOrvGapProperties_var SettingsOf(Junction& sheet)
{
    return sheet.root;
}

// clang-format off
const Move kMoves[] = {
    {"first",                    {}, [](Junction&) {}, false},
    {"again",                    {}, [](Junction&) {}, false},
    {"narrow spacing",           {}, [](Junction& j) { SettingsOf(j)->SetGapSpacing(0.5); }},
    {"undo",                     {}, [](Junction& j) { j.Undo(); }, false},
    {"redo",                     {}, [](Junction& j) { j.Redo(); }, false},
    {"horizontal priority",      {}, [](Junction& j) { SettingsOf(j)->SetGapPriority(OrvGapOnHorizontal); }},
    {"routes only",              {true, false, false}, [](Junction&) {}, false},
    {"symbols and texts",        {false, true, true}, [](Junction&) {}, false},
    {"nothing",                  {false, false, false}, [](Junction&) {}, false},
    {"move while nothing cuts",  {false, false, false}, [](Junction& j) { j.mark->SetPosition({0, 0}); }},
    {"everything",               {}, [](Junction&) {}, false},
    {"undo priority",            {}, [](Junction& j) { j.Undo(); j.Undo(); }, false},
    {"redo priority",            {}, [](Junction& j) { j.Redo(); }, false},
    {"undo priority again",      {}, [](Junction& j) { j.Undo(); }, false},
    {"move and widen together",  {}, [](Junction& j) { j.mark->SetPosition({0, 20}); SettingsOf(j)->SetGapSpacing(8); }},
    {"undo both",                {}, [](Junction& j) { j.Undo(); }, false},
    {"redo both",                {}, [](Junction& j) { j.Redo(); }, false},
    {"change and change back",   {}, [](Junction& j) { SettingsOf(j)->SetGapSpacing(1); SettingsOf(j)->SetGapSpacing(8); }},
    {"no spacing",               {}, [](Junction& j) { SettingsOf(j)->SetGapSpacing(0); }},
    {"negative spacing",         {}, [](Junction& j) { SettingsOf(j)->SetGapSpacing(-1); }},
    {"bend an upright",          {}, [](Junction& j) { ZemIOrvRouteDescription_var(j.along[1])->UpdateFreePoints({{0, 10}, {10, 10}}); }},
    {"widen an upright",         {}, [](Junction& j) { SetLineType(j.along[0], 7); }},
    {"rows yield",               {}, [](Junction& j) { SettingsOf(j)->SetGapPriority(OrvGapOnHorizontal); SettingsOf(j)->SetGapSpacing(0.3); }},
    {"widen the other upright",  {}, [](Junction& j) { SetLineType(j.along[1], 5); }},
    {"widen the symbol",         {}, [](Junction& j) { SetLineType(j.mark.symbol, 9); }},
    {"undo a widening",          {}, [](Junction& j) { j.Undo(); }, false},
    {"delete an upright",        {}, [](Junction& j) { ZemHost::Delete({j.along[0]}); }},
    {"undo the deletion",        {}, [](Junction& j) { j.Undo(); }, false},
    {"widen and uprights yield", {}, [](Junction& j) { SetLineType(j.across[0], 4); SettingsOf(j)->SetGapPriority(OrvGapOnVertical); }},
    {"undo it",                  {}, [](Junction& j) { j.Undo(); }, false},
    {"redo it",                  {}, [](Junction& j) { j.Redo(); }, false},
    {"evaluate within a step",   {}, [](Junction& j) { SettingsOf(j)->SetGapSpacing(2); ZemOrvRoutingServices::EvaluateGaps(j.root, true, true, true); j.mark->SetPosition({-20, 0}); ZemOrvRoutingServices::EvaluateGaps(j.root, true, true, true); }},
    {"undo the evaluated step",  {}, [](Junction& j) { j.Undo(); }, false},
    {"redo the evaluated step",  {}, [](Junction& j) { j.Redo(); }, false},
    {"evaluate otherwise within",{}, [](Junction& j) { ZemOrvRoutingServices::EvaluateGaps(j.root, false, true, false); SettingsOf(j)->SetGapPriority(OrvGapOnVertical); ZemOrvRoutingServices::EvaluateGaps(j.root, true, false, true); }},
    {"undo that step",           {}, [](Junction& j) { j.Undo(); }, false},
    {"redo that step",           {}, [](Junction& j) { j.Redo(); }, false},
    {"undo all",                 {}, [](Junction& j) { while (j.Undo()) {} }, false},
    {"redo all",                 {}, [](Junction& j) { while (j.Redo()) {} }, false},
};
// clang-format on

TEST(GapSettings, GiveAfterEachChangeTheGapsOfAFirstEvaluation)
{
    Junction evaluated;
    Junction fresh;
    for (const Move& move : kMoves) {
        // Names the row in each failure below, as one loop runs them all.
        SCOPED_TRACE(move.name);
        for (Junction* sheet : {&evaluated, &fresh})
            if (move.isStep)
                sheet->Step([&] { move.apply(*sheet); });
            else
                move.apply(*sheet);
        // An ASSERT, since later rows build on this one. S_OK is expected even when the flags let
        // nothing cut.
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, move.flags.routes, move.flags.symbols,
                                                      move.flags.texts),
                  S_OK);
        // Some rows call EvaluateGaps themselves, and do so on both sheets. The wipe in
        // CutFromNothing keeps what that stored on the fresh sheet out of the expected gaps.
        EXPECT_EQ(evaluated.AllGaps(), fresh.CutFromNothing(move.flags));
    }
    // Rows do not check what their calls answer, so this also shows that no edit made a report,
    // not even the one that sets a negative spacing.
    EXPECT_EQ(evaluated.reports.Take(), Reports::List{});
    EXPECT_EQ(fresh.reports.Take(), Reports::List{});
}

// clang-format off
const Move kEdits[] = {
    {"move the symbol over a crossing", {}, [](Junction& j) { j.mark->SetPosition({0, 0}); }},
    {"turn the symbol",                 {}, [](Junction& j) { j.mark->SetAngle(90); }},
    {"label the symbol",                {}, [](Junction& j) { ZemHost::AddText(j.mark.symbol, ZemHost::CreateText(j.document, "more", {0, -6}, 3)); }},
    {"add a symbol",                    {}, [](Junction& j) { TwoPortSymbol{j, {30, 0}}; }},
    {"add a note",                      {}, [](Junction& j) { ZemHost::AddText(j.root, ZemHost::CreateText(j.document, "x", {0, -20}, 4)); }},
    {"draw a route",                    {}, [](Junction& j) { DrawRoute(j, {{-45, -50}, {-45, 50}}); }},
    {"bend a row",                      {}, [](Junction& j) { ZemIOrvRouteDescription_var(j.across[1])->UpdateFreePoints({{10, 20}, {10, 30}}); }},
    {"widen a row",                     {}, [](Junction& j) { SetLineType(j.across[0], 6); }},
    {"widen the symbol",                {}, [](Junction& j) { SetLineType(j.mark.symbol, 5); }},
    {"delete an upright",               {}, [](Junction& j) { ZemHost::Delete({j.along[2]}); }},
    {"delete the narrow tied row",      {}, [](Junction& j) { ZemHost::Delete({j.tied[0]}); }},
    {"undo the deletion",               {}, [](Junction& j) { j.Undo(); }, false},
    {"redo the deletion",               {}, [](Junction& j) { j.Redo(); }, false},
    {"undo it again",                   {}, [](Junction& j) { j.Undo(); }, false},
    {"delete the symbol",               {}, [](Junction& j) { ZemHost::Delete({j.mark.symbol}); }},
    {"undo",                            {}, [](Junction& j) { j.Undo(); }, false},
    {"undo again",                      {}, [](Junction& j) { j.Undo(); }, false},
    {"redo",                            {}, [](Junction& j) { j.Redo(); }, false},
    {"rows yield",                      {}, [](Junction& j) { SettingsOf(j)->SetGapPriority(OrvGapOnHorizontal); }},
    {"move the symbol back",            {}, [](Junction& j) { j.mark->SetPosition({30, 20}); }},
    {"wider spacing",                   {}, [](Junction& j) { SettingsOf(j)->SetGapSpacing(6); }},
    {"undo all",                        {}, [](Junction& j) { while (j.Undo()) {} }, false},
    {"redo all",                        {}, [](Junction& j) { while (j.Redo()) {} }, false},
};
// clang-format on

TEST(GapSettings, GiveAfterEachEditTheGapsOfAFirstEvaluationWhateverCutsTheRoutes)
{
    for (int mix = 0; mix < 8; ++mix) {
        // Each bit of the counter is one flag, so the eight rounds cover every combination: 5,
        // which is 4 + 1, lets routes and texts cut but not symbols.
        const Flags flags{(mix & 1) != 0, (mix & 2) != 0, (mix & 4) != 0};
        SCOPED_TRACE("routes " + std::to_string(flags.routes) + ", symbols " + std::to_string(flags.symbols) +
                     ", texts " + std::to_string(flags.texts));
        Junction evaluated;
        Junction fresh;
        // Evaluates before the first edit, so that every row, the first included, changes a view
        // whose gaps were already evaluated with these flags.
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, flags.routes, flags.symbols, flags.texts), S_OK);
        for (const Move& edit : kEdits) {
            SCOPED_TRACE(edit.name);
            for (Junction* sheet : {&evaluated, &fresh})
                if (edit.isStep)
                    sheet->Step([&] { edit.apply(*sheet); });
                else
                    edit.apply(*sheet);
            ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, flags.routes, flags.symbols, flags.texts),
                      S_OK);
            EXPECT_EQ(evaluated.AllGaps(), fresh.CutFromNothing(flags));
        }
        EXPECT_EQ(evaluated.reports.Take(), Reports::List{});
        EXPECT_EQ(fresh.reports.Take(), Reports::List{});
    }
}

TEST(GapSettings, GiveTheGapsOfAFirstEvaluationAfterTheToolboxCutSomeRoutes)
{
    // The partial cut runs with everything, with routes alone, with symbols alone and with
    // nothing. In the last case the chosen routes are wiped and nothing is let in to cut them
    // again.
    for (const Flags partial :
         {Flags{}, Flags{true, false, false}, Flags{false, true, false}, Flags{false, false, false}})
        for (int some = 1; some <= 7; ++some) {
            // The sheet has nine routes, so with at most seven recut, two or more keep the gaps of
            // the full evaluation.
            SCOPED_TRACE(std::to_string(some) + " routes");
            Junction evaluated;
            Junction fresh;
            ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true), S_OK);
            // Called for its effect on the stored gaps; its answer is dropped. The toolbox is used
            // directly here, not through EvaluateGaps, which must then put right the gaps of
            // routes that no edit has touched.
            evaluated.CutFromNothing(partial, some);
            ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true), S_OK);
            EXPECT_EQ(evaluated.AllGaps(), fresh.CutFromNothing({}));
            // Within a step, as a command would.
            evaluated.Step([&] { evaluated.CutFromNothing(partial, some); });
            ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true), S_OK);
            EXPECT_EQ(evaluated.AllGaps(), fresh.CutFromNothing({}));
            // Undoing and then redoing the step that held the partial cut changes the history
            // under the evaluated gaps twice more. The expected gaps stay the same throughout, as
            // the fresh sheet takes no edit.
            evaluated.Undo();
            ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true), S_OK);
            EXPECT_EQ(evaluated.AllGaps(), fresh.CutFromNothing({}));
            evaluated.Redo();
            ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true), S_OK);
            EXPECT_EQ(evaluated.AllGaps(), fresh.CutFromNothing({}));
        }
}

} // namespace
