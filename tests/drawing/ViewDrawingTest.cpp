#include "ZemIOrvGapProperties.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIRekViewPositioning.h"
#include "ZemIVisu.h"
#include "ZemOrvRoutingServices.h"
#include "ZemTamFeatureServices.h"
#include "drawing/Scene.h"

#include <fstream>

namespace {

/// A pump that feeds two tanks from a stacked port, a loose route across both pipes, a smoothed route and a group.
struct Plant {
    Plant()
    {
        pump.right->SetVisuType(OrvPortCircle);
        loose->GetExtremityB()->SetVisuType(OrvPortCircle);
        DescriptionOf(smoothed)->SetVisuRepresentation(OrvVisuRepresentation::Bezier);

        const ZemIOrvStackingManager_var stacking = MainPointOf(pump.right);
        stacking->SetStack(1);
        stacking->SetStackingDistance(6);
        ZemOrvRoutingServices::BuildStacking(stacking);
        const ZemIOrvGapProperties_var gaps = sheet.root;
        gaps->SetGapVisuMode(OrvGapHalfCircle);
        EvaluateGaps();
    }

    void EvaluateGaps() const { ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, false, false); }

    Sheet sheet;
    TwoPortSymbol pump{sheet, {0, 0}}, upper{sheet, {120, 30}}, lower{sheet, {120, -30}};
    TwoPortSymbol spare{sheet, {0, 80}}, other{sheet, {40, 80}};
    ZemBaseUnknown_var label = AddLabel(sheet, pump.symbol, "Pump", {});
    ZemBaseUnknown_var portLabel = AddLabel(sheet, upper.right, "out", {6, 0});
    ZemIOrvRoute_var upperPipe = BuildRoute(sheet, pump.right, upper.left);
    ZemIOrvRoute_var lowerPipe = BuildRoute(sheet, pump.right, lower.left);
    ZemIOrvRoute_var loose = DrawRoute(sheet, {{95, -60}, {95, 60}});
    ZemIOrvRoute_var smoothed = DrawRoute(sheet, {{-10, -60}, {30, -60}, {30, -30}});
    ZemIOrvSymbolOnRoute_var valve = AddSymbolOnRoute(sheet, loose);
    ZemIOrvGroup_var group = Group(sheet, {spare.symbol, other.symbol});
};

struct ViewDrawing : testing::Test, Plant {
    Drawing drawing{sheet.view};
};

TEST_F(ViewDrawing, HoldsEverythingInOrder)
{
    EXPECT_EQ(Outline(drawing.GetRep(), 2), "WYLMemORVView[OrvViewRoot[OrvRoute OrvRoute OrvRoute OrvRoute "
                                            "OrvSymbolInstance OrvSymbolInstance OrvSymbolInstance OrvGroup]]");
    const std::pair<ZemBaseUnknown_var, const char*> cases[] = {
        {upperPipe, "OrvRoute[{line line}]"},
        {loose, "OrvRoute[{line arc arc} OrvSymbolOnRoute OrvExtremity OrvExtremity]"},
        {smoothed, "OrvRoute[{line} OrvExtremity OrvExtremity]"},
        {pump.symbol, "OrvSymbolInstance[OrvRepresentation OrvPortInstance OrvPortInstance]"},
        {valve, "OrvSymbolOnRoute[OrvRepresentation]"},
        {group, "OrvGroup[[OrvSymbolInstance OrvSymbolInstance]]"},
    };
    for (const auto& [object, outline] : cases) EXPECT_EQ(Outline(RepOf(drawing, object), 1), outline);
    EXPECT_TRUE(Near(BoxOf(StrokesOf(drawing, valve)[1]).Center(), Point{95, 0}));
}

TEST_F(ViewDrawing, ASecondBuildGivesAnEqualTreeAndLeavesNothingBehind)
{
    std::vector<std::weak_ptr<ZemRep>> reps;
    {
        Drawing second{sheet.view};
        EXPECT_EQ(Outline(second.GetRep()), Outline(drawing.GetRep()));
        EXPECT_EQ(StrokesOf(second, sheet.view), StrokesOf(drawing, sheet.view));
        std::ranges::copy(Flatten(second.GetRep()), std::back_inserter(reps));
    }
    EXPECT_TRUE(std::ranges::all_of(reps, &std::weak_ptr<ZemRep>::expired));

    const ZemI2DGeoVisu_var visu = group;
    EXPECT_EQ(Outline(visu->BuildRep()), Outline(visu->BuildRep()));
    EXPECT_EQ(visu->ModifyRep(ZemTamModifyMatrix{group}), 0) << "it has no rep";
    EXPECT_EQ(visu->GiveRep(), visu->GiveRep());
}

TEST_F(ViewDrawing, AMoveChangesMatricesAndRebuildsOnlyTheRoutesThatFollow)
{
    const Objects kept{sheet.root, upper.symbol, lower.symbol, loose, group, spare.symbol};
    std::vector<ZemRepPtr> before;
    for (const ZemBaseUnknown_var& object : kept) before.push_back(RepOf(drawing, object));
    const ZemRepPtr pipe = RepOf(drawing, upperPipe);

    upper->SetPosition({130, 45});
    group->SetPosition({7, 100});
    EXPECT_EQ(RepOf(drawing, upper.symbol)->GetMatrix().Widened().GetOrigin(), Point(130, 45));
    EXPECT_TRUE(Near(BoxOf(StrokesOf(drawing, spare.symbol)[1]).Center(), Point{-13, 100}));
    EXPECT_NE(RepOf(drawing, upperPipe), pipe);
    for (int position = 1; const ZemRepPtr& rep : before) EXPECT_EQ(RepOf(drawing, kept[position++]), rep);
}

TEST(LiveDrawing, EqualsANewOneAfterEachEditAndItsUndoAndRedo)
{
    const std::pair<const char*, void (*)(Plant&)> edits[] = {
        {"move",
         [](Plant& plant) {
             plant.pump->SetPosition({-20, 15});
         }},
        {"turn", [](Plant& plant) { plant.lower->SetAngle(90); }},
        {"flip", [](Plant& plant) { plant.pump->Flip(); }},
        {"move a port",
         [](Plant& plant) {
             plant.pump.right->SetPosition({10, 3});
         }},
        {"move a free end", [](Plant& plant) { plant.loose->SetExtremityBPosition(95, 70); }},
        {"disconnect", [](Plant& plant) { plant.upperPipe->DisconnectExtremityB(); }},
        {"scale the group", [](Plant& plant) { plant.group->SetScale(2); }},
        {"move a member",
         [](Plant& plant) {
             plant.spare->SetPosition({-30, 10});
         }},
        {"group",
         [](Plant& plant) {
             Group(plant.sheet, {plant.upper.symbol, plant.lower.symbol});
         }},
        {"ungroup", [](Plant& plant) { ZemIOrvGroupManager_var(plant.sheet.view)->Ungroup(plant.group); }},
        {"add a symbol",
         [](Plant& plant) {
             TwoPortSymbol{plant.sheet, {0, -90}};
         }},
        {"add a route", [](Plant& plant) { BuildRoute(plant.sheet, plant.upper.right, plant.lower.right); }},
        {"add a label", [](Plant& plant) { AddLabel(plant.sheet, plant.lower.symbol, "Tank", {}); }},
        {"add a port",
         [](Plant& plant) {
             ZemHost::AddPort(plant.lower.symbol, {0, 5}, kUp, OrvPortCircle);
         }},
        {"add a valve", [](Plant& plant) { AddSymbolOnRoute(plant.sheet, plant.smoothed); }},
        {"delete", [](Plant& plant) { ZemTamModelerProtectedServices::DeleteFeature(plant.smoothed); }},
        {"zoom", [](Plant& plant) { ZemIRekViewPositioning_var(plant.sheet.view)->SetScale(2); }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.first);
        Plant plant;
        const auto expectToFollow = [&](const char* what, auto change) {
            Drawing screen{plant.sheet.view}, print{plant.sheet.view, ZemDisplay::Print};
            change();
            const ZemBaseUnknown_var& view = plant.sheet.view;
            const std::array followed{StrokesOf(screen, view), StrokesOf(print, view)};
            EXPECT_TRUE(followed[0] == StrokesOf(Drawing{view}, view)) << what;
            EXPECT_TRUE(followed[1] == StrokesOf(Drawing{view, ZemDisplay::Print}, view)) << what;
        };
        expectToFollow("edit", [&] { plant.sheet.Step([&] { edit.second(plant); }); });
        expectToFollow("gaps", [&] { plant.sheet.Step([&] { plant.EvaluateGaps(); }); });
        expectToFollow("undo", [&] {
            while (plant.sheet.Undo()) continue;
        });
        expectToFollow("redo", [&] {
            while (plant.sheet.Redo()) continue;
        });
    }
}

TEST_F(ViewDrawing, PicksDecodeToThePickedObject)
{
    const auto main = [](const ZemBaseUnknown_var& component) {
        return Stored(component, "compRepresentation").GetLink();
    };
    const std::pair<Point, Objects> cases[] = {
        {{95.5, -50}, {loose}},
        {{99, 30}, {loose}},
        {{96, 60.5}, {loose, loose->GetExtremityB()}},
        {{97.5, 1}, {loose, valve, main(valve)}},
        {{10, 0}, {pump.symbol, pump.right}},
        {{1, 1}, {pump.symbol, main(pump.symbol), label}},
        {{-5, 5}, {pump.symbol, main(pump.symbol)}},
        {{136, 30}, {upper.symbol, upper.right, portLabel}},
        {{40, 85}, {group, other.symbol, main(other.symbol)}},
    };
    const Drawing newer{sheet.view};
    for (const auto& [point, objects] : cases) {
        Objects expected{sheet.view, sheet.root};
        expected.AppendAll(objects);
        EXPECT_EQ(drawing.Pick(point).GetElements(), expected) << point;
    }
    EXPECT_FALSE(PickAt(drawing, {93.5, -50}));
    EXPECT_FALSE(PickAt(drawing, {NAN, 0}));
}

TEST_F(ViewDrawing, IsWrittenAsSvgAndPng)
{
    AddLabel(sheet, sheet.root, "malformed \xFF", {});
    const std::filesystem::path file = testing::TempDir() + "vandrel-" + std::to_string(getpid());
    const auto contents = [&] { return (std::stringstream{} << std::ifstream{file}.rdbuf()).str(); };

    ASSERT_EQ(drawing.WriteSvg(file), S_OK);
    EXPECT_NE(contents().find("stroke-width"), std::string::npos);
    EXPECT_TRUE(contents().ends_with("</svg>\n"));
    ASSERT_EQ(drawing.WritePng(file, 2), S_OK);
    EXPECT_TRUE(contents().starts_with("\x89PNG"));
    EXPECT_EQ(Drawing{nullptr}.WritePng(file), S_OK);

    EXPECT_EQ(drawing.WritePng(file, NAN), E_FAIL);
    EXPECT_EQ(drawing.WritePng(file / "below a file"), E_FAIL);
    EXPECT_EQ(drawing.WriteSvg(file / "below a file"), E_FAIL);
    std::filesystem::remove(file);
}

} // namespace
