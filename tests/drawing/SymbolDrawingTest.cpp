/*
 * Checks what symbols, ports and delegating components contribute to a drawing, and that a drawing
 * follows later changes. Each test builds its own Sheet and compares outlines, strokes, matrices,
 * picks or preview pixels with expected values. Where input is broken, the messages taken from
 * sheet.reports are compared too. Two feature types declared here have adapters that supply a
 * delegate: one can pass on model events, the other cannot, and the tests at the end follow events
 * from a component through its delegate to the father.
 */
#include "PLMICatalogPreview.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvConnectionPoint.h"
#include "ZemIOrvConnectionPointFactory.h"
#include "ZemIOrvPortModelerParameters.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIVisu.h"
#include "ZemOrvDelegateVisuAdapter.h"
#include "ZemOrvModelerParameters.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "ZemStartUp.h"
#include "drawing/Scene.h"

namespace {

TEST(SymbolDrawing, EachDisplayShowsItsShareOfASymbol)
{
    Sheet sheet;
    const ZemBaseUnknown_var reference = ZemHost::CreateBoxReference(sheet.document, 20, 10);
    AddLabel(sheet, reference, "P1", {});
    ZemHost::AddShape(reference, ZemHost::CreateArc(sheet.document, {}, 4));
    const ZemIOrvRepresentationSetAccess_var representations = reference;
    representations->GetRepresentation()->AddPicture(ZemHost::CreatePicture(sheet.document, {}, 2, 2));
    ZemHost::AddPort(reference, {10, 0}, kRight, OrvPortCircle);
    const ZemIOrvSymbol_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {});

    const auto outline = [&](ZemDisplay display) { return Outline(Drawing{symbol, display}.GetRep()); };
    // This part, with label and picture, is the same on all three displays; they differ in the
    // port alone.
    const std::string body = "OrvSymbolInstance[OrvRepresentation[[OrvRectangle[{line}] OrvArc[{arc}]] "
                             "GolText[{text}] GolPicture[{line}]]";
    // Screen shows the port with its mark, Print keeps the port but loses the mark, and Light has
    // no port at all.
    EXPECT_EQ(outline(ZemDisplay::Screen),
              body + " OrvPortInstance[OrvRepresentation[[] [{arc}]] OrvConnectionPoint[]]]");
    EXPECT_EQ(outline(ZemDisplay::Print), body + " OrvPortInstance[OrvRepresentation[[]] OrvConnectionPoint[]]]");
    EXPECT_EQ(outline(ZemDisplay::Light), body + "]");
    EXPECT_EQ(Outline(Drawing{reference}.GetRep(), 1), "OrvSymbolReference[OrvRepresentation OrvPortInstance]");
}

TEST(SymbolDrawing, OnlyGroupedSymbolsGrowWithTheViewScale)
{
    Sheet sheet{{.scale = 2}};
    const TwoPortSymbol alone{sheet, {30, 0}}, first{sheet, {0, 50}}, second{sheet, {40, 50}};
    alone->SetAngle(90);
    Group(sheet, {first.symbol, second.symbol});
    alone.right->SetVisuType(OrvPortCircle);
    first.right->SetVisuType(OrvPortCircle);

    Drawing drawing{sheet.view};
    // At scale 2 the position (30, 0) is drawn at (60, 0), but the symbol keeps its size: turned
    // by 90 degrees, the 20 x 10 box spans 55 to 65 and -10 to 10.
    const ZemMathBox2D box = BoxOf(StrokesOf(drawing, alone.symbol).First());
    EXPECT_TRUE(Near(box.low, Point{55, -10}));
    EXPECT_TRUE(Near(box.high, Point{65, 10}));
    // The mark has to sit on the port both for a symbol that keeps its size and for one that grows
    // with the scale.
    for (const ZemIOrvPort_var& port : {alone.right, first.right})
        EXPECT_TRUE(Near(BoxOf(StrokesOf(drawing, port).First()).Center(), InView(port), 1e-4));

    // The drawing exists before this symbol and its group, so it has to catch up. Once grouped,
    // the symbol's matrix equals its placement in the model, without the factor of 0.5 that a
    // symbol outside a group gets at scale 2.
    const TwoPortSymbol late{sheet, {0, -50}};
    const ZemIOrvGroup_var group = Group(sheet, {late.symbol, alone.symbol});
    ZemMathTransformation2D placement;
    late->GetTransformation(placement);
    EXPECT_TRUE(Near(RepOf(drawing, late.symbol)->GetMatrix().Widened(), placement));
}

/// A change of placement that says more than that.
class ModifyMatrixAndMore final : public ZemTamModifyMatrix {
    ZEM_DECLARE_CLASS(ModifyMatrixAndMore, ZemTamModifyMatrix);

public:
    using ZemTamModifyMatrix::ZemTamModifyMatrix;
};

TEST(SymbolDrawing, APlainChangeOfPlacementOnlyMovesTheRep)
{
    Sheet sheet{{.scale = 2}};
    const TwoPortSymbol box{sheet, {10, 0}};
    const ZemI2DGeoVisu_var visu = box.symbol;
    // Taken before the move, so the check of the matrix below proves that this very rep was
    // changed and not a new one.
    const auto bag = std::dynamic_pointer_cast<Zem2DBagRep>(visu->GiveRep());

    box->SetPosition({30, 0});
    EXPECT_EQ(visu->ModifyRep(ZemTamModifyMatrix{box.symbol}), 1);
    // The factor 1 / 2 cancels the view scale of 2 for the size, while the position stays (30, 0)
    // in model units.
    EXPECT_TRUE(Near(bag->GetMatrix().Widened(), {ZemMath2x2Matrix::Scaling(0.5), {30, 0}}));
    EXPECT_TRUE(visu->IsRepUpToDate());

    // The return value is 1 in both cases; only IsRepUpToDate tells a finished move from a request
    // for a new rep.
    EXPECT_EQ(visu->ModifyRep(ModifyMatrixAndMore{box.symbol}), 1);
    EXPECT_FALSE(visu->IsRepUpToDate()) << "anything more than a new placement asks for a new rep";
}

TEST(SymbolDrawing, InAViewWhoseScaleReadsZeroKeepsItsPlacement)
{
    Sheet sheet;
    const TwoPortSymbol box{sheet, {10, 0}};
    box->SetAngle(90);
    // Writes the stored attribute directly. A factor such as the 0.5 at scale 2 has no value for a
    // scale of 0, so the rep is expected to keep the plain placement, and one failed condition is
    // reported.
    Stored(sheet.view, "scale").SetReal(0);
    const auto bag = std::dynamic_pointer_cast<Zem2DBagRep>(ZemI2DGeoVisu_var(box.symbol)->BuildRep());
    ASSERT_TRUE(bag);
    EXPECT_TRUE(Near(bag->GetMatrix().Widened(), PlacementOf(box.symbol)));
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
}

TEST(SymbolDrawing, APortIsMarkedAtItsConnectionPointByItsType)
{
    Sheet sheet;
    const TwoPortSymbol box{sheet, {}};
    const ZemIOrvConnectionPoint_var point = MainPointOf(box.right);
    // The point is relative to the port, which sits at (10, 0), so the mark is expected at (10 +
    // 3, 0 + 1) = (13, 1).
    point->SetPosition({3, 1});

    const std::pair<int, const char*> cases[] = {
        {1, "{arc}"}, {2, "{symbol}"}, {13, "{symbol}"}, {14, "{marker}"}, {15, "{}"}};
    for (const auto& [type, primitives] : cases) {
        Stored(box.right, "visuType").SetInteger(type);
        Drawing drawing{sheet.view};
        // The mark is the last leaf on the deepest level below the port, and Flatten puts that at
        // the back. Type 15 still has a leaf, but an empty one.
        EXPECT_EQ(Outline(Flatten(RepOf(drawing, box.right)).back()), primitives);
        for (const Stroke& stroke : StrokesOf(drawing, box.right))
            EXPECT_TRUE(Near(BoxOf(stroke).Center(), Point{13, 1}, 1e-5));
    }

    // A port with several connection points is marked at its own origin.
    ASSERT_TRUE(ZemIOrvConnectionPointFactory_var(box.right)->CreateConnectionPoint(kUp, {3, 1}));
    // The loop ended with type 15, whose leaf is empty, so a type that draws something must be set
    // again. The assertion below keeps the last loop from passing without a stroke.
    Stored(box.right, "visuType").SetInteger(1);
    Drawing drawing{sheet.view};
    const Strokes strokes = StrokesOf(drawing, box.right);
    ASSERT_FALSE(strokes.IsEmpty());
    for (const Stroke& stroke : strokes) EXPECT_TRUE(Near(BoxOf(stroke).Center(), Point{10, 0}, 1e-5));
}

TEST(SymbolDrawing, AMarkerSymbolClaimsItsViewSizeWhateverTheScaleOfItsOwner)
{
    Sheet sheet;
    const TwoPortSymbol box{sheet, {}};
    box->SetScale(2);
    box.right->SetVisuType(5);
    const ZemIOrvPortModelerParameters_var parameters = ZemOrvModelerParameters::GetOrvModelerParameterManager();
    parameters->SetViewSize(3);
    parameters->SetSymbolSize(4);

    // The parameters come from a manager and not from the sheet, so the flag is remembered here
    // and put back at the end; otherwise later tests would run with the value of the last round.
    const bool usedViewSize = parameters->GetUseViewSize();
    for (const auto& [usesViewSize, halfSize] : {std::pair{true, 0.75}, {false, 4.0}}) {
        parameters->SetUseViewSize(usesViewSize);
        // The drawing is a temporary; the shared pointer keeps the marker alive after it is gone.
        const auto marker = std::dynamic_pointer_cast<Zem2DRep>(Flatten(Drawing{box.right}.GetRep()).back());
        EXPECT_EQ(marker->GetBoundingElement().Widened().high, Point(halfSize, halfSize));
    }
    parameters->SetUseViewSize(usedViewSize);
}

TEST(SymbolDrawing, TheCurrentRepresentationHidesTheMainOne)
{
    Sheet sheet;
    const ZemIOrvAlternativeRepresentationSet_var reference = ZemHost::CreateBoxReference(sheet.document, 20, 10);
    const ZemBaseUnknown_var alternative = reference->CreateAlternativeRepresentation();
    ZemHost::AddShape(alternative, ZemHost::CreateLine(sheet.document, {0, 0}, {0, 7}));
    const ZemIOrvAlternativeRepresentationSet_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {});
    const ZemBaseUnknown_var current = symbol->GetAlternativeRepresentations().First();
    // At (30, 0) the label lies well outside the 20 x 10 box and the line at x = 0, so the pick
    // below can hit nothing else.
    const ZemBaseUnknown_var label = AddLabel(sheet, current, "off", {30, 0});
    symbol->SetCurrentRepresentation(current);

    Drawing drawing{sheet.view};
    // The main representation stays in the tree as the first child. That it is hidden shows in its
    // graphic attributes and in the missing strokes, not in the outline.
    EXPECT_EQ(Outline(RepOf(drawing, symbol), 1),
              "OrvSymbolInstance[OrvRepresentation OrvComplementaryRepresentation]");
    EXPECT_EQ(RepOf(drawing, symbol)->GetChildren().front()->GetGraphicAttributeSet().attributes, 0xFD040401);
    // The pick gives the whole path from the view down to the label, including the current
    // representation.
    EXPECT_EQ(drawing.Pick({30, 0}).GetElements(), (Objects{sheet.view, sheet.root, symbol, current, label}));

    // The new label makes the main representation change while it is hidden. If its rebuilt rep
    // lost the hidden state, the symbol would show more strokes than the current representation
    // alone.
    AddLabel(sheet, ZemIOrvRepresentationSetAccess_var(symbol)->GetRepresentation(), "on", {});
    EXPECT_EQ(StrokesOf(drawing, symbol), StrokesOf(drawing, current)) << "also after the main one is rebuilt";
}

TEST(SymbolDrawing, MetadataIsDrawnInPlaceOfTheRepresentations)
{
    Sheet sheet;
    // Without a reference the symbol has no representation to draw, only the box given by its
    // width and height.
    const ZemIOrvSymbol_var node = ZemHost::PlaceSymbol(sheet.view, nullptr, {5, 5});
    node->SetWidth(8);
    node->SetHeight(4);
    Drawing drawing{sheet.view};
    EXPECT_EQ(Outline(RepOf(drawing, node)), "OrvSymbolInstance[GphNodeProperties[{line}]]");
    // The box is centred on the position (5, 5): 5 - 4 = 1 to 5 + 4 = 9 across and 5 - 2 = 3 to 5
    // + 2 = 7 along y.
    EXPECT_EQ(BoxOf(StrokesOf(drawing, node).First()), (ZemMathBox2D{{1, 3}, {9, 7}}));
}

TEST(SymbolDrawing, ASymbolWithoutRepresentationIsReportedAndLeftOut)
{
    Sheet sheet;
    const TwoPortSymbol broken{sheet, {}}, sound{sheet, {50, 0}};
    Stored(broken.symbol, "compRepresentation").GetLink()->Delete();
    Drawing drawing{sheet.view};
    // Two symbols were placed but one name is left: a broken symbol must not keep its neighbours
    // from being drawn.
    EXPECT_EQ(Outline(RepOf(drawing, sheet.root), 1), "OrvViewRoot[OrvSymbolInstance]");
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kNullHandle, kNullPointer, kFalseCondition}));
}

TEST(SymbolDrawing, ThePreviewOfAReferenceFillsItsImage)
{
    Sheet sheet;
    const PLMICatalogPreview_var reference = ZemHost::CreateBoxReference(sheet.document, 38, 18);
    std::unique_ptr<ZemPixelImage> image;
    ASSERT_EQ(reference->GetPreviewImage(200, 200, image), S_OK);
    ASSERT_EQ(image->pixels.size(), 200u * 200u);

    ZemMathBox2D inked;
    // Pixels are stored row by row, so index 20100 stands for x = 100, y = 100. Anything not plain
    // white widens the box.
    for (int index = 0; index < 200 * 200; ++index)
        if (image->pixels[index] != 0xFFFFFFFF) inked.Include(Point(index % 200, index / 200));
    // The 38 x 18 box is drawn at about 5 pixels per unit, which gives roughly 190 x 90 pixels: 5
    // pixels are left free at the sides and about 55 above and below.
    EXPECT_TRUE(Near(inked.low, Point{5, 55}, 2));
    EXPECT_TRUE(Near(inked.high, Point{194, 144}, 2));
    // The middle pixel is white because the box is drawn as an outline and not filled.
    EXPECT_EQ(image->pixels[100 * 200 + 100], 0xFFFFFFFF);

    // An image that is already filled is refused and left in place, so it must be reset before the
    // next call can get as far as building a preview.
    EXPECT_EQ(reference->GetPreviewImage(200, 200, image), E_UNEXPECTED);
    EXPECT_TRUE(image);
    image.reset();
    // A width that is not a number fails while the preview is built, which leaves two messages; a
    // missing representation further down already fails when the rep is asked for.
    EXPECT_EQ(reference->GetPreviewImage(NAN, 200, image), E_FAIL);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kFalseCondition, ": BuildPreview FAILED"}));

    Stored(reference, "compRepresentation").GetLink()->Delete();
    EXPECT_EQ(reference->GetPreviewImage(200, 200, image), E_FAIL);
    EXPECT_EQ(sheet.reports.Take().back(), ": GiveRep FAILED");
}

// The type name links three places: this declaration, the registration of the adapter and the
// calls of NewFeature. They must agree.
const ZemStartUp kProxy{"DelegatingShape", "OrvRectangle", {{"delegate", ZemAttributeType::Link}}};

class ProxyVisu final : public ZemOrvDelegateVisuAdapter {
    // The delegate is whatever the component's own link holds, so a test chooses it with SetLink.
    ZemBaseUnknown_var RetrieveDelegatedObject() override { return Stored(this, "delegate").GetLink(); }
};

const ZemStartUp kBadProxy{"DelegatingToNoEvents", "OrvRectangle", {}};

/// Its delegate has no model events to pass the component's on.
class BadProxyVisu final : public ZemOrvDelegateVisuAdapter {
    ZemBaseUnknown_var RetrieveDelegatedObject() override { return ZemMake<ZemModify>(nullptr); }
};

} // namespace

// Ties each adapter to the feature type of that name, so that asking such a feature for its
// delegate ends in RetrieveDelegatedObject above.
ZEM_REGISTER_BOA(ProxyVisu, ZemITamDelegateVisu, DataExtension, "DelegatingShape");
ZEM_REGISTER_BOA(BadProxyVisu, ZemITamDelegateVisu, DataExtension, "DelegatingToNoEvents");

TEST(SymbolDrawing, ADelegateThatCannotPassOnEventsLeavesItsComponentTellingItsFather)
{
    Sheet sheet;
    const ZemBaseUnknown_var proxy = sheet.NewFeature("DelegatingToNoEvents");
    ZemHost::AddShape(sheet.root, proxy);
    const ZemITamDelegateVisu_var visu = proxy;
    // The second attempt must fail and be reported just like the first: a refused delegate is not
    // kept for the next call.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        EXPECT_FALSE(visu->GetDelegatedObject());
        EXPECT_FALSE(sheet.reports.Take().empty());
    }

    Objects told;
    const ZemIModelEvents_var root = sheet.root;
    const auto subscription = root->GetDispatcher().Subscribe([&](const auto&) { told.Append(root); });
    ZemDispatch(ZemModify{proxy});
    // The father is told exactly once, so the failed attempts neither cut the direct connection
    // nor doubled it.
    EXPECT_EQ(told, (Objects{root}));
}

TEST(SymbolDrawing, ADelegateIsDrawnAndPassesOnTheEventsOfItsComponent)
{
    Sheet sheet;
    const ZemBaseUnknown_var proxy = sheet.NewFeature("DelegatingShape");
    const ZemBaseUnknown_var delegate = ZemHost::CreateLine(sheet.document, {0, 0}, {5, 0});
    ZemHost::AddShape(sheet.root, proxy);
    Stored(proxy, "delegate").SetLink(delegate);
    // The line appears in place of the component. Drawing also asks for the delegate, and only
    // that puts it between component and father, so this has to come before the dispatch below.
    EXPECT_EQ(Outline(Drawing{sheet.root}.GetRep()), "OrvViewRoot[OrvLine[{line}]]");

    Objects told;
    // Each listener appends the object it listens to, so the list shows who was told and in which
    // order. The list is declared before the subscriptions and therefore outlives them.
    const auto listen = [&told](const ZemIModelEvents_var& events) {
        return events->GetDispatcher().Subscribe([&told, events](const auto&) { told.Append(events); });
    };
    const std::array subscriptions{listen(sheet.root), listen(delegate)};
    ZemDispatch(ZemModify{proxy});
    // The event goes from the component to its delegate and from there to the father; each is told
    // once.
    EXPECT_EQ(told, (Objects{delegate, sheet.root}));
}

// A component that delegates its drawing is connected to its father through its delegate, and disconnected so.
TEST(SymbolDrawing, ADelegateStandsBetweenItsComponentAndTheFatherItIsConnectedToOrDisconnectedFrom)
{
    Sheet sheet;
    const ZemBaseUnknown_var proxy = sheet.NewFeature("DelegatingShape");
    const ZemBaseUnknown_var delegate = ZemHost::CreateLine(sheet.document, {0, 0}, {5, 0});
    ZemHost::AddShape(sheet.root, proxy);
    Stored(proxy, "delegate").SetLink(delegate);
    Objects told;
    const auto listen = [&told](const ZemIModelEvents_var& events) {
        return events->GetDispatcher().Subscribe([&told, events](const auto&) { told.Append(events); });
    };
    const std::array subscriptions{listen(sheet.root), listen(delegate)};
    // The list is emptied first, so each call returns only what its own change has caused.
    const auto toldOfAChange = [&] {
        told = {};
        ZemDispatch(ZemModify{proxy});
        return told;
    };
    // Nothing has been drawn yet, so the component still tells its father directly and the
    // delegate hears nothing.
    ASSERT_EQ(toldOfAChange(), Objects{sheet.root}) << "until the delegate is first asked for";

    // Disconnecting must also end the direct connection made by AddShape: afterwards neither the
    // delegate nor the father is told.
    EXPECT_EQ(ZemOrvSymbolServices::DeconnectFromModelEvents(sheet.root, proxy), S_OK);
    EXPECT_EQ(toldOfAChange(), Objects{});
    EXPECT_EQ(ZemOrvSymbolServices::ConnectToModelEvents(sheet.root, proxy), S_OK);
    // Connecting again leads through the delegate, although nothing was drawn in between.
    EXPECT_EQ(toldOfAChange(), (Objects{delegate, sheet.root}));
}

TEST(SymbolDrawing, AGroupShowsTheDelegateOfAMemberOnScreenAndTheMemberItselfOnPaper)
{
    Sheet sheet;
    const ZemBaseUnknown_var proxy = sheet.NewFeature("DelegatingShape");
    ZemHost::AddShape(sheet.root, proxy);
    Stored(proxy, "delegate").SetLink(ZemHost::CreateLine(sheet.document, {0, 0}, {5, 0}));
    // The member of the group is the component, not its delegate, so any exchange happens while
    // drawing.
    const ZemIOrvGroup_var group = Group(sheet, {proxy});

    Drawing screen{sheet.view}, print{sheet.view, ZemDisplay::Print};
    EXPECT_EQ(Outline(RepOf(screen, group)), "OrvGroup[[OrvLine[{line}]]]");
    // On paper the component draws its own shape, under its own type name.
    EXPECT_EQ(Outline(RepOf(print, group)), "OrvGroup[[DelegatingShape[{line}]]]");
}

TEST(SymbolDrawing, OfAGraphNodeFollowsItsSize)
{
    const Sheet sheet;
    const ZemIOrvSymbol_var node = ZemHost::PlaceSymbol(sheet.view, nullptr, {0, 0});
    Drawing drawing{sheet.view};
    // Strokes are read anew from the same drawing at each call, so the changes below must reach a
    // drawing that already exists.
    const auto drawnWidth = [&] { return BoxOf(StrokesOf(drawing, node).First()).Width(); };
    // A node without a size still has a stroke, of width 0; First() relies on that.
    EXPECT_EQ(drawnWidth(), 0);

    sheet.Step([&] { node->SetWidth(30); });
    EXPECT_EQ(drawnWidth(), 30);
    // Taking back the step has to reach the drawing just as the change itself did.
    sheet.Undo();
    EXPECT_EQ(drawnWidth(), 0);
}
