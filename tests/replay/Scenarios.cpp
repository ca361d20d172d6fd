/*
 * Defines fixed runs of edits and captures what a run traces. The recorder and the tests take the
 * runs from the same array and give each a new editor, so that a recording can be compared with a
 * later run. Within a run the order matters, as later edits act on the elements, selections and
 * Ids that earlier ones leave.
 */
#include "Scenarios.h"

namespace {

void Moves(ExplicitEditor& editor)
{
    editor.EditSetViewParameters(0, 0, 0, 1);
    editor.EditSetCollisionMode(2);
    editor.AddSheetWithJog();
    editor.MoveSegments(kRoute, {2}, Shift(3, 0));
    editor.EditAddRouteExtremityText(kRoute, 1, 4);

    Transformation motion;
    // Both calls write to the same motion, so MoveSelection below gets what the call with mode 0
    // leaves in it.
    for (const int mode : {2, 0}) editor.EditComputeTransformation({}, kX, kY, mode, 0, {0, 2.5}, motion);
    editor.EditAddSelectedPoints(kRoute, {});
    editor.EditAddSelectedPoints(kRoute, {4});
    editor.EditAddSelectionBox({});
    editor.EditAddSelectionBox(Square(6));
    editor.MoveSelection(motion);
}

void Obstacle(ExplicitEditor& editor)
{
    editor.EditSetVisualizationParameters(1, 1, 1, 0);
    editor.AddBaseSheet();
    editor.AddSymbol({20, 0});
    editor.CheckSchema();
    editor.AddRoute({{15, -20}, {15, 20}});
    editor.Move({}, {});
}

void Links(ExplicitEditor& editor)
{
    editor.AddBaseSymbols();
    editor.Link(kPortOfA, kPortOfB);
    editor.Move({kB}, Shift(7, 3));
}

void Stack(ExplicitEditor& editor)
{
    editor.EditSetViewParameters(0, 0, 1, 0);
    const int symbol = editor.AddSymbol({0, 0});
    int port = 0;
    editor.EditAddPort(symbol, Square(1), {5, 0}, kX, kY, {0, 0}, kX, 2, port);
    // The three routes share the port made above and lead to new symbols at x = 40, with y at -20,
    // 0 and 20.
    for (const double y : {-20, 0, 20})
        editor.AddRoute({}, port, editor.AddPort(editor.AddSymbol({40, y}), {-5, 0}, {-1, 0}), 2);
    editor.Move({}, {});
}

void LifeOfAFitting(ExplicitEditor& editor)
{
    editor.AddBaseSheet();
    const Fitting fitting = editor.AddFitting();
    editor.Insert(fitting, kRoute, {20, 1});
    editor.Invert(fitting);
    // ReplayTest looks for this slide as symbol 6 at 25, 0, so an edit that changes the fitting's
    // Id breaks that test.
    editor.SlideSymbol(fitting.symbol, {25, 0});
    editor.EditDeleteElement(fitting.symbol);
    editor.Move({kA}, Shift(0, 10));
}

void RouteEdits(ExplicitEditor& editor)
{
    editor.AddSheetWithJog();
    editor.SlideSegment(kRoute, 2, {27, 0});
    editor.SlidePoint(kRoute, 2, {25, 0});
    editor.Extract(kRoute);
    const int other = editor.Split(kRoute, {15, 0}, 0, 1);
    Outcome outcome;
    editor.EditDeleteConstraint(editor.ConstraintsOf(other).at(0).id, outcome.impacted, outcome.diagnostics);

    const int drawn = editor.AddRoute({});
    editor.AddPointConstraint(drawn, {0, 30});
    editor.AddLineConstraint(drawn, {10, 30}, kY);
    int pin = 0;
    int error = 0;
    editor.EditCompleteRoute(drawn, 0, {30, 50}, pin, error);
}

// ReplayTest pairs these with the recorded lambdas by position, so adding, removing or moving one
// calls for a new recording.
constexpr Scenario kScenarios[] = {Moves, Obstacle, Links, Stack, LifeOfAFitting, RouteEdits};

} // namespace

std::span<const Scenario> Scenarios()
{
    // The array lives as long as the program, so the span never dangles.
    return kScenarios;
}

std::string Record(Scenario scenario, ExplicitEditor& editor)
{
    return OutputOf([&] {
        editor.EditSetInputTraces();
        editor.UseExplicitMode();
        scenario(editor);
        editor.EditSetDebugTraces(0, 0);
    });
}
