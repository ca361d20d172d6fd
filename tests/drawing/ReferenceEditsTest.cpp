/*
 * Checks that symbols placed from a reference keep their data, drawing and routes when that
 * reference is edited, deleted, cut or moved, or when the catalog that holds it closes. A table
 * supplies the edits, and each runs as one undoable step of the document holding the reference,
 * either the sheet's own or a separate catalog. Results are compared with records taken before the
 * edit, with a drawing made anew and with a second fixture whose reference stays untouched.
 * Without a catalog, the edit shares the sheet's history, so a helper that adds steps there must
 * take them back before it returns. A look that a symbol borrows from a reference is the
 * exception: there the routes must follow the change.
 */
#include "PLMICatalogPreview.h"
#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolReference.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemIOrvSymbolReferenceSet.h"
#include "ZemIOrvVersion.h"
#include "ZemIParmPublisher.h"
#include "ZemIRekViewPositioning.h"
#include "ZemOrvCloningServices.h"
#include "ZemOrvRoutingServices.h"
#include "ZemTamVisuEventsToolbox.h"
#include "drawing/Scene.h"
#include "support/Integrity.h"

#include <functional>
#include <optional>
#include <sstream>

namespace {

/// Three symbols placed from one reference, fed from a stacked port, with a route across both pipes, so that the view
/// holds routes, a stack and gaps that all hang on copies of that reference.
struct Copies {
    /// Only a view of the present version builds routes, so it gets its own version last.
    explicit Copies(bool fromCatalog, const SheetOptions& options = {}) : sheet{{.scale = options.scale}}
    {
        // The catalog has to exist before the first call of Holder, which otherwise picks the
        // sheet and would put the reference there.
        if (fromCatalog) catalog.emplace();
        reference = TwoPortReference(Holder());
        // Gives the reference an alternative look of its own before the symbols are placed. The
        // edits that take the first alternative look, of the reference or of a copy, rely on it.
        ZemHost::AddShape(ZemIOrvAlternativeRepresentationSet_var(reference)->CreateAlternativeRepresentation(),
                          ZemHost::CreateArc(Holder().document, {}, 9));
        pump.emplace(sheet, Point{0, 0}, reference);
        upper.emplace(sheet, Point{120, 30}, reference);
        lower.emplace(sheet, Point{120, -30}, reference);
        upperPipe = BuildRoute(sheet, pump->right, upper->left);
        lowerPipe = BuildRoute(sheet, pump->right, lower->left);
        loose = DrawRoute(sheet, {{95, -60}, {95, 60}});
        const ZemIOrvStackingManager_var stacking = MainPointOf(pump->right);
        stacking->SetStack(1);
        stacking->SetStackingDistance(6);
        ZemOrvRoutingServices::BuildStacking(stacking);
        ZemIOrvGapProperties_var(sheet.root)->SetGapVisuMode(OrvGapHalfCircle);
        EvaluateGaps();
        ZemIOrvVersion_var(sheet.root)->SetVersion(options.version);
    }

    // Returns the document owner of the reference. Edits of the reference, their undo and any
    // feature made for them go through it, while changes to the copies go through the sheet.
    const Sheet& Holder() const { return catalog ? *catalog : sheet; }
    void EvaluateGaps() const { ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, false, false); }

    // Copies one object and pastes it into the target with a clipboard of its own. A paste that
    // yields nothing, or more than one object, fails the test here rather than in a later
    // comparison.
    static void PasteCopyOf(const ZemBaseUnknown_var& object, const ZemBaseUnknown_var& target)
    {
        ZemHost::Clipboard clipboard;
        clipboard.Copy({object});
        EXPECT_EQ(clipboard.Paste(target).Size(), 1);
    }

    // Reads the shapes anew at each call, so an edit gets the reference's present geometry and not
    // a list from before.
    Objects Shapes() const
    {
        Objects shapes;
        ZemIOrvSymbolReferenceAccess_var(reference)->GetGeometries(shapes);
        return shapes;
    }

    // Moves, stretches and turns one copy each and then zooms the view, all in one step, so that a
    // single undo takes the four changes back. It uses the sheet and the copies but not the
    // reference, which is why it also works once the catalog is closed.
    void EditTheCopies() const
    {
        sheet.Step([&] {
            pump->symbol->SetPosition({-20, 15});
            const ZemIOrvStretchSymbol_var stretched = upper->symbol;
            stretched->Stretch(stretched->OrvRightArea, 6);
            lower->symbol->SetAngle(90);
            ZemIRekViewPositioning_var(sheet.view)->SetScale(3);
        });
        // Runs after the step has ended, so the gaps are evaluated for the final positions and
        // scale.
        EvaluateGaps();
    }

    // Positions count from 1, as in the loop over the ports further down.
    ZemIOrvPort_var ReferencePort(int position) const { return ZemHost::PortsOf(reference)[position]; }

    /// Every stored value of the view's contents, and the points of its routes.
    std::string Placed() const
    {
        std::ostringstream out;
        std::istringstream lines{sheet.Dump()};
        std::string line;
        // Pairs the lines of the dump with the listed features by order, one line for each. The
        // line must be read before the test of the feature: with the two conditions swapped, a
        // feature outside the view would leave its line unread and shift all later pairs.
        for (const ZemISpecObject_var& feature : sheet.document->ListFeatures())
            if (std::getline(lines, line) && IsInView(feature)) out << line << '\n';
        // The route points are added because they are computed results, which the stored values
        // alone need not show to have changed.
        for (const ZemBaseUnknown_var& route : RoutesOf(sheet))
            for (const Point& point : PointsOf(route)) out << point.GetX() << ' ' << point.GetY() << ';';
        return out.str();
    }

    // Climbs from the feature through its fathers until it meets the sheet's root, which itself
    // counts as in the view. The parameter is taken by value because the loop moves it. A null
    // feature gives false.
    bool IsInView(ZemISpecObject_var feature) const
    {
        for (; feature; feature = feature->GetFather())
            if (ZemBaseUnknown_var(feature) == sheet.root) return true;
        return false;
    }

    Sheet sheet;
    // Empty when the reference lives in the sheet's own document. Being declared after the sheet,
    // it is destroyed before it, and the reference declared below is released before either.
    std::optional<Sheet> catalog;
    ZemBaseUnknown_var reference;
    // Optional because a symbol can be placed only once the constructor's body has made the
    // reference.
    std::optional<TwoPortSymbol> pump, upper, lower;
    ZemIOrvRoute_var upperPipe, lowerPipe, loose;
};

// The edit is a plain function pointer, so the lambdas in the table cannot capture; what they need
// must be reachable from the fixture that they are handed.
struct ReferenceEdit {
    const char* name;
    void (*apply)(Copies&);
};

// clang-format off
const ReferenceEdit kReferenceEdits[] = {
    {"add a port",        [](Copies& c) { ZemHost::AddPort(c.reference, {0, 5}, kUp); }},
    {"remove a port",     [](Copies& c) { ZemHost::Delete({c.ReferencePort(2)}); }},
    {"move a port",       [](Copies& c) { c.ReferencePort(2)->SetPosition({10, 3}); }},
    {"turn a port",       [](Copies& c) { c.ReferencePort(2)->SetOrientationInView(kUp); }},
    {"place its point",   [](Copies& c) { Point point{12, 1}; c.ReferencePort(2)->SetConnectionPointPositionInView(point); }},
    {"move its point",    [](Copies& c) { ZemIOrvPortAccess_var(c.ReferencePort(2))->SetConnectionPointPosition({12, 1}); }},
    {"orient a port",     [](Copies& c) { ZemIOrvPortAccess_var(c.ReferencePort(2))->SetOrientation(kUp); }},
    {"mark a port",       [](Copies& c) { c.ReferencePort(1)->SetVisuType(OrvPortCircle); }},
    {"remove a shape",    [](Copies& c) { ZemHost::Delete({c.Shapes().First()}); }},
    {"delete a look",     [](Copies& c) {
        // Deletes the look as an object, whereas "drop a look" below asks the set to remove it.
        // The two paths are tried separately.
        ZemHost::Delete({ZemIOrvAlternativeRepresentationSet_var(c.reference)->GetAlternativeRepresentations().First()}); }},
    {"add a shape",       [](Copies& c) { ZemHost::AddShape(c.reference, ZemHost::CreateArc(c.Holder().document, {}, 4)); }},
    {"new main look",     [](Copies& c) {
        const ZemIOrvRepresentationFactory_var factory = c.reference;
        factory->CreateRepresentation(); }},
    {"add a look",        [](Copies& c) { ZemIOrvAlternativeRepresentationSet_var(c.reference)->CreateAlternativeRepresentation(); }},
    {"drop a look",       [](Copies& c) {
        const ZemIOrvAlternativeRepresentationSet_var set = c.reference;
        set->RemoveAlternativeRepresentation(set->GetAlternativeRepresentations().First()); }},
    {"show another look", [](Copies& c) {
        const ZemIOrvAlternativeRepresentationSet_var set = c.reference;
        set->SetCurrentRepresentation(set->GetAlternativeRepresentations().First());
        // Announces the switch by hand. The drawing of the reference that was opened before the
        // edit is compared with a new one right after this step.
        ZemTamVisuEventsToolbox::DispatchModify(c.reference); }},
    {"resize",            [](Copies& c) {
        const ZemIOrv2DShapeAccess_var shape = c.Shapes().First();
        ZemMathTransformation2D placement;
        shape->GetTransformation(placement);
        // The factor has 2 and 1 on its diagonal, so x doubles and y stays. Multiplying it with
        // the placement just read keeps what the shape had, instead of replacing it.
        shape->SetTransformation(ZemMathTransformation2D{ZemMath2x2Matrix{2, 0, 0, 1}, {}} * placement); }},
    {"stretch settings",  [](Copies& c) {
        ZemIOrvSymbolReference_var(c.reference)->SetStretchableAreaBehavior(1);
        ZemIOrvSymbolReferenceAccess_var(c.reference)->SetLegendCategory("valves"); }},
    {"add a label",       [](Copies& c) { ZemHost::AddText(c.reference, ZemHost::CreateText(c.Holder().document, "P", {0, 8}, 3)); }},
    {"add a picture",     [](Copies& c) { ZemHost::AddText(c.reference, ZemHost::CreatePicture(c.Holder().document, {0, 20}, 6, 30)); }},
    {"publish a value",   [](Copies& c) {
        const ZemIParmPublisher_var publisher = c.reference;
        // The parameter is created by the publisher's own factory, so it belongs with the
        // reference whether that lives in the sheet or in a catalog.
        publisher->AppendElement(ZemHost::CreateFeature(publisher->GetFactory(), "KnowledgeParameter")); }},
    {"give it metadata",  [](Copies& c) {
        ZemIOrvApplicativeDataOwner_var(c.reference)->SetApplicativeMetadata(c.Holder().NewFeature("GphNodeProperties")); }},
    {"paste a port",      [](Copies& c) { c.PasteCopyOf(c.pump->right, c.reference); }},
    {"paste a look",      [](Copies& c) {
        // Here and in the neighbouring paste edits the source is a copy in the view and the target
        // is the reference, so content travels against the usual direction, across documents when
        // there is a catalog.
        c.PasteCopyOf(ZemIOrvAlternativeRepresentationSet_var(c.pump->symbol)->GetAlternativeRepresentations().First(), c.reference); }},
    {"paste a shape",     [](Copies& c) { 
        Objects shapes;
        c.pump->symbol->GetGeometries(shapes);
        c.PasteCopyOf(shapes.First(), c.reference); }},
    {"delete",            [](Copies& c) { ZemHost::Delete({c.reference}); }},
    {"cut",               [](Copies& c) { ZemHost::Clipboard{}.Cut({c.reference}); }},
    {"cut into a set",    [](Copies& c) {
        ZemHost::Clipboard clipboard;
        clipboard.Cut({c.reference});
        // Pastes from the same clipboard object that did the cut, within the same step, so one
        // undo covers both halves.
        clipboard.Paste(c.Holder().NewFeature("OrvSymbolRefManager")); }},
    {"replace",           [](Copies& c) {
        const ZemIOrvSymbolReferenceSet_var set = c.Holder().NewFeature("OrvSymbolRefManager");
        set->SetDefaultSymbolReference(set->CloneSymbolReference(c.reference));
        // The clone takes over as the set's default before the original is deleted. The fixture
        // still points at the original, so the checks that need a living reference are skipped
        // afterwards.
        ZemHost::Delete({c.reference}); }},
    {"move into a set",   [](Copies& c) {
        const ZemIOrvSymbolReferenceSet_var set = c.Holder().NewFeature("OrvSymbolRefManager");
        set->AddSymbolReference(c.reference); }},
};
// clang-format on

/// Whether a drawing of the reference made before its edit shows what a new one shows, while the reference lives.
void ExpectReferenceDrawingFollowed(const Copies& copies, Drawing& drawing)
{
    // Edits such as "delete" leave no reference to draw, and what happens to its drawing then is
    // not checked.
    if (ZemISpecObject_var(copies.reference)->IsDeleted()) return;
    EXPECT_TRUE(StrokesOf(drawing, copies.reference) == StrokesOf(Drawing{copies.reference}, copies.reference));
}

/// A symbol placed after the edit has the reference's ports where the reference has them, and routes.
void ExpectNewCopyOfTheReferenceAsItIsNow(Copies& copies)
{
    if (ZemISpecObject_var(copies.reference)->IsDeleted()) return;
    // Both records are taken before the new symbol is placed: one to compare after undo, the other
    // to show that placing a copy leaves the holder's data alone.
    const std::string before = copies.Placed(), referenceData = copies.Holder().Dump();
    // Opened before the step, so that it has to follow the placement, its undo and its redo, and
    // not just draw a finished state.
    Drawing live{copies.sheet.view};
    copies.sheet.Step([&] {
        const ZemIOrvSymbol_var copy = ZemHost::PlaceSymbol(copies.sheet.view, copies.reference, {0, -80});
        const auto referencePorts = ZemHost::PortsOf(copies.reference), ports = ZemHost::PortsOf(copy);
        // A failing assertion leaves the lambda and not the whole helper, so the step still ends
        // and the undo and redo below still run. It also keeps the loop from reading a port that
        // one side lacks.
        ASSERT_EQ(ports.Size(), referencePorts.Size());
        for (int position = 1; position <= ports.Size(); ++position) {
            const ZemIOrvPortAccess_var inReference = referencePorts[position], inCopy = ports[position];
            Point referencePoint, copyPoint;
            inReference->GetConnectionPointPosition(referencePoint);
            inCopy->GetConnectionPointPosition(copyPoint);
            // The copy stands at (0, -80), yet its points must equal those of the reference, so
            // both are measured within their owner and not in the view.
            EXPECT_TRUE(Near(copyPoint, referencePoint));
            ZemMathTransformation2D referencePlacement, copyPlacement;
            inReference->GetTransformation(referencePlacement);
            inCopy->GetTransformation(copyPlacement);
            EXPECT_EQ(copyPlacement, referencePlacement);
        }
        // Only a view of the present version builds routes.
        int version = 0;
        // The version starts at 0, so a view that reports none is treated like an old one and gets
        // no route.
        ZemIOrvVersion_var(copies.sheet.root)->GetVersion(version);
        if (version >= 10) {
            EXPECT_TRUE(BuildRoute(copies.sheet, ports.Last(), copies.lower->right));
        }
    });
    const std::string placed = copies.Placed();
    copies.sheet.Undo();
    EXPECT_TRUE(copies.Placed() == before);
    EXPECT_TRUE(StrokesOf(live, copies.sheet.view) == StrokesOf(Drawing{copies.sheet.view}, copies.sheet.view));
    copies.sheet.Redo();
    EXPECT_TRUE(copies.Placed() == placed);
    EXPECT_TRUE(StrokesOf(live, copies.sheet.view) == StrokesOf(Drawing{copies.sheet.view}, copies.sheet.view));
    // The second undo matters to the caller: it leaves the edit of the reference as the last step
    // done, so that the caller's own undo reaches the edit and not this placement.
    copies.sheet.Undo();
    // Without a catalog the holder is the sheet, so this compares the whole sheet and also proves
    // that the placement was undone completely.
    EXPECT_TRUE(copies.Holder().Dump() == referenceData);
}

/// The copies move, stretch and zoom as those of an untouched reference do, and the kept drawing follows them.
void ExpectEditedAsUntouched(Copies& copies, Drawing& live, bool fromCatalog, const SheetOptions& options)
{
    Sheet& sheet = copies.sheet;
    // Built from the same options but with no edit of its reference, so it shows what the copies
    // should become when the reference plays no part.
    Copies untouched{fromCatalog, options};
    // Both fixtures get the same changes in the same order; any difference below then stems from
    // the edited reference.
    for (Copies* edited : {&copies, &untouched}) edited->EditTheCopies();
    EXPECT_TRUE(StrokesOf(live, sheet.view) == StrokesOf(Drawing{sheet.view}, sheet.view));
    EXPECT_TRUE(StrokesOf(live, sheet.view) == StrokesOf(Drawing{untouched.sheet.view}, untouched.sheet.view));
    EXPECT_TRUE(copies.Placed() == untouched.Placed());
}

// Runs one edit through its whole life: apply, undo, redo, and then edits of the copies
// themselves. The reference stays edited, or deleted, for that last part because it follows the
// redo.
void ExpectCopiesUnchanged(const ReferenceEdit& edit, bool fromCatalog, const SheetOptions& options)
{
    SCOPED_TRACE(edit.name);
    SCOPED_TRACE(fromCatalog ? "from a catalog" : "from the sheet's document");
    Copies copies{fromCatalog, options};
    Sheet& sheet = copies.sheet;
    const std::string placed = copies.Placed();
    const std::string sheetData = sheet.Dump();
    const Strokes drawn = StrokesOf(Drawing{sheet.view}, sheet.view);
    // Kept open from before the edit to the end. The strokes recorded just above come from a
    // separate, short-lived drawing, so later comparisons hold this one against a fixed result.
    Drawing live{sheet.view};
    Drawing liveReference{copies.reference};
    const std::string referenceData = copies.Holder().Dump();
    const auto expectAsPlaced = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_TRUE(copies.Placed() == placed);
        EXPECT_TRUE(StrokesOf(live, sheet.view) == drawn);
    };

    // The step belongs to the holder. With a catalog, the sheet's history therefore gets no entry
    // for the edit.
    copies.Holder().Step([&] { edit.apply(copies); });
    // Guards the table: an edit that did nothing would pass all the comparisons that follow.
    EXPECT_FALSE(copies.Holder().Dump() == referenceData) << "the edit changes the reference";
    ExpectReferenceDrawingFollowed(copies, liveReference);
    if (!ZemISpecObject_var(copies.reference)->IsDeleted()) {
        std::unique_ptr<ZemPixelImage> image;
        // Asking for a preview draws the reference once more, which must succeed after the edit
        // and must not disturb the open drawing of the view.
        EXPECT_EQ(PLMICatalogPreview_var(copies.reference)->GetPreviewImage(60, 60, image), S_OK);
        EXPECT_TRUE(StrokesOf(live, sheet.view) == drawn);
    }
    EXPECT_TRUE(HasSoundLinks(sheet));
    ExpectNewCopyOfTheReferenceAsItIsNow(copies);
    // The complete dump can be compared only with a catalog. Otherwise it contains the reference
    // itself, which the edit has just changed.
    if (fromCatalog) {
        EXPECT_TRUE(sheet.Dump() == sheetData);
    }
    expectAsPlaced("after the edit");
    // The open drawing might look right because it missed a change, so a new one, which reads the
    // data afresh, has to agree.
    EXPECT_TRUE(StrokesOf(Drawing{sheet.view}, sheet.view) == drawn);
    // Gaps are worked out from the routes, so evaluating them again would bring out a copy or
    // route that had moved unnoticed.
    copies.EvaluateGaps();
    expectAsPlaced("after an evaluation of the gaps");

    copies.Holder().Undo();
    ExpectReferenceDrawingFollowed(copies, liveReference);
    expectAsPlaced("after undo");
    EXPECT_TRUE(copies.Holder().Dump() == referenceData);

    // Brings back the edit. Without a catalog, the undone placement of the new copy also waits in
    // this history, but it came after the edit and so lies behind it.
    copies.Holder().Redo();
    ExpectReferenceDrawingFollowed(copies, liveReference);
    expectAsPlaced("after redo");

    ExpectEditedAsUntouched(copies, live, fromCatalog, options);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{});
    // A catalog collects its own reports, so an empty list from the sheet says nothing about it.
    if (copies.catalog) {
        EXPECT_EQ(copies.catalog->reports.Take(), Reports::List{});
    }
}

TEST(ReferenceEdits, LeaveTheCopiesPlacedFromTheReferenceAsTheyAre)
{
    for (const bool fromCatalog : {false, true}) {
        for (const ReferenceEdit& edit : kReferenceEdits) {
            ExpectCopiesUnchanged(edit, fromCatalog, {.scale = 2});
            // Version 1 is below the 10 that building a route needs, so the new copy is placed
            // without a route in this run. The fixture's own routes exist all the same, as it sets
            // the version last.
            ExpectCopiesUnchanged(edit, fromCatalog, {.scale = 2, .version = 1});
        }
    }
}

TEST(ReferenceEdits, ClosingTheCatalogLeavesTheCopiesAsTheyAre)
{
    Copies copies{true, {.scale = 2}};
    Sheet& sheet = copies.sheet;
    const std::string placed = copies.Placed(), sheetData = sheet.Dump();
    Drawing live{sheet.view};
    const Strokes drawn = StrokesOf(Drawing{sheet.view}, sheet.view);

    // The handle to the reference is let go first, so that the fixture holds nothing of the
    // catalog when that closes. From here on, helpers that read the reference must not be called.
    copies.reference = nullptr;
    copies.catalog.reset();
    EXPECT_TRUE(sheet.Dump() == sheetData);
    EXPECT_TRUE(StrokesOf(live, sheet.view) == drawn);
    EXPECT_TRUE(HasSoundLinks(sheet));

    // Its catalog stays open, so comparing the two shows whether the copies need it for moving,
    // stretching, turning or zooming.
    Copies untouched{true, {.scale = 2}};
    for (Copies* edited : {&copies, &untouched}) edited->EditTheCopies();
    EXPECT_TRUE(copies.Placed() == untouched.Placed());
    EXPECT_TRUE(StrokesOf(live, sheet.view) == StrokesOf(Drawing{untouched.sheet.view}, untouched.sheet.view));
    // One undo is enough, as the four changes were made in one step.
    sheet.Undo();
    EXPECT_TRUE(copies.Placed() == placed);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{});
}

/// Two stretchable symbols placed from one reference and joined by two routes.
struct Vessels {
    explicit Vessels(bool fromCatalog)
    {
        if (fromCatalog) catalog.emplace();
        const Sheet& holder = catalog ? *catalog : sheet;
        const ZemBaseUnknown_var reference = TwoPortReference(holder);
        const ZemIOrvStretchableComponent_var level = ZemHost::CreateLine(holder.document, {-8, 2}, {8, 2});
        level->SetStretchDirection(OrvStretchDirection::Both);
        ZemHost::AddShape(reference, level);
        // The direction is set on the new line and on the reference as a whole. The boundaries are
        // updated after both and before a symbol is placed, so the copies are made from the
        // finished reference.
        ZemIOrvStretchableComponent_var(reference)->SetStretchDirection(OrvStretchDirection::Both);
        ZemIOrvSymbolReferenceAccess_var(reference)->UpdateStretchBoundaries();
        vessel.emplace(sheet, Point{0, 0}, reference);
        other.emplace(sheet, Point{100, 40}, reference);
        // The routes are not kept in members; Record finds them again through the sheet.
        BuildRoute(sheet, vessel->right, other->left);
        BuildRoute(sheet, vessel->left, other->right);
    }

    /// The points of the routes and what the drawing shows, each time that it is asked.
    std::string Record()
    {
        // Appends to one stream, so the returned text holds the states of all earlier calls too. A
        // caller may ignore the result until its last call, but an additional call changes the
        // record.
        for (const ZemBaseUnknown_var& route : RoutesOf(sheet))
            for (const Point& point : PointsOf(route)) record << point.GetX() << ' ' << point.GetY() << ';';
        record << StrokesOf(Drawing{sheet.view}, sheet.view) << '\n';
        return record.str();
    }

    Sheet sheet;
    std::optional<Sheet> catalog;
    std::optional<TwoPortSymbol> vessel, other;
    std::ostringstream record;
};

TEST(ReferenceEdits, CopiesOfACatalogReferenceStretchCloneAndGoAsThoseOfTheSheetsOwnDo)
{
    // Indexed by the boolean of the loop: 0 for the sheet's own reference, 1 for the catalog's.
    std::string records[2];
    for (const bool fromCatalog : {false, true}) {
        SCOPED_TRACE(fromCatalog ? "from a catalog" : "from the sheet's document");
        Vessels vessels{fromCatalog};
        const Sheet& sheet = vessels.sheet;
        // Makes sure that the direction set on the reference has reached the copy, since the
        // stretch below is to be a real one.
        EXPECT_EQ(ZemIOrvStretchableComponent_var(vessels.vessel->symbol)->GetStretchDirection(),
                  OrvStretchDirection::Both);
        Drawing live{sheet.view};
        // Each lambda has a type of its own; wrapping them all in std::function gives the list the
        // single element type that it needs.
        const auto edits = {
            std::function{[&] {
                const ZemIOrvStretchSymbol_var stretched = vessels.vessel->symbol;
                EXPECT_EQ(stretched->Stretch(stretched->OrvRightArea, 6), S_OK);
            }},
            std::function{[&] { ZemOrvCloningServices::CloneSymbol(vessels.vessel->symbol, sheet.view); }},
            std::function{[&] { ZemHost::Delete({vessels.other->symbol}); }},
        };
        for (const auto& edit : edits) {
            sheet.Step(edit);
            vessels.Record();
            EXPECT_TRUE(StrokesOf(live, sheet.view) == StrokesOf(Drawing{sheet.view}, sheet.view));
        }
        // Each edit was one step, so as many undos as edits, here three, lead back to the start.
        // The record taken next is the fourth state in the text.
        for (std::size_t undone = 0; undone < edits.size(); ++undone) sheet.Undo();
        records[fromCatalog] = vessels.Record();
        EXPECT_TRUE(StrokesOf(live, sheet.view) == StrokesOf(Drawing{sheet.view}, sheet.view));
        EXPECT_EQ(vessels.sheet.reports.Take(), Reports::List{});
    }
    // Compares the whole course at once, the state after each edit and the one after the undos.
    EXPECT_EQ(records[true], records[false]);
}

/// What becomes of the look that a symbol shows, which a reference holds: a line within the symbol's own box and a tall
/// rectangle across the way of the routes.
enum class Look { NotShown, Shown, GrowsLater, ShrinksLater, GoesLater, ItsReferenceGoesLater };

/// The routes of a sheet where a symbol shows a look of a reference, of the sheet's document or of a catalog, built
/// before and after what becomes of that look.
std::string RoutesPastALook(double scale, bool fromCatalog, Look look)
{
    Sheet sheet{{.scale = scale}};
    std::optional<Sheet> catalog;
    if (fromCatalog) catalog.emplace();
    // Looks are made and changed through the holder, while symbols and routes belong to the sheet.
    const Sheet& holder = catalog ? *catalog : sheet;
    const ZemIOrvAlternativeRepresentationSet_var reference = TwoPortReference(holder);
    const ZemBaseUnknown_var shown = reference->CreateAlternativeRepresentation();
    ZemHost::AddShape(shown, ZemHost::CreateLine(holder.document, {0, 0}, {0, 1}));
    const ZemBaseUnknown_var tall = ZemHost::CreateRectangle(holder.document, {0, -40}, 20, 100);
    // The rectangle is created in every case, so that the later step can add it; for GrowsLater it
    // just stays out of the look until then.
    if (look != Look::GrowsLater) ZemHost::AddShape(shown, tall);
    const TwoPortSymbol from{sheet, {0, 0}}, to{sheet, {200, 0}};
    // This symbol comes from a small box reference in the sheet's document and stands at y 40,
    // away from the line between the ports at y 0. The rectangle is created at (0, -40) in the
    // look, which falls on (100, 0), in the way. So it is the shown look that makes the routes
    // bend.
    const ZemIOrvSymbol_var shows =
        ZemHost::PlaceSymbol(sheet.view, ZemHost::CreateBoxReference(sheet.document, 10, 6), {100, 40});
    if (look != Look::NotShown) {
        ZemIOrvAlternativeRepresentationSet_var(shows)->SetCurrentRepresentation(shown);
        ZemTamVisuEventsToolbox::DispatchModify(shows);
    }

    BuildRoute(sheet, from.right, to.left);
    // At most one branch applies. For Shown and NotShown the step is empty, so these two serve as
    // the expected results.
    holder.Step([&] {
        if (look == Look::GrowsLater) ZemHost::AddShape(shown, tall);
        if (look == Look::ShrinksLater) ZemHost::Delete({tall});
        if (look == Look::GoesLater) ZemHost::Delete({shown});
        if (look == Look::ItsReferenceGoesLater) ZemHost::Delete({reference});
    });
    BuildRoute(sheet, from.left, to.right);
    // Both routes end on this symbol. Moving it gives the route built before the change a reason
    // to be laid out again, so that it too can match a look that was so from the start.
    sheet.Step([&] { to->SetPosition({200, 10}); });
    std::ostringstream routes;
    for (const ZemBaseUnknown_var& route : RoutesOf(sheet)) {
        for (const Point& point : PointsOf(route)) routes << point.GetX() << ' ' << point.GetY() << ';';
        routes << '\n';
    }
    EXPECT_EQ(sheet.reports.Take(), Reports::List{});
    return routes.str();
}

// A look that grows, shrinks or goes changes the box of the symbol that shows it, which no longer links to a look that
// went: the routes built afterwards go round the symbol as they would had the look been so from the start, also when
// the view is not told of what another document holds.
TEST(ReferenceEdits, RoutesGoRoundTheLookOfAReferenceThatASymbolShowsAsThatLookIsNow)
{
    const struct {
        Look look;
        Look asIfFromTheStart;
    } cases[] = {
        {Look::GrowsLater, Look::Shown},
        {Look::ShrinksLater, Look::NotShown},
        {Look::GoesLater, Look::NotShown},
        {Look::ItsReferenceGoesLater, Look::NotShown},
    };
    for (const double scale : {1.0, 2.0}) {
        for (const bool fromCatalog : {false, true}) {
            SCOPED_TRACE(fromCatalog ? "from a catalog" : "from the sheet's document");
            SCOPED_TRACE(scale);
            // If the rectangle did not alter the routes, the comparisons below would hold whatever
            // became of the look.
            EXPECT_NE(RoutesPastALook(scale, fromCatalog, Look::Shown),
                      RoutesPastALook(scale, fromCatalog, Look::NotShown));
            for (const auto& [look, asIfFromTheStart] : cases) {
                SCOPED_TRACE(static_cast<int>(look));
                EXPECT_EQ(RoutesPastALook(scale, fromCatalog, look),
                          RoutesPastALook(scale, fromCatalog, asIfFromTheStart));
            }
        }
    }
}

} // namespace
