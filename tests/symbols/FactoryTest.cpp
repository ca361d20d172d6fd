#include "Fixture.h"
#include "ZemDictionary.h"
#include "ZemIOrv2DProperties.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvComponentDisplayStatus.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolFactoryPriv.h"
#include "ZemIOrvSymbolRefFactoryPriv.h"
#include "ZemIOrvSymbolReference.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIVisProperties.h"
#include "ZemOrvSymbolServices.h"
#include "support/Integrity.h"

namespace {

ZemISpecObject_var TopBelow(const ZemBaseUnknown_var& root, ZemISpecObject_var feature)
{
    while (feature->GetFather() && feature->GetFather() != root) feature = feature->GetFather();
    return feature;
}

ZemVisPropertiesValues LookOf(const ZemIVisProperties_var& object)
{
    ZemVisPropertiesValues look;
    EXPECT_EQ(object->GetPropertiesAtt(look, ZemVisPropertyType::All, ZemVisGeomType::Line), S_OK);
    return look;
}

} // namespace

TEST(SymbolFactory, PlacesACopyOfTheReferenceInTheView)
{
    Sheet sheet;
    const ZemIOrvSymbolReferenceAccess_var reference = TwoPortReference(sheet);
    reference->SetLegendCategory("valves");
    ZemIOrvSymbolReference_var(reference)->SetStretchableAreaBehavior(1);
    EventLog events{sheet.root};

    const ZemIOrvSymbol_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {100, 50});

    ASSERT_TRUE(symbol);
    EXPECT_FALSE(symbol->IsReference());
    EXPECT_TRUE(Near(PointInView(LeftPort(symbol)), {90, 50}));
    EXPECT_TRUE(Near(PointInView(RightPort(symbol)), {110, 50}));
    EXPECT_EQ(LimitsOf(symbol), (Limits{90, 110, 45, 55}));
    EXPECT_EQ(ZemIOrvSymbolAccess_var(symbol)->GetLegendCategory(), "valves");
    EXPECT_EQ(ZemIOrvSymbolAccess_var(symbol)->GetStretchableAreaBehavior(), 1);
    EXPECT_TRUE(ZemIOrvComponentDisplayStatus_var(symbol)->IsDisplayed());
    EXPECT_EQ(events.Take(), EventLog::List{"ZemAtmModifyAddChild"});

    Objects inView;
    ZemIOrvSymbolSet_var(sheet.root)->GetSymbols(inView, false);
    EXPECT_EQ(inView, Objects{symbol});
}

TEST(SymbolFactory, InstancesShareNoFeature)
{
    Sheet sheet;
    const ZemIOrvAlternativeRepresentationSet_var reference = TwoPortReference(sheet);
    reference->SetCurrentRepresentation(reference->CreateAlternativeRepresentation());
    const Objects symbols{reference, ZemHost::PlaceSymbol(sheet.view, reference, {0, 0}),
                          ZemHost::PlaceSymbol(sheet.view, reference, {100, 50})};

    std::array<int, 4> featureCounts{};
    for (const ZemISpecObject_var& feature : sheet.document->ListFeatures()) {
        const ZemISpecObject_var owner = TopBelow(sheet.root, feature);
        ++featureCounts[symbols.Locate(owner)];
        if (!symbols.Contains(owner)) continue;
        for (const ZemAttributeDefinition& attribute : feature->ListAttributes())
            for (const ZemBaseUnknown_var& linked : feature->GetAttrKey(attribute.name).GetLinks())
                EXPECT_EQ(TopBelow(sheet.root, linked), owner) << attribute.name.GetText();
    }
    EXPECT_EQ(featureCounts[2], featureCounts[1]);
    EXPECT_EQ(featureCounts[3], featureCounts[1]);
}

// A document may hold a reference whose port is linked to a symbol in a view, as an old port or through its connection
// point; a symbol placed from it starts unlinked, where it kept a link that the other side does not list.
TEST(SymbolFactory, APlacedSymbolTakesNoLinkOfItsReference)
{
    for (const bool isOld : {false, true}) {
        SCOPED_TRACE(isOld ? "old port" : "connection point");
        Sheet sheet;
        const ZemBaseUnknown_var reference = TwoPortReference(sheet);
        const ZemIOrvPortAccess_var inCatalog = ZemHost::PortsOf(reference).First();
        if (isOld) MakeOldPort(inCatalog);
        const TwoPortSymbol linked{sheet, {0, 0}};
        const ZemBaseUnknown_var side =
            isOld ? ZemBaseUnknown_var{inCatalog} : ZemBaseUnknown_var{MainPointOf(inCatalog)};
        const ZemBaseUnknown_var farSide = MainPointOf(ZemIOrvPortAccess_var(linked.right));
        ASSERT_EQ(Stored(side, "connectedComponents").SetLink(farSide, 0), S_OK);
        ASSERT_EQ(Stored(farSide, "connectedComponents").SetLink(side, 0), S_OK);

        const TwoPortSymbol placed{sheet, {50, 0}, reference};
        EXPECT_TRUE(ConnectionsOf(MainPointOf(ZemIOrvPortAccess_var(placed.left))).IsEmpty());
        EXPECT_TRUE(HasSoundLinks(sheet));
    }
}

TEST(SymbolFactory, AnInstanceStretchesOnlyWithAStretchableShapeAndNoAlternative)
{
    using enum OrvStretchDirection;
    const struct {
        OrvStretchDirection ofReference, ofShape;
        bool hasAlternative;
        OrvStretchDirection expected;
    } cases[] = {{Both, Horizontal, false, Both},
                 {Vertical, Both, false, Vertical},
                 {Both, None, false, None},
                 {Both, Both, true, None}};
    for (const auto& [ofReference, ofShape, hasAlternative, expected] : cases) {
        Sheet sheet;
        const ZemIOrvStretchableComponent_var reference = TwoPortReference(sheet);
        EXPECT_EQ(reference->GetStretchDirection(), Both);
        reference->SetStretchDirection(ofReference);
        ZemIOrvStretchableComponent_var(FirstShapeOf(reference))->SetStretchDirection(ofShape);
        if (hasAlternative) ZemIOrvAlternativeRepresentationSet_var(reference)->CreateAlternativeRepresentation();

        const ZemIOrvStretchableComponent_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {});
        EXPECT_EQ(symbol->GetStretchDirection(), expected);
    }
}

TEST(SymbolFactory, WithoutAReferenceMakesAGraphNodeSizedByItsMetadata)
{
    Sheet sheet;
    for (const ZemBaseUnknown_var given : {ZemISpecObject_var{}, sheet.NewFeature("GphNodeProperties")}) {
        const ZemIOrvSymbol_var node = ZemHost::PlaceSymbol(sheet.view, given, {10, 20});
        const ZemBaseUnknown_var metadata = ZemIOrvApplicativeDataOwner_var(node)->GetApplicativeMetadata();
        EXPECT_STREQ(metadata->IsA(), "GphNodeProperties");
        EXPECT_TRUE(!given || metadata == given);
        EXPECT_TRUE(MainOf(node));
        EXPECT_EQ(LookOf(node).width, 2u);

        EXPECT_EQ(node->SetWidth(8), S_OK);
        EXPECT_EQ(node->SetHeight(4), S_OK);
        double width = 0, height = 0;
        node->GetWidth(width);
        node->GetHeight(height);
        EXPECT_EQ(Vector(width, height), Vector(8, 4));
        EXPECT_EQ(LimitsOf(node), (Limits{6, 14, 18, 22}));
    }
}

TEST(SymbolFactory, RefusesBadArgumentsBeforeMakingAnything)
{
    Sheet sheet;
    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    const std::string before = sheet.Dump();
    const ZemIOrvSymbolFactoryPriv_var factory = ZemInstantiateComponent("ZemOrvSymbolFactoryPrivImpl");
    const Point position;

    EXPECT_FALSE(factory->CreateSymbol(sheet.root, reference, &position)) << "no start-up yet";
    EXPECT_TRUE(sheet.reports.TakeAny());
    factory->SetStartUp("OrvSymbolInstance", "");
    EXPECT_FALSE(factory->CreateSymbol(sheet.root, reference, nullptr));
    EXPECT_FALSE(ZemHost::PlaceSymbol(sheet.view, reference, {kNaN, 0}));
    EXPECT_FALSE(factory->CreateSymbol(sheet.document, reference, &position));
    const ZemIOrvSymbolRefFactoryPriv_var references = ZemInstantiateComponent("ZemOrvSymbolRefFactoryPrivImpl");
    EXPECT_FALSE(references->CreateSymbolReference(sheet.root));

    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kNullPointer, kFalseCondition, kNullHandle, kNullHandle}));
    EXPECT_EQ(sheet.Dump(), before);
}

// A group, whose members come only through its manager, takes no new symbol, and neither does what holds no symbols:
// a symbol made for one was left without a father in the document.
TEST(SymbolFactory, LeavesNothingForATargetThatTakesNoSymbol)
{
    Sheet sheet;
    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    const TwoPortSymbol member{sheet, {0, 0}, reference};
    const ZemBaseUnknown_var group = ZemIOrvGroupManager_var(sheet.view)->CreateGroup({member.symbol});
    const std::string before = sheet.Dump();
    const ZemIOrvSymbolFactoryPriv_var factory = ZemInstantiateComponent("ZemOrvSymbolFactoryPrivImpl");
    factory->SetStartUp("OrvSymbolInstance", "");
    const Point position{5, 5};

    for (const ZemBaseUnknown_var& target : {group, ZemBaseUnknown_var(member.symbol), reference}) {
        SCOPED_TRACE(testing::Message() << target);
        EXPECT_FALSE(factory->CreateSymbol(target, reference, &position));
        EXPECT_FALSE(factory->CreateSymbol(target, nullptr, &position));
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(sheet.Dump(), before);
    }
    EXPECT_FALSE(ZemHost::PlaceSymbol(group, reference, position));
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);
}

// What is neither a symbol reference nor graph node properties, or is deleted, is no reference to copy: a symbol was
// placed in the view for it, and left there bare.
TEST(SymbolFactory, MakesNothingOfWhatIsNoReference)
{
    Sheet sheet;
    const TwoPortSymbol placed{sheet, {0, 0}};
    const ZemISpecObject_var gone = TwoPortReference(sheet);
    gone->Delete();
    const std::string before = sheet.Dump();
    const ZemIOrvSymbolFactoryPriv_var factory = ZemInstantiateComponent("ZemOrvSymbolFactoryPrivImpl");
    factory->SetStartUp("OrvSymbolInstance", "");
    const Point position{5, 5};

    for (const ZemBaseUnknown_var& reference :
         {ZemBaseUnknown_var(gone), ZemBaseUnknown_var(placed.symbol), ZemBaseUnknown_var(placed.left), sheet.root}) {
        SCOPED_TRACE(testing::Message() << reference);
        EXPECT_FALSE(factory->CreateSymbol(sheet.root, reference, &position));
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(sheet.Dump(), before);
    }
}

TEST(SymbolFactory, PlacingAndMovingAreUndoneAndRedone)
{
    Sheet sheet;
    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    const std::string before = sheet.Dump();
    const ZemIOrvSymbol_var symbol = sheet.Step([&] { return ZemHost::PlaceSymbol(sheet.view, reference, {1, 2}); });
    sheet.Step([&] { symbol->SetPosition({30, 40}); });

    sheet.Undo();
    EXPECT_EQ(PositionOf(symbol), Point(1, 2));
    sheet.Undo();
    EXPECT_EQ(sheet.Dump(), before);
    sheet.Redo();
    sheet.Redo();
    EXPECT_TRUE(Near(PointInView(RightPort(symbol)), {40, 40}));
}

TEST(DefaultLook, ConstructionGeometryIsThinDashedAndGrey)
{
    Sheet sheet;
    const ZemIOrv2DProperties_var shape = ZemHost::CreateRectangle(sheet.document, {}, 2, 2);
    EXPECT_EQ(ZemOrvSymbolServices::InitializeGraphicProperties(shape), S_OK);
    EXPECT_EQ(LookOf(shape), ZemVisPropertiesValues{.width = 2});

    shape->SetKind(ZemIOrv2DProperties::kConstruction);
    EXPECT_EQ(ZemOrvSymbolServices::InitializeGraphicProperties(shape), S_OK);
    ZemVisPropertiesValues expected{.symbol = 8, .lineType = 3, .width = 1};
    expected.SetColor(140, 140, 140, 0);
    EXPECT_EQ(LookOf(shape), expected);
}
