/*
 * Checks how a view becomes a tree of representations that can be picked, written as SVG or PNG,
 * and painted into pixels. The fixture tests share a plant of symbols, routes and a group and one
 * drawing of its view, set up afresh for each test, and compare outlines, strokes and pick paths
 * with literal values. The placed-view test sets two plants side by side that differ only in where
 * the view stands. The painting tests need no sheet: they hand a picture straight to the painter
 * and read single pixels or compare whole images.
 */
#include "ZemHostPainter.h"
#include "ZemIVisu.h"
#include "drawing/Plant.h"

#include <fstream>
#include <sstream>

namespace {

// Plant is a base so that it is complete before `drawing`, whose initializer reads the view from
// its sheet.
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
    // Lists count from 1 here, so this is the first stroke of the valve.
    EXPECT_TRUE(Near(BoxOf(StrokesOf(drawing, valve)[1]).Center(), Point{95, 0}));
}

TEST_F(ViewDrawing, ASecondBuildGivesAnEqualTreeAndLeavesNothingBehind)
{
    // Weak pointers watch the representations without keeping them alive, so all must have expired
    // once the block has destroyed the second drawing.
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
    // Holding the old representation keeps its address taken. A rebuilt one can therefore not land
    // there and pass for the same in the comparison below.
    const ZemRepPtr pipe = RepOf(drawing, upperPipe);

    upper->SetPosition({130, 45});
    group->SetPosition({7, 100});
    EXPECT_EQ(RepOf(drawing, upper.symbol)->GetMatrix().Widened().GetOrigin(), Point(130, 45));
    // Only the group was moved, to x = 7. The spare symbol's stroke is expected 20 to the left of
    // that, at 7 - 20 = -13.
    EXPECT_TRUE(Near(BoxOf(StrokesOf(drawing, spare.symbol)[1]).Center(), Point{-13, 100}));
    EXPECT_NE(RepOf(drawing, upperPipe), pipe);
    // `kept` counts from 1 and the vector `before` from 0, so the position is counted separately.
    for (int position = 1; const ZemRepPtr& rep : before) EXPECT_EQ(RepOf(drawing, kept[position++]), rep);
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
    // Stays alive while the picks go to the older drawing, which must still decode its own picks
    // when a newer one of the same view exists.
    const Drawing newer{sheet.view};
    for (const auto& [point, objects] : cases) {
        // A pick path runs from the outside in, so each begins with the view and its root.
        Objects expected{sheet.view, sheet.root};
        expected.AppendAll(objects);
        EXPECT_EQ(drawing.Pick(point).GetElements(), expected) << point;
    }
    // At the same height x = 95.5 hit the loose route, so the pick tolerance must end within those
    // 2 units.
    EXPECT_FALSE(PickAt(drawing, {93.5, -50}));
    EXPECT_FALSE(PickAt(drawing, {NAN, 0}));
}

TEST_F(ViewDrawing, IsWrittenAsSvgAndPng)
{
    // The byte FF can't occur in UTF-8. With this label on the sheet, both writers have to cope
    // with malformed text.
    AddLabel(sheet, sheet.root, "malformed \xFF", {});
    const std::filesystem::path file = testing::TempDir() + "vandrel-" + std::to_string(getpid());
    const auto contents = [&] { return (std::stringstream{} << std::ifstream{file}.rdbuf()).str(); };
    // The length is given because the constructor would otherwise stop at the NUL and append
    // nothing.
    const std::string cutAtNul = file.string() + std::string{"\0.svg", 5};
    EXPECT_EQ(drawing.WriteSvg(cutAtNul), E_FAIL);
    EXPECT_EQ(drawing.WritePng(cutAtNul), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the file named by what stands before the NUL";

    ASSERT_EQ(drawing.WriteSvg(file), S_OK);
    EXPECT_NE(contents().find("stroke-width"), std::string::npos);
    EXPECT_TRUE(contents().ends_with("</svg>\n"));
    ASSERT_EQ(drawing.WritePng(file, 2), S_OK);
    EXPECT_TRUE(contents().starts_with("\x89PNG"));
    // A drawing of no view is still a valid, if empty, picture.
    EXPECT_EQ(Drawing{nullptr}.WritePng(file), S_OK);

    EXPECT_EQ(drawing.WritePng(file, NAN), E_FAIL);
    // `file` is a regular file by now, so no path can lead through it and opening must fail.
    EXPECT_EQ(drawing.WritePng(file / "below a file"), E_FAIL);
    EXPECT_EQ(drawing.WriteSvg(file / "below a file"), E_FAIL);
    std::filesystem::remove(file);
}

/// The objects that a pick gives, as text, so that those of two documents compare.
std::string Picked(Drawing& drawing, Point point)
{
    std::ostringstream text;
    // Held in a variable so that it outlives the loop; a temporary inside the range expression
    // could be gone before the first element is read.
    const ZemPathElement path = drawing.Pick(point);
    for (const ZemBaseUnknown_var& object : path.GetElements()) text << object << ' ';
    return text.str();
}

// Its points are in view coordinates, which leave out where the view stands on its sheet.
TEST(PlacedViewDrawing, IsTheSameWhereverTheViewStands)
{
    for (const ZemDisplay display : {ZemDisplay::Screen, ZemDisplay::Print, ZemDisplay::Light}) {
        for (const double scale : {1.0, 2.0, 0.5}) {
            const Plant atOrigin{{.scale = scale}};
            const Plant elsewhere{{.scale = scale, .position = {100, 50}}};
            Drawing expected{atOrigin.sheet.view, display};
            Drawing drawing{elsewhere.sheet.view, display};
            const Strokes expectedStrokes = StrokesOf(expected, atOrigin.sheet.view);
            const Strokes strokes = StrokesOf(drawing, elsewhere.sheet.view);
            // Stops the test here on a mismatch, since the loop below indexes both lists by the
            // same number.
            ASSERT_EQ(strokes.Size(), expectedStrokes.Size());
            for (int index = 1; index <= strokes.Size(); ++index)
                EXPECT_TRUE(Near(strokes[index].points, expectedStrokes[index].points))
                    << "stroke " << index << ", scale " << scale;

            if (display != ZemDisplay::Screen) continue;
            // Steps of 5 give 57 by 51 points, so 2907 picks for each scale.
            for (double x = -25; x < 260; x += 5)
                for (double y = -125; y < 130; y += 5)
                    ASSERT_EQ(Picked(drawing, {x, y}), Picked(expected, {x, y})) << Point{x, y} << ", scale " << scale;
        }
    }
}

TEST(Painting, DrawsASolidLineInItsColourFramedByAShareOfItsLength)
{
    // A line 100 long and 6 thick: the frame adds 3 on each side, and the picture shows 2 pixels per unit.
    ZemGraphicAttributeSet red;
    red.color = ZemGraphicAttributeSet::PackColor(255, 0, 0, 0);
    red.SetLineType(ZemGraphicAttributeSet::kSolidLine);
    red.SetThickness(6);
    Zem2DCustomRep line;
    line.AddGP(Zem2DLineGP{{{0, 0}, {100, 0}}, Zem2DLineGP::Connected}, red);

    // The framed line measures 106 by 6, which at 2 pixels per unit makes 212 by 12. The line
    // itself runs from pixel 6 to 206 along the boundary of rows 5 and 6. The loop below stays 2
    // pixels clear of its ends, while columns 3 and 208 lie in the frame.
    const std::unique_ptr<ZemPixelImage> image = ZemHost::PaintImage(line, 212, 12, 0xFFFFFF);
    ASSERT_TRUE(image);
    const auto pixel = [&](int x, int y) { return image->pixels[y * image->width + x]; };
    for (int x = 8; x < 204; ++x)
        for (const int y : {5, 6}) ASSERT_EQ(pixel(x, y), 0xFFFF0000) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{3, 5}, {208, 6}, {100, 2}, {100, 9}}) EXPECT_EQ(pixel(x, y), 0xFFFFFFFF);
}

/// A text centred on the origin within a fixed frame, so that texts of any width are painted alike.
std::vector<std::uint32_t> PixelsOfText(const ZemUnicodeString& text)
{
    Zem2DCustomRep picture;
    // This diagonal spans 120 by 20, the same proportions as the 240 by 40 image, and so sets the
    // frame for texts that stay within it.
    picture.AddGP(Zem2DLineGP{{{-60, -10}, {60, 10}}, Zem2DLineGP::Connected}, {});
    picture.AddGP(Zem2DGeometricTextGP{ZemMathPoint2D{} - Zem2DGeometricTextGP::Measure(text, 5) / 2, text, 5}, {});
    const std::unique_ptr<ZemPixelImage> image = ZemHost::PaintImage(picture, 240, 40, 0xFFFFFF);
    return image ? image->pixels : std::vector<std::uint32_t>{};
}

TEST(Painting, ShowsTheReplacementCharacterForEachCharacterThatATextCannotShowAndPaintsTheRest)
{
    const std::string replaced = "\xEF\xBF\xBD";
    // Malformed bytes are replaced one by one: C0 can't start a character, ED A0 80 would be a
    // surrogate, and F4 90 80 80 lies beyond the last code point. The two noncharacters in the
    // last case are well-formed, so each gives a single replacement for its three bytes.
    const std::pair<std::string, std::string> cases[] = {
        {{"a\0b", 3}, "a" + replaced + "b"},
        {"\xFF", replaced},
        {"x\xC3", "x" + replaced},
        {"\xC0\xAF", replaced + replaced},
        {"\xED\xA0\x80", replaced + replaced + replaced},
        {"\xF4\x90\x80\x80", replaced + replaced + replaced + replaced},
        {"<\xEF\xB7\x90\xEF\xBF\xBE>", "<" + replaced + replaced + ">"},
    };
    // If the replacement character painted nothing, the comparisons below could pass without
    // showing anything.
    ASSERT_NE(PixelsOfText(replaced), PixelsOfText(""));
    for (const auto& [text, shown] : cases) {
        const std::vector<std::uint32_t> pixels = PixelsOfText(text);
        // Two failed paintings would both be empty and compare equal.
        ASSERT_FALSE(pixels.empty()) << testing::PrintToString(text);
        EXPECT_EQ(pixels, PixelsOfText(shown)) << testing::PrintToString(text);
        EXPECT_EQ(Zem2DGeometricTextGP::Measure(text, 5), Zem2DGeometricTextGP::Measure(shown, 5))
            << "its box holds what is shown of " << testing::PrintToString(text);
    }
    EXPECT_NE(PixelsOfText("\xE2\x82\xAC"), PixelsOfText(replaced)) << "a well-formed character is painted as it is";
}

} // namespace
