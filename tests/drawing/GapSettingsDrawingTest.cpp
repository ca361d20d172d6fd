#include "ZemHostDelete.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemOrvRoutingServices.h"
#include "ZemTamVisuEventsToolbox.h"
#include "drawing/Scene.h"

#include <fstream>
#include <regex>
#include <span>
#include <sstream>
#include <unistd.h>

namespace {

/// Rows and uprights that cross at shared points, with a symbol over them and a note.
struct Crossing {
    Crossing()
    {
        for (const double y : {0.0, 20.0}) rows.push_back(DrawRoute(sheet, {{-50, y}, {50, y}}));
        for (const double x : {0.0, 30.0}) DrawRoute(sheet, {{x, -40}, {x, 40}});
        DrawRoute(sheet, {{0, -30}, {0, 50}});
        DrawRoute(sheet, {{-30, -30}, {30, 30}});
        ZemHost::AddText(sheet.root, ZemHost::CreateText(sheet.document, "note", {-35, 20}, 4));
    }

    ZemIOrvGapProperties* operator->() const { return ZemIOrvGapProperties_var{sheet.root}.Get(); }

    Sheet sheet;
    std::vector<ZemIOrvRoute_var> rows;
    TwoPortSymbol mark{sheet, {30, 20}};
};

struct Change {
    const char* name;
    void (*apply)(Crossing&);
    bool isStep = true;
};

void EvaluateGaps(const Crossing& crossing)
{
    ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(crossing.sheet.root, true, true, true), S_OK);
}

/// The setters of the gap settings announce nothing, so a change of them redraws the view.
void Set(Crossing& crossing, void (*set)(Crossing&))
{
    set(crossing);
    ZemTamVisuEventsToolbox::DispatchModify(crossing.sheet.root);
}

// clang-format off
const Change kChanges[] = {
    {"half circles",        [](Crossing& c) { Set(c, [](Crossing& c) { c->SetGapVisuMode(OrvGapHalfCircle); }); }},
    {"bridges",             [](Crossing& c) { Set(c, [](Crossing& c) { c->SetGapVisuMode(OrvGapBridge); }); }},
    {"taller bridges",      [](Crossing& c) { Set(c, [](Crossing& c) { c->SetGapRepresentationSize(7); }); }},
    {"undo",                [](Crossing& c) { c.sheet.Undo(); }, false},
    {"redo",                [](Crossing& c) { c.sheet.Redo(); }, false},
    {"wider spacing",       [](Crossing& c) { Set(c, [](Crossing& c) { c->SetGapSpacing(5); }); }},
    {"break marks",         [](Crossing& c) { Set(c, [](Crossing& c) { c->SetGapVisuMode(OrvGapBreakMarks); }); }},
    {"rows yield",          [](Crossing& c) { Set(c, [](Crossing& c) { c->SetGapPriority(OrvGapOnHorizontal); }); }},
    {"undo",                [](Crossing& c) { c.sheet.Undo(); }, false},
    {"undo",                [](Crossing& c) { c.sheet.Undo(); }, false},
    {"redo",                [](Crossing& c) { c.sheet.Redo(); }, false},
    {"redo",                [](Crossing& c) { c.sheet.Redo(); }, false},
    {"unknown mode",        [](Crossing& c) { Set(c, [](Crossing& c) { c->SetGapVisuMode(7); }); }},
    {"move over a crossing",[](Crossing& c) { c.mark->SetPosition({0, 0}); }},
    {"tight and flat",      [](Crossing& c) { Set(c, [](Crossing& c) { c->SetGapSpacing(0.5); c->SetGapRepresentationSize(0); c->SetGapVisuMode(OrvGapBridge); }); }},
    {"bend a row",          [](Crossing& c) { ZemIOrvRouteDescription_var(c.rows[1])->UpdateFreePoints({{10, 20}, {10, 30}}); }},
    {"delete a row",        [](Crossing& c) { ZemHost::Delete({c.rows[0]}); }},
    // A command may evaluate the gaps within its step, which its undo then takes back with the rest.
    {"evaluate in a step",  [](Crossing& c) { c->SetGapVisuMode(OrvGapHalfCircle); c->SetGapSpacing(2); EvaluateGaps(c); c.mark->SetPosition({-20, 0}); EvaluateGaps(c); }},
    {"undo",                [](Crossing& c) { c.sheet.Undo(); }, false},
    {"redo",                [](Crossing& c) { c.sheet.Redo(); }, false},
    {"undo all",            [](Crossing& c) { while (c.sheet.Undo()) {} }, false},
    {"redo all",            [](Crossing& c) { while (c.sheet.Redo()) {} }, false},
};
// clang-format on

void Apply(const Change& change, Crossing& crossing)
{
    if (change.isStep)
        crossing.sheet.Step([&] { change.apply(crossing); });
    else
        change.apply(crossing);
}

/// What a drawing exports, but the number that the painter gives each surface it makes.
std::string SvgOf(Drawing& drawing)
{
    const std::filesystem::path file = testing::TempDir() + "vandrel-gaps-" + std::to_string(getpid()) + ".svg";
    EXPECT_EQ(drawing.WriteSvg(file), S_OK);
    const std::string contents = (std::stringstream{} << std::ifstream{file}.rdbuf()).str();
    std::filesystem::remove(file);
    return std::regex_replace(contents, std::regex{"id=\"surface[0-9]+\""}, "");
}

struct Shown {
    Strokes onScreen;
    Strokes inPrint;
    std::string exported;
};

Shown ShownBy(Drawing& screen, Drawing& print, const ZemBaseUnknown_var& view)
{
    return {StrokesOf(screen, view), StrokesOf(print, view), SvgOf(print)};
}

/// What a view that took these changes shows once its gaps are evaluated for the first time.
Shown ShownAfresh(std::span<const Change> changes)
{
    Crossing crossing;
    for (const Change& change : changes) Apply(change, crossing);
    EvaluateGaps(crossing);
    Drawing screen{crossing.sheet.view}, print{crossing.sheet.view, ZemDisplay::Print};
    return ShownBy(screen, print, crossing.sheet.view);
}

TEST(GapSettingsDrawing, ShowsAfterEachChangeTheGapsOfAFirstEvaluation)
{
    Crossing crossing;
    const ZemBaseUnknown_var& view = crossing.sheet.view;
    EvaluateGaps(crossing);
    Drawing screen{view}, print{view, ZemDisplay::Print};
    ShownBy(screen, print, view);
    for (std::size_t done = 1; done <= std::size(kChanges); ++done) {
        SCOPED_TRACE(kChanges[done - 1].name);
        Apply(kChanges[done - 1], crossing);
        EvaluateGaps(crossing);
        const Shown afresh = ShownAfresh(std::span{kChanges}.first(done));
        const Shown shown = ShownBy(screen, print, view);
        EXPECT_EQ(shown.onScreen, afresh.onScreen);
        EXPECT_EQ(shown.inPrint, afresh.inPrint);
        EXPECT_EQ(shown.exported, afresh.exported);
    }
    EXPECT_EQ(crossing.sheet.reports.Take(), Reports::List{});
}

// The setters announce nothing, and an evaluation of the gaps tells every route: so a drawing that nothing else
// redrew shows the new settings once the gaps are evaluated, even where no gap moved.
TEST(GapSettingsDrawing, ShowsSettingsThatNobodyRedrewOnceTheGapsAreEvaluated)
{
    const struct {
        const char* name;
        void (*set)(Crossing&);
    } cases[] = {
        {"mode", [](Crossing& c) { c->SetGapVisuMode(OrvGapBridge); }},
        {"sign size", [](Crossing& c) { c->SetGapRepresentationSize(9); }},
        {"spacing", [](Crossing& c) { c->SetGapSpacing(1); }},
        {"priority", [](Crossing& c) { c->SetGapPriority(OrvGapOnHorizontal); }},
    };
    Crossing crossing;
    const ZemBaseUnknown_var& view = crossing.sheet.view;
    crossing->SetGapVisuMode(OrvGapHalfCircle);
    EvaluateGaps(crossing);
    Drawing screen{view};
    StrokesOf(screen, view);
    for (const auto& change : cases) {
        SCOPED_TRACE(change.name);
        const Strokes before = StrokesOf(Drawing{view}, view);
        crossing.sheet.Step([&] { change.set(crossing); });
        EvaluateGaps(crossing);
        EXPECT_FALSE(StrokesOf(Drawing{view}, view) == before);
        EXPECT_EQ(StrokesOf(screen, view), StrokesOf(Drawing{view}, view));
    }
    EXPECT_EQ(crossing.sheet.reports.Take(), Reports::List{});
}

} // namespace
