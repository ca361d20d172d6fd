#include "Fixture.h"
#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemHostFigure.h"
#include "ZemHostShapes.h"
#include "ZemHostViews.h"
#include "ZemIAnnSet.h"
#include "ZemIModelEvents.h"
#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvGroupable.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvRouteIntersectionsAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIRekViewPositioning.h"
#include "ZemITamPictureSet.h"
#include "ZemOrvCloningServices.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "support/EventLog.h"
#include "support/Groups.h"

#include <functional>

#include <random>

void PrintTo(const OrvGapIntersection& gap, std::ostream* out)
{
    *out << Point{gap.x, gap.y} << " of size " << gap.size << " on segment " << gap.segment;
}

namespace {

using GapList = std::vector<OrvGapIntersection>;

GapList GapsOf(const ZemIOrvRouteIntersections_var& route)
{
    GapList gaps;
    for (int index = 1; index <= route->GetNumberOfGaps(); ++index) gaps.push_back(route->GetGap(index));
    return gaps;
}

class Gaps : public testing::Test, public Sheet {
protected:
    HRESULT Evaluate(bool withRoutes = true, bool withSymbols = true, bool withTexts = true)
    {
        return ZemOrvRoutingServices::EvaluateGaps(root, withRoutes, withSymbols, withTexts);
    }

    ZemIOrvRoute_var DrawAcross(double y) { return DrawRoute(*this, {{-50, y}, {50, y}}); }

    const ZemIOrvGapProperties_var settings = root;
};

TEST_F(Gaps, CutTheRouteThatThePriorityNames)
{
    EXPECT_EQ(Evaluate(), S_FALSE) << "the first route brings the gap manager";
    const ZemIOrvRoute_var horizontal = DrawAcross(20);
    const ZemIOrvRoute_var vertical = DrawRoute(*this, {{-20, 0}, {10, 0}, {10, 50}});
    const ZemIOrvRoute_var parallel = DrawRoute(*this, {{-70, 20}, {-30, 20}});

    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(Evaluate(), S_OK);
        EXPECT_EQ(GapsOf(vertical), (GapList{{10, 20, 2, 2}}));
        EXPECT_EQ(GapsOf(horizontal), GapList{});
    }

    settings->SetGapPriority(OrvGapOnHorizontal);
    EXPECT_EQ(ZemOrvRoutingToolbox::InitializeGapManager(root), S_OK);
    Evaluate();
    EXPECT_EQ(GapsOf(vertical), GapList{});
    EXPECT_EQ(GapsOf(horizontal), (GapList{{10, 20, 2, 1}}));
    EXPECT_EQ(GapsOf(parallel), GapList{});
}

TEST_F(Gaps, CutOnlyTheRouteThatThePriorityNamesAlsoOnSegmentsTooLongToSquare)
{
    constexpr double kLong = 1e200;
    const ZemIOrvRoute_var horizontal = DrawRoute(*this, {{0, 0}, {kLong, 0}});
    const ZemIOrvRoute_var vertical = DrawRoute(*this, {{kLong / 2, -kLong}, {kLong / 2, kLong}});
    ASSERT_EQ(Evaluate(), S_OK);
    EXPECT_EQ(GapsOf(vertical), (GapList{{kLong / 2, 0, 2, 1}}));
    EXPECT_EQ(GapsOf(horizontal), GapList{});
}

TEST_F(Gaps, MergeWhenTheyOverlapAndVanishNextToACorner)
{
    const ZemIOrvRoute_var route = DrawRoute(*this, {{0, 100}, {0, 0}, {60, 0}});
    for (const double y : {20, 3, 80, 26, 32, 72}) DrawAcross(y);

    Evaluate();

    // Each gap takes 4 to either side: those at 80 and 72 only touch.
    EXPECT_EQ(GapsOf(route), (GapList{{0, 80, 2, 1}, {0, 72, 2, 1}, {0, 26, 14, 1}}));
}

TEST_F(Gaps, VanishWhenTheirSpacingReachesOverAPointWhereTheRouteRunsStraightOn)
{
    // A drawn route may keep a point in the middle of a straight stretch; a gap stays on one segment all the same.
    const ZemIOrvRoute_var route = DrawRoute(*this, {{0, 100}, {0, 50}, {0, 0}});
    for (const double y : {80, 53, 47, 20}) DrawAcross(y);

    Evaluate();

    EXPECT_EQ(GapsOf(route), (GapList{{0, 80, 2, 1}, {0, 20, 2, 2}}));
}

TEST_F(Gaps, AreNotCutWhereARouteCrossesItself)
{
    const ZemIOrvRoute_var loop = DrawRoute(*this, {{0, 0}, {0, 50}, {20, 50}, {20, 30}, {-20, 30}});
    const ZemIOrvRoute_var other = DrawRoute(*this, {{-10, 10}, {10, 10}});

    Evaluate();

    EXPECT_EQ(GapsOf(loop), (GapList{{0, 10, 2, 1}}));
}

// A route that only touches another one cuts it as a crossing does, unless the touch falls on an end or a corner of
// the route that yields; a stretch that runs along another route cuts nothing.
TEST(GapsWhereRoutesMeet, AreCutOnlyInsideTheSegmentThatYields)
{
    const Points upright{{0, -50}, {0, 50}};
    const struct {
        const char* name;
        std::vector<Points> others;
        GapList ofUpright;
    } cases[] = {
        {"another route ends on it", {{{-20, 10}, {0, 10}}}, {{0, 10, 2, 1}}},
        {"two routes end on it at one point from either side",
         {{{-20, 10}, {0, 10}}, {{20, 10}, {0, 10}}},
         {{0, 10, 2, 1}}},
        {"another route comes to it and runs along it", {{{-20, 10}, {0, 10}, {0, 30}}}, {{0, 10, 2, 1}}},
        {"another route runs along part of it", {{{0, 10}, {0, 80}}}, {}},
        {"another route runs along all of it", {upright}, {}},
        {"another route starts from its end", {{{0, 50}, {20, 50}}}, {}},
        {"another route crosses it at one of its own corners",
         {{{-20, 10}, {0, 10}, {0, 30}, {20, 30}}},
         {{0, 10, 2, 1}, {0, 30, 2, 1}}},
    };
    for (const auto& [name, others, ofUpright] : cases) {
        SCOPED_TRACE(name);
        const Sheet sheet;
        const ZemIOrvRoute_var route = DrawRoute(sheet, upright);
        std::vector<ZemIOrvRoute_var> drawn;
        for (const Points& points : others) drawn.push_back(DrawRoute(sheet, points));

        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, false, false), S_OK);

        EXPECT_EQ(GapsOf(route), ofUpright);
        for (const ZemIOrvRoute_var& other : drawn) EXPECT_EQ(GapsOf(other), GapList{});
    }
}

TEST(GapsWhereRoutesMeet, AreNotCutAtTheEndOrCornerOfTheRouteThatYields)
{
    const struct {
        const char* name;
        Points yielding;
        Points other;
    } cases[] = {
        {"it ends on another route", {{0, -50}, {0, 10}}, {{-20, 10}, {20, 10}}},
        {"its corner lies on another route", {{0, -50}, {0, 10}, {30, 10}}, {{-20, 10}, {20, 10}}},
        {"its corner meets a corner of another route", {{0, -50}, {0, 10}, {30, 10}}, {{-20, 10}, {0, 10}, {0, 40}}},
    };
    for (const auto& [name, yielding, other] : cases) {
        SCOPED_TRACE(name);
        const Sheet sheet;
        const ZemIOrvRoute_var routes[] = {DrawRoute(sheet, yielding), DrawRoute(sheet, other)};

        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, false, false), S_OK);

        for (const ZemIOrvRoute_var& route : routes) EXPECT_EQ(GapsOf(route), GapList{});
    }
}

TEST_F(Gaps, AreCutBySymbolsAndTextsAsTheFlagsSay)
{
    const ZemIOrvRoute_var route = DrawRoute(*this, {{0, 0}, {0, 200}});
    DrawAcross(20);
    const TwoPortSymbol turned{*this, {0, 60}};
    turned->SetAngle(90);
    const TwoPortSymbol atTheEnd{*this, {0, 200}};
    const TwoPortSymbol labelled{*this, {40, 100}};
    ZemHost::AddText(labelled.symbol, ZemHost::CreateText(document, "label", {-40, 0}, 6));
    ZemHost::AddText(root, ZemHost::CreateText(document, "note", {0, 150}, 4));

    Evaluate(false, true, false);
    EXPECT_EQ(GapsOf(route), (GapList{{0, 60, 24, 1}}));
    Evaluate(false, false, true);
    EXPECT_EQ(GapsOf(route), (GapList{{0, 100, 6, 1}, {0, 150, 4, 1}}));
    Evaluate();
    EXPECT_EQ(GapsOf(route).size(), 4);
    Evaluate(false, false, false);
    EXPECT_EQ(GapsOf(route), GapList{});
}

// The view's scale takes the texts of the view whole, as it takes what stands in a group, and as they are drawn.
TEST(GapsInAScaledView, AreCutByATextOfTheViewWhereTheViewShowsIt)
{
    for (const double scale : {1.0, 2.0, 0.5}) {
        const Sheet sheet{{.scale = scale, .position = {30, 40}}};
        const ZemIOrvRoute_var route = DrawRoute(sheet, {{0, 0}, {0, 200}});
        ZemHost::AddText(sheet.root, ZemHost::CreateText(sheet.document, "note", {0, 150}, 4));
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, false, false, true), S_OK);
        EXPECT_EQ(GapsOf(route), (GapList{{0, 150 * scale, 4 * scale, 1}})) << "scale " << scale;

        // One that comes later is read alone.
        ZemHost::AddText(sheet.root, ZemHost::CreateText(sheet.document, "later", {0, 80}, 4));
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, false, false, true), S_OK);
        EXPECT_EQ(GapsOf(route), (GapList{{0, 80 * scale, 4 * scale, 1}, {0, 150 * scale, 4 * scale, 1}}))
            << "scale " << scale;
    }
}

TEST_F(Gaps, AreAllFoundAmongManyRoutes)
{
    // Rows and columns are 10 apart and end half way between, so that every crossing gives a gap of its own.
    constexpr int kLines = 60;
    std::mt19937 random{7};
    const auto randomSpan = [&] {
        const double low = static_cast<double>(random() % kLines) * 10 - 5;
        return std::pair{low, low + static_cast<double>(1 + random() % 30) * 10};
    };
    std::vector<std::pair<double, double>> rows;
    for (double y = 0; y < kLines * 10; y += 10) {
        const auto [left, right] = rows.emplace_back(randomSpan());
        DrawRoute(*this, {{left, y}, {right, y}});
    }
    std::vector<std::pair<ZemIOrvRoute_var, GapList>> columns;
    for (double x = 0; x < kLines * 10; x += 10) {
        const auto [bottom, top] = randomSpan();
        GapList expected;
        for (double y = 0; const auto& [left, right] : rows) {
            if (left < x && x < right && bottom < y && y < top) expected.push_back({x, y, 2, 1});
            y += 10;
        }
        columns.emplace_back(DrawRoute(*this, {{x, bottom}, {x, top}}), expected);
    }

    Evaluate();

    for (const auto& [route, expected] : columns) EXPECT_EQ(GapsOf(route), expected);
}

TEST_F(Gaps, ThatCannotBeComputedAreAFailureOfWhichTheRoutesAreStillTold)
{
    DrawAcross(20);
    const ZemIModelEvents_var route = DrawRoute(*this, {{0, 0}, {0, 50}});
    Evaluate();
    EXPECT_TRUE(IsRefused(*this, ZemOrvRoutingServices::EvaluateGaps(view, true, true, true)));
    EXPECT_EQ(GapsOf(route).size(), 1) << "the view object has no gap settings";

    EventLog events{route};
    const ZemIOrvSymbolSet_var contents = root;
    ASSERT_EQ(contents->AddSymbol(NewFeature("OrvGapManager")), S_OK);

    EXPECT_TRUE(IsRefused(*this, Evaluate()));
    EXPECT_EQ(GapsOf(route), GapList{});
    EXPECT_EQ(events.Take().size(), 1);
}

} // namespace

/// A grid of drawn routes with symbols and texts over it, and a route built between two of the symbols.
struct Crossroads : Sheet {
    Crossroads()
    {
        for (double y = 0; y <= 80; y += 20) across.push_back(DrawRoute(*this, {{-20, y}, {120, y}}));
        for (double x = 0; x <= 100; x += 25) along.push_back(DrawRoute(*this, {{x, -20}, {x, 100}}));
        ZemHost::AddText(root, note);
        ZemHost::AddText(low.symbol, label);
        BuildRoute(*this, low.right, high.left);
    }

    /// Every route's gaps, in the order of the view.
    std::vector<GapList> AllGaps() const
    {
        Objects routes;
        ZemIOrvSymbolSet_var(root)->GetRoutes(routes);
        std::vector<GapList> all;
        for (const ZemIOrvRouteIntersections_var route : routes) all.push_back(GapsOf(route));
        return all;
    }

    std::vector<ZemIOrvRoute_var> across;
    std::vector<ZemIOrvRoute_var> along;
    TwoPortSymbol low{*this, {30, 30}};
    TwoPortSymbol high{*this, {80, 50}};
    ZemBaseUnknown_var note = ZemHost::CreateText(document, "note", {60, 10}, 4);
    ZemBaseUnknown_var label = ZemHost::CreateText(document, "label", {0, 8}, 3);   ///< Of the low symbol.
    ZemBaseUnknown_var picture = ZemHost::CreatePicture(document, {0, -15}, 4, 30); ///< For the high symbol.
};

/// Moves a text or a picture so that its box spans these two corners, in the frame of what holds it.
void Reshape(const ZemBaseUnknown_var& figure, Point corner, Point oppositeCorner)
{
    ZemHostFigure{figure}.SetPlacedPoints({corner, oppositeCorner});
}

struct CrossroadsEdit {
    const char* name;
    void (*apply)(Crossroads&);
};

// clang-format off
const CrossroadsEdit kCrossroadsEdits[] = {
    {"move a symbol over routes",  [](Crossroads& c) { c.low->SetPosition({45, 65}); }},
    {"turn a symbol",              [](Crossroads& c) { c.high->SetAngle(90); }},
    {"move a symbol in a group",   [](Crossroads& c) { Group(c, {c.high.symbol})->SetPosition({5, -10}); }},
    {"bend a route",               [](Crossroads& c) { ZemIOrvRouteDescription_var(c.across[1])->UpdateFreePoints({{50, 30}}); }},
    {"draw a route",               [](Crossroads& c) { DrawRoute(c, {{10, -30}, {10, 110}}); }},
    {"delete a route",             [](Crossroads& c) { ZemHost::Delete({c.along[2]}); }},
    // A route that comes may bring gaps of its own, as a copy does, even in the place of one that went.
    {"draw a route with a gap",    [](Crossroads& c) { ZemIOrvRouteIntersectionsAccess_var(DrawRoute(c, {{130, -30}, {130, 110}}))->AddGap({130, 0, 2, 1}); }},
    {"add a note",                 [](Crossroads& c) { ZemHost::AddText(c.root, ZemHost::CreateText(c.document, "x", {75, 20}, 4)); }},
    {"add a symbol",               [](Crossroads& c) { TwoPortSymbol{c, {50, 40}}; }},
    // What a symbol or the view holds besides shapes changes their gaps too, and goes with the copies of the symbol.
    {"move the note",              [](Crossroads& c) { Reshape(c.note, {21, 16}, {29, 24}); }},
    {"move a label",               [](Crossroads& c) { Reshape(c.label, {-24, -3}, {-16, 3}); }},
    {"give a symbol a picture",    [](Crossroads& c) { ZemITamPictureSet_var(c.high.symbol)->AddPicture(c.picture); }},
    {"grow the picture",           [](Crossroads& c) { Reshape(c.picture, {-2, -40}, {2, 0}); }},
    {"duplicate a labelled symbol",[](Crossroads& c) { ZemIOrvSymbol_var(ZemHost::Clipboard{}.Duplicate({c.low.symbol})[1])->SetPosition({60, 80}); }},
    {"clone a labelled symbol",    [](Crossroads& c) { ZemIOrvSymbol_var(ZemOrvCloningServices::CloneSymbol(c.low.symbol, c.view))->SetPosition({5, 45}); }},
    {"delete a label",             [](Crossroads& c) { ZemHost::Delete({c.label}); }},
    {"delete the note",            [](Crossroads& c) { ZemHost::Delete({c.note}); }},
    {"delete a symbol",            [](Crossroads& c) { ZemHost::Delete({c.low.symbol}); }},
    {"undo",                       [](Crossroads& c) { c.Undo(); }},
    {"undo again",                 [](Crossroads& c) { c.Undo(); }},
    {"redo",                       [](Crossroads& c) { c.Redo(); }},
    {"pan",                        [](Crossroads& c) { ZemIRekViewPositioning_var(c.view)->SetPosition({13, -7}); }},
    {"zoom",                       [](Crossroads& c) { ZemIRekViewPositioning_var(c.view)->SetScale(2); }},
    {"change the spacing",         [](Crossroads& c) { ZemIOrvGapProperties_var(c.root)->SetGapSpacing(1); }},
    {"wipe a route's gaps",        [](Crossroads& c) { ZemIOrvRouteIntersections_var(c.along[1])->RemoveAllGaps(); }},
    {"move a symbol back",         [](Crossroads& c) { c.high->SetPosition({40, 20}); }},
};
// clang-format on

TEST(GapsAfterEdits, AreThoseOfAFreshEvaluationAndOnlyChangedRoutesAreTold)
{
    // Two sheets take the same edits: one has its gaps evaluated after each, the other cut from nothing.
    Crossroads evaluated;
    Crossroads fresh;
    ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true), S_OK);
    for (const CrossroadsEdit& edit : kCrossroadsEdits) {
        SCOPED_TRACE(edit.name);
        for (Crossroads* sheet : {&evaluated, &fresh})
            if (std::string_view{edit.name}.starts_with("undo") || edit.name == std::string_view{"redo"})
                edit.apply(*sheet);
            else
                sheet->Step([&] { edit.apply(*sheet); });

        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true), S_OK);
        CutAllGapsOf(fresh);
        EXPECT_EQ(evaluated.AllGaps(), fresh.AllGaps());
    }
    EventLog events{evaluated.across.front()};
    ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true), S_OK);
    EXPECT_EQ(events.Take().size(), 0) << "nothing has changed";

    // A symbol of a kind new to the document comes far from that route, over another one, and a third one bends.
    for (Crossroads* sheet : {&evaluated, &fresh})
        sheet->Step([&] {
            TwoPortSymbol{*sheet, {100, 90}};
            ZemIOrvRouteDescription_var(sheet->across[2])->UpdateFreePoints({{50, 50}});
        });
    ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true), S_OK);
    CutAllGapsOf(fresh);
    EXPECT_EQ(evaluated.AllGaps(), fresh.AllGaps());
    EXPECT_EQ(events.Take().size(), 0) << "the route far from both keeps its gaps";
    EXPECT_EQ(evaluated.reports.Take(), Reports::List{});
    EXPECT_EQ(fresh.reports.Take(), Reports::List{});
}

/// Applies an edit of the table as the test above does: undo and redo outside any step.
void Apply(const CrossroadsEdit& edit, Crossroads& sheet)
{
    if (std::string_view{edit.name}.starts_with("undo") || edit.name == std::string_view{"redo"})
        edit.apply(sheet);
    else
        sheet.Step([&] { edit.apply(sheet); });
}

// Those told of the gaps that an evaluation stores may edit the view meanwhile, when told first or last. The host then
// evaluates the gaps again, which are then those of a fresh evaluation.
TEST(GapsAfterEdits, AreThoseOfAFreshEvaluationAfterThoseToldOfAnEvaluationEditTheView)
{
    for (const CrossroadsEdit& edit : kCrossroadsEdits) {
        // Gives how many times those told were told, without the edit, or with it when told for the time `editAt`.
        const auto evaluate = [&](int editAt) {
            Crossroads evaluated;
            Crossroads fresh;
            ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true);
            // Moving both symbols changes the gaps of several routes, which the next evaluation tells.
            for (Crossroads* sheet : {&evaluated, &fresh})
                sheet->Step([&] {
                    sheet->low->SetPosition({45, 65});
                    sheet->high->SetPosition({20, 70});
                });
            int told = 0;
            auto subscription = ZemIModelEvents_var(evaluated.root)->GetDispatcher().Subscribe([&](const auto&) {
                if (++told == editAt) Apply(edit, evaluated);
            });
            // A route deleted before its gaps are stored fails the evaluation, with a report.
            const HRESULT outcome = ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true);
            EXPECT_TRUE(outcome == S_OK || (outcome == E_UNEXPECTED && editAt > 0)) << edit.name;
            subscription = nullptr;
            if (editAt > 0) {
                Apply(edit, fresh);
                EXPECT_EQ(ZemOrvRoutingServices::EvaluateGaps(evaluated.root, true, true, true), S_OK);
            }
            CutAllGapsOf(fresh);
            EXPECT_EQ(evaluated.AllGaps(), fresh.AllGaps())
                << edit.name << ", edited when told for the time " << editAt;
            evaluated.reports.Take();
            fresh.reports.Take();
            return told;
        };
        const int tellings = evaluate(0);
        ASSERT_GT(tellings, 1);
        evaluate(1);
        evaluate(tellings);
    }
}

/// Symbols whose outlines read what they do not hold: the alternative representation of a reference or of another
/// symbol, in this view or another one, which they show, and the metadata of another graph node.
struct Sharing : Crossroads {
    /// A small reference with an alternative representation that holds one short line.
    ZemIOrvAlternativeRepresentationSet_var ReferenceWithAlternative() const
    {
        const ZemIOrvAlternativeRepresentationSet_var reference = ZemHost::CreateBoxReference(document, 10, 6);
        ZemHost::AddShape(reference->CreateAlternativeRepresentation(), ZemHost::CreateLine(document, {0, 0}, {0, 2}));
        return reference;
    }

    /// Shows `alternative` in place of the symbol's own representations.
    static void Show(const ZemIOrvAlternativeRepresentationSet_var& symbol, const ZemBaseUnknown_var& alternative)
    {
        symbol->SetCurrentRepresentation(alternative);
    }

    /// Moves the line of the alternative representation `by` along x from where it was made, and with it a side of
    /// the outline of each symbol that shows it.
    static void Widen(const ZemIOrvRepresentationAccess_var& alternative, double by = 15)
    {
        Objects lines;
        alternative->GetGeometries(lines);
        const ZemIOrv2DShapeAccess_var line = lines.First();
        line->SetTransformation(ZemMathTransformation2D{ZemMathVector2D{by, 0}});
    }

    static ZemBaseUnknown_var AlternativeOf(const ZemIOrvAlternativeRepresentationSet_var& holder)
    {
        return holder->GetAlternativeRepresentations().First();
    }

    ZemIOrvAlternativeRepresentationSet_var reference;
    ZemIOrvAlternativeRepresentationSet_var shown;     ///< A symbol whose alternative another one shows.
    ZemIOrvAlternativeRepresentationSet_var elsewhere; ///< The same, in the other view.
    ZemIOrvSymbol_var node;                            ///< A graph node that holds the metadata of another one.
    ZemBaseUnknown_var otherView = ZemHost::CreateView(document);
    ZemIContainer_var catalog = ZemHost::CreateDocument();    ///< Another document.
    ZemIOrvAlternativeRepresentationSet_var catalogReference; ///< A reference with an alternative, held there.
};

struct SharingEdit {
    const char* name;
    void (*apply)(Sharing&);
};

// Each edit changes the outline of a symbol that shows what it does not hold, and so some gaps; every symbol comes
// from a reference new to the document.
// clang-format off
const SharingEdit kSharingEdits[] = {
    {"show the alternative of its reference", [](Sharing& s) {
        s.reference = s.ReferenceWithAlternative();
        Sharing::Show(ZemHost::PlaceSymbol(s.view, s.reference, {62, 80}), Sharing::AlternativeOf(s.reference)); }},
    {"widen the reference's alternative",     [](Sharing& s) { Sharing::Widen(Sharing::AlternativeOf(s.reference)); }},
    {"show the alternative of a symbol",      [](Sharing& s) {
        s.shown = ZemHost::PlaceSymbol(s.view, s.ReferenceWithAlternative(), {12, 90});
        Sharing::Show(ZemHost::PlaceSymbol(s.view, ZemHost::CreateBoxReference(s.document, 10, 6), {88, 80}),
                      Sharing::AlternativeOf(s.shown)); }},
    {"widen that symbol's alternative",       [](Sharing& s) { Sharing::Widen(Sharing::AlternativeOf(s.shown)); }},
    {"show the alternative of a symbol in another view", [](Sharing& s) {
        s.elsewhere = ZemHost::PlaceSymbol(s.otherView, s.ReferenceWithAlternative(), {0, 0});
        Sharing::Show(ZemHost::PlaceSymbol(s.view, ZemHost::CreateBoxReference(s.document, 10, 6), {88, 20}),
                      Sharing::AlternativeOf(s.elsewhere)); }},
    {"widen that one's alternative",          [](Sharing& s) { Sharing::Widen(Sharing::AlternativeOf(s.elsewhere)); }},
    {"show the alternative of a reference in another document", [](Sharing& s) {
        s.catalogReference = ZemHost::CreateBoxReference(s.catalog, 10, 6);
        ZemHost::AddShape(s.catalogReference->CreateAlternativeRepresentation(),
                          ZemHost::CreateLine(s.catalog, {0, 0}, {0, 2}));
        Sharing::Show(ZemHost::PlaceSymbol(s.view, ZemHost::CreateBoxReference(s.document, 10, 6), {38, 60}),
                      Sharing::AlternativeOf(s.catalogReference)); }},
    // The sheet's document does not hold that change.
    {"widen that one's alternative there",    [](Sharing& s) { Sharing::Widen(Sharing::AlternativeOf(s.catalogReference)); }},
    {"share a node's metadata",               [](Sharing& s) {
        s.node = ZemHost::PlaceSymbol(s.view, s.NewFeature("GphNodeProperties"), {0, 50});
        s.node->SetWidth(6);
        s.node->SetHeight(4);
        ZemHost::PlaceSymbol(s.view, ZemIOrvApplicativeDataOwner_var(s.node)->GetApplicativeMetadata(), {62, 40}); }},
    {"widen the node that holds it",          [](Sharing& s) { s.node->SetWidth(30); }},
    // Every symbol may move with the view, and those that show the alternative change in their own frames as well.
    {"pan the view and move the reference's alternative", [](Sharing& s) {
        ZemIRekViewPositioning_var(s.view)->SetPosition({13, -7});
        Sharing::Widen(Sharing::AlternativeOf(s.reference), -25); }},
};
// clang-format on

TEST(GapsAfterEdits, FollowWhatSymbolsShowThatOthersHold)
{
    Sharing sheet;
    ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK);
    for (const SharingEdit& edit : kSharingEdits) {
        SCOPED_TRACE(edit.name);
        const std::vector<GapList> before = sheet.AllGaps();
        sheet.Step([&] { edit.apply(sheet); });
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK);
        const std::vector<GapList> evaluated = sheet.AllGaps();
        CutAllGapsOf(sheet);
        EXPECT_EQ(evaluated, sheet.AllGaps());
        EXPECT_NE(before, sheet.AllGaps());
    }
    EXPECT_EQ(sheet.reports.Take(), Reports::List{});
}

/// A grid of drawn routes, each given a square detour now and then, and symbols that wander over it.
struct Grid : Sheet {
    static constexpr int kLines = 24;
    static constexpr double kPitch = 10;
    static constexpr double kEnd = kLines * kPitch;

    Grid()
    {
        for (double at = 0; at < kEnd; at += kPitch) {
            routes.push_back(DrawRoute(*this, {{-kPitch, at}, {kEnd, at}}));
            routes.push_back(DrawRoute(*this, {{at + kPitch / 2, -kPitch}, {at + kPitch / 2, kEnd}}));
        }
    }

    /// Gives the route free points, each at x along its line and y aside from it.
    void Bend(int route, Points offsets) const
    {
        const double line = (route / 2) * kPitch + (route % 2) * kPitch / 2;
        for (Point& point : offsets) {
            point.y += line;
            if (route % 2) std::swap(point.x, point.y);
        }
        ZemIOrvRouteDescription_var(routes[route])->UpdateFreePoints(offsets);
    }

    /// Between `from` and `to` along the route, `aside` off its line.
    void Detour(int route, double from, double to, double aside) const
    {
        Bend(route, {{from, 0}, {from, aside}, {to, aside}, {to, 0}});
    }

    /// As many square teeth along the whole route, 3 aside from its line.
    void Teeth(int route, int count) const
    {
        const double pitch = kEnd / count;
        Points teeth;
        for (int tooth = 0; tooth < count; ++tooth)
            for (const Point& corner : Points{{0, 0}, {0, 3}, {pitch / 2, 3}, {pitch / 2, 0}})
                teeth.Append(corner + ZemMathVector2D{tooth * pitch, 0});
        Bend(route, teeth);
    }

    /// Every route's gaps, in the order in which they were drawn.
    std::vector<GapList> AllGaps() const
    {
        std::vector<GapList> all;
        for (const ZemIOrvRouteIntersections_var route : routes) all.push_back(GapsOf(route));
        return all;
    }

    std::vector<ZemIOrvRoute_var> routes;
    std::vector<TwoPortSymbol> symbols{{*this, {40, 40}}, {*this, {120, 80}}, {*this, {200, 160}}};
};

TEST(GapsAfterEdits, StayThoseOfAFreshEvaluationOverManyEditsOfOneView)
{
    // Enough edits for the record's indexes of routes and outlines to be remade several times over.
    Grid grid;
    std::mt19937 random{11};
    const auto along = [&] { return static_cast<double>(random() % 2'400) / 10; };
    ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(grid.root, true, true, true), S_OK);
    for (int edit = 0; edit < 240; ++edit) {
        SCOPED_TRACE(edit);
        grid.Step([&] {
            if (edit % 2 == 0) {
                grid.symbols[random() % grid.symbols.size()]->SetPosition({along(), along()});
            } else {
                const double from = along();
                grid.Detour(static_cast<int>(random() % grid.routes.size()), from, from + 20,
                            static_cast<double>(random() % 31) - 15);
            }
        });
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(grid.root, true, true, true), S_OK);
        if (edit % 8 != 7) continue;

        const std::vector<GapList> evaluated = grid.AllGaps();
        EXPECT_GT(std::ranges::count_if(evaluated, [](const GapList& gaps) { return !gaps.empty(); }),
                  Grid::kLines / 2);
        CutAllGapsOf(grid);
        ASSERT_EQ(evaluated, grid.AllGaps());
    }
    EXPECT_EQ(grid.reports.Take(), Reports::List{});
}

/// Makes `edit` one step, and then evaluates the gaps, which must be those cut from nothing.
template <class Edit>
void StepComparingWithFreshGaps(Grid& grid, Edit edit)
{
    grid.Step(edit);
    ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(grid.root, true, true, true), S_OK);
    const std::vector<GapList> evaluated = grid.AllGaps();
    CutAllGapsOf(grid);
    ASSERT_EQ(evaluated, grid.AllGaps());
}

TEST(GapsAfterEdits, StayThoseOfAFreshEvaluationWhileRoutesGrowLongerAgainAndAgain)
{
    // Each route outgrows the room that its points took in the record, again and again, until the room that none
    // takes outnumbers the points of all, and they move to new room within one evaluation. Then one route at a time
    // outgrows its room, or takes fewer points in it, so that the points move a few routes for each that changes,
    // over several edits, while others change within their room in the blocks that are being left.
    Grid grid;
    ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(grid.root, true, true, true), S_OK);
    for (int teeth = 1; teeth <= 16; ++teeth) {
        SCOPED_TRACE(teeth);
        ASSERT_NO_FATAL_FAILURE(StepComparingWithFreshGaps(grid, [&] {
            for (int route = 0; route < std::ssize(grid.routes); ++route) grid.Teeth(route, teeth);
        }));
    }
    for (int step = 0; step < 160; ++step) {
        SCOPED_TRACE(step);
        const int route = step * 7 % std::ssize(grid.routes);
        ASSERT_NO_FATAL_FAILURE(
            StepComparingWithFreshGaps(grid, [&] { grid.Teeth(route, step % 3 == 2 ? 2 : 8 + step / 4); }));
    }
    EXPECT_EQ(grid.reports.Take(), Reports::List{});
}

/// Plays random steps of the sheet's history made of `edit`, and after each evaluates the gaps, which must be those
/// cut from nothing.
template <class Edit>
void PlayComparingWithFreshGaps(Crossroads& sheet, std::mt19937& random, int steps, Edit edit)
{
    ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK);
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE(step);
        sheet.RandomStep(random, edit);
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK);
        const std::vector<GapList> evaluated = sheet.AllGaps();
        CutAllGapsOf(sheet);
        ASSERT_EQ(evaluated, sheet.AllGaps());
    }
    EXPECT_EQ(sheet.reports.Take(), Reports::List{});
}

TEST(GapsAfterEdits, StayThoseOfAFreshEvaluationWhileSymbolsRoutesAndNotesComeAndGo)
{
    // With groups, the view tells the edits of its whole list of symbols, the members of groups included, and groups
    // come, nest, go, move, turn and grow, and their members move. Symbols come with texts that cut gaps, whose ranks
    // fall between those of their neighbours.
    for (const bool withGroup : {false, true}) {
        SCOPED_TRACE(withGroup ? "with a group" : "without groups");
        Crossroads sheet;
        if (withGroup) Group(sheet, {sheet.high.symbol});
        std::mt19937 random{withGroup ? 17u : 16u};
        const auto anywhere = [&] {
            return Point{static_cast<double>(random() % 140) - 20, static_cast<double>(random() % 120) - 20};
        };
        const auto anyOf = [&](Objects objects) {
            return objects.IsEmpty() ? ZemBaseUnknown_var{} : objects[static_cast<int>(random() % objects.Size()) + 1];
        };
        const ZemIOrvGroupManager_var manager = sheet.view;
        const auto edit = [&] {
            const ZemIOrvSymbolSet_var contents = sheet.root;
            Objects routes, symbols, notes, groups;
            contents->GetRoutes(routes);
            // Members of groups among them.
            contents->GetSymbols(symbols, true);
            ZemIAnnSet_var(sheet.root)->GetAnnotations(notes);
            manager->GetGroups(groups);
            const Point at = anywhere();
            switch (random() % (withGroup ? 11 : 7)) {
            case 0: TwoPortSymbol{sheet, at}; break;
            case 1: DrawRoute(sheet, {at, {at.x + 60, at.y}, {at.x + 60, at.y + 40}}); break;
            case 2: ZemHost::AddText(sheet.root, ZemHost::CreateText(sheet.document, "note", at, 4)); break;
            case 3: ZemHost::Delete({anyOf(symbols)}); break;
            case 4: ZemHost::Delete({anyOf(routes)}); break;
            case 5: {
                const TwoPortSymbol labelled{sheet, at};
                for (unsigned count = 1 + random() % 2; count > 0; --count)
                    ZemHost::AddText(labelled.symbol,
                                     ZemHost::CreateText(sheet.document, "label", {0, 6.0 * count}, 4));
                break;
            }
            case 6:
                if (const ZemISpecObject_var note = anyOf(notes)) note->Delete();
                break;
            case 7: {
                // A top-level symbol, with at times a group, which is then nested.
                Objects topLevel;
                contents->GetSymbols(topLevel, false);
                Objects members{anyOf(topLevel)};
                if (const ZemBaseUnknown_var group = anyOf(groups); group && random() % 2) members.Append(group);
                if (members[1]) Group(sheet, members);
                break;
            }
            case 8:
                // A group moves, turns or grows with all it holds, nested groups included.
                if (const ZemIOrvGroup_var group = anyOf(groups)) {
                    ZemMathPoint2D position;
                    group->GetPosition(position);
                    if (const auto kind = random() % 3; kind == 0)
                        group->SetPosition(position + (anywhere() - Point{50, 40}) / 4);
                    else if (kind == 1)
                        group->SetAngle(static_cast<double>(random() % 7) / 4);
                    else
                        group->SetScale(0.5 + static_cast<double>(random() % 4) / 4);
                }
                break;
            case 9: {
                // Members move within their group, through the move operator.
                Objects members;
                for (const ZemBaseUnknown_var& symbol : symbols)
                    if (ZemIOrvGroupable_var { symbol } -> IsObjectInGroup()) members.Append(symbol);
                ZemOrvMoveOperator mover;
                const ZemMathVector2D by = (anywhere() - Point{50, 40}) / 4;
                if (const ZemBaseUnknown_var member = anyOf(members);
                    member && SUCCEEDED(mover.SetMoveTransformation(ZemMathTransformation2D{by})) &&
                    SUCCEEDED(mover.SetElementsToMove({member})))
                    mover.Move();
                break;
            }
            default:
                if (const ZemBaseUnknown_var group = anyOf(groups)) manager->Ungroup(group);
            }
        };
        PlayComparingWithFreshGaps(sheet, random, 120, edit);
    }
}

TEST(GapsAfterEdits, StayThoseOfAFreshEvaluationLongAfterManySymbolsWent)
{
    // Labelled symbols, routes and notes come and go a few at a time, and undo brings some back: what comes takes the
    // places in the record of what went, several times over.
    Crossroads sheet;
    std::mt19937 random{23};
    const auto anywhere = [&] {
        return Point{static_cast<double>(random() % 140) - 20, static_cast<double>(random() % 120) - 20};
    };
    const auto anyOf = [&](const Objects& objects) { return objects[static_cast<int>(random() % objects.Size()) + 1]; };
    const ZemIOrvSymbolSet_var contents = sheet.root;
    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    const auto edit = [&] {
        Objects symbols;
        Objects routes;
        Objects notes;
        contents->GetSymbols(symbols, true);
        contents->GetRoutes(routes);
        ZemIAnnSet_var(sheet.root)->GetAnnotations(notes);
        if (symbols.Size() > 8 || (symbols.Size() > 2 && random() % 2)) {
            ZemHost::Delete({anyOf(symbols)});
            if (routes.Size() > 12) ZemHost::Delete({anyOf(routes)});
            if (notes.Size() > 3) ZemISpecObject_var(anyOf(notes))->Delete();
            return;
        }
        const Point at = anywhere();
        const ZemIOrvSymbol_var added = ZemHost::PlaceSymbol(sheet.view, reference, at);
        ZemHost::AddText(added, ZemHost::CreateText(sheet.document, "label", {0, 6}, 4));
        DrawRoute(sheet, {at, {at.x + 60, at.y}, {at.x + 60, at.y + 40}});
        ZemHost::AddText(sheet.root, ZemHost::CreateText(sheet.document, "note", anywhere(), 4));
    };
    PlayComparingWithFreshGaps(sheet, random, 300, edit);
}

// A document may list a group twice, and so the symbols in it. The gaps then come from all that the view lists, and
// once more after the view lists the group once again.
TEST(GapsAfterEdits, AreThoseOfAFreshEvaluationAfterTheViewListedAGroupTwice)
{
    Crossroads sheet;
    ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK);
    const TwoPortSymbol placed{sheet, {50, 40}};
    const ZemIOrvGroup_var group = Group(sheet, {placed.symbol});
    const ZemISpecAttrKey groups = Stored(sheet.root, "GroupList");
    ASSERT_EQ(groups.SetLink(group, 0), S_OK);
    EXPECT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK);

    ASSERT_EQ(groups.RemoveAt(2), S_OK);
    placed->SetPosition({45, 65});
    EXPECT_EQ(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true), S_OK);
    const std::vector<GapList> evaluated = sheet.AllGaps();
    CutAllGapsOf(sheet);
    EXPECT_EQ(evaluated, sheet.AllGaps());
}
