#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemIModelEvents.h"
#include "ZemIOrv2DShapeSet.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvTemporaryGraphicProperties.h"
#include "ZemOrvCloningServices.h"
#include "ZemOrvModifyGraphicProperties.h"
#include "ZemRegistration.h"
#include "ZemStartUp.h"
#include "drawing/Scene.h"

namespace {

const ZemStartUp kRefusingShape{"RefusingShape", "OrvLine", {}};

/// A shape that takes no graphic property.
class RefusingProperties final : public ZemExtIVisProperties {
public:
    HRESULT SetPropertiesAtt(const ZemVisPropertiesValues&, ZemVisPropertyType, ZemVisGeomType, unsigned, int) override
    {
        return E_FAIL;
    }
};

} // namespace

ZEM_REGISTER_TIE(RefusingProperties, ZemIVisProperties, DataExtension, "RefusingShape");

namespace {

using enum ZemVisPropertyType;

struct Look {
    std::uint32_t rgb;
    unsigned thickness;
    unsigned lineType;

    bool operator==(const Look&) const = default;
};

/// That of the first stroke of an object.
Look LookOf(Drawing& drawing, const ZemBaseUnknown_var& object)
{
    const Stroke stroke = StrokesOf(drawing, object).First();
    return {stroke.rgb, stroke.thickness, stroke.lineType};
}

void Highlight(const ZemIOrvTemporaryGraphicProperties_var& object, bool isOn)
{
    object->SetColor(255, 0, 0, 255);
    object->SetThickness(4);
    object->SetLineType(3);
    object->SetActivated(isOn);
    ZemDispatch(ZemOrvModifyGraphicProperties{object});
}

/// Two symbols with a route between them, and a marker on its first port.
struct GraphicProperties : testing::Test {
    GraphicProperties() { first.right->SetVisuType(OrvPortCircle); }

    Sheet sheet;
    TwoPortSymbol first{sheet, {0, 0}}, second{sheet, {60, 20}};
    ZemIOrvRoute_var route = AddRoute(sheet, first.right, second.left);
    ZemIOrvSymbolOnRoute_var valve = AddSymbolOnRoute(sheet, route);
    Objects all{first.symbol, first.right, route, valve};
};

TEST_F(GraphicProperties, ReachWhatDrawsTheObjectAndAreUndone)
{
    Drawing drawing{sheet.view};
    for (const ZemBaseUnknown_var& object : all) {
        const Look before = LookOf(drawing, object);
        sheet.Step([&] { SetColor(object, kBlue); });
        EXPECT_EQ(LookOf(drawing, object), (Look{kBlue, before.thickness, 2})) << object;
        EXPECT_EQ(LookOf(drawing, second.symbol), (Look{kBlack, 1, 2}));
        sheet.Undo();
        EXPECT_EQ(LookOf(drawing, object), before) << object;
    }
}

TEST_F(GraphicProperties, ARouteHandsThemOnToItsSymbolsWithoutOverridingTheirOwn)
{
    Drawing screen{sheet.view}, print{sheet.view, ZemDisplay::Print};
    SetColor(route, kBlue);
    EXPECT_EQ(LookOf(screen, valve).rgb, kBlue);
    SetColor(valve, kRed);
    EXPECT_EQ(LookOf(print, route).rgb, kBlue);
    EXPECT_EQ(LookOf(print, valve).rgb, kRed);
}

TEST_F(GraphicProperties, PrintTurnsPureWhiteIntoBlack)
{
    Drawing screen{sheet.view}, print{sheet.view, ZemDisplay::Print};
    for (const ZemBaseUnknown_var& object : Objects{route, first.symbol, valve})
        for (const auto& [color, printed] : {std::pair{kWhite, kBlack}, {0xFFFFFE, 0xFFFFFE}}) {
            SetColor(object, color);
            EXPECT_EQ(LookOf(print, object).rgb, printed) << object;
            EXPECT_EQ(LookOf(screen, object).rgb, color) << object;
        }
}

TEST_F(GraphicProperties, AHighlightComesAndGoesOnScreenWithoutARebuild)
{
    SetColor(route, kBlue);
    SetColor(first.symbol, kBlue);
    Drawing screen{sheet.view}, print{sheet.view, ZemDisplay::Print};
    const std::vector<ZemRepPtr> reps = Flatten(screen.GetRep());
    const Strokes printed = StrokesOf(print, sheet.view);

    for (const ZemBaseUnknown_var& object : all) {
        Highlight(object, true);
        EXPECT_EQ(LookOf(screen, object), (Look{kRed, 4, 3})) << object;
        EXPECT_EQ(LookOf(screen, second.symbol), (Look{kBlack, 1, 2}));
        EXPECT_EQ(StrokesOf(print, sheet.view), printed);
        Highlight(object, false);
    }
    EXPECT_EQ(LookOf(screen, first.symbol), (Look{kBlue, 1, 2})) << "its shapes have their own look again";
    EXPECT_EQ(LookOf(screen, first.right), (Look{kBlack, 1, 2}));
    EXPECT_EQ(LookOf(screen, route), (Look{kBlack, 1, 2})) << "the default look, not the route's own";
    EXPECT_EQ(Flatten(screen.GetRep()), reps);
}

TEST_F(GraphicProperties, AHighlightOutlastsARebuild)
{
    for (const ZemBaseUnknown_var& object : all) {
        Highlight(object, true);
        Drawing screen{sheet.view};
        EXPECT_EQ(LookOf(screen, object), (Look{kRed, 4, 3})) << object;
    }
}

// The temporary look lives with the object, also while a delete is undone, and a copy starts without it.
TEST_F(GraphicProperties, AHighlightOutlastsADeleteThatIsUndoneButIsNotCopied)
{
    Drawing plain{sheet.view};
    const Look plainSymbol = LookOf(plain, first.symbol), plainRoute = LookOf(plain, route);
    for (const ZemBaseUnknown_var& object : all) Highlight(object, true);
    ASSERT_EQ(sheet.Step([&] { return ZemHost::Delete({first.symbol, route}); }), S_OK);
    ASSERT_TRUE(sheet.Undo());
    Drawing screen{sheet.view};
    for (const ZemBaseUnknown_var& object : all) {
        EXPECT_TRUE(ZemIOrvTemporaryGraphicProperties_var(object)->IsActivated()) << object;
        EXPECT_EQ(LookOf(screen, object), (Look{kRed, 4, 3})) << object;
    }

    Sheet other;
    const struct {
        ZemBaseUnknown_var copy;
        const Sheet& sheet;
        Look look;
    } copies[] = {
        {ZemHost::Clipboard{}.Duplicate({first.symbol}).First(), sheet, plainSymbol},
        {ZemOrvCloningServices::CloneSymbol(first.symbol, other.view), other, plainSymbol},
        {ZemOrvCloningServices::CloneRoute(route, other.view), other, plainRoute},
    };
    for (const auto& [copy, holder, look] : copies) {
        EXPECT_FALSE(ZemIOrvTemporaryGraphicProperties_var(copy)->IsActivated()) << copy;
        Drawing drawing{holder.view};
        EXPECT_EQ(LookOf(drawing, copy), look) << copy;
    }
}

TEST_F(GraphicProperties, TemporaryValuesOutOfRangeFallBack)
{
    const ZemIOrvTemporaryGraphicProperties_var temporary = first.symbol;
    ZemGraphicAttributeSet look;
    const auto words = [&] {
        temporary->GetGraphicAttributes(look);
        return std::pair{look.attributes, look.color};
    };
    EXPECT_FALSE(temporary->IsActivated());
    EXPECT_EQ(words(), std::pair(0xFD042400u, 0x000000FFu));

    temporary->SetColor(255, 0, 0, 128);
    temporary->SetThickness(63);
    temporary->SetLineType(55);
    EXPECT_EQ(words(), std::pair(0xFDFF7400u, 0xFF000080u));

    temporary->SetColor(300, -1, 0, 256);
    temporary->SetThickness(64);
    temporary->SetLineType(56);
    EXPECT_EQ(words(), std::pair(0xFD041400u, 0x00FF00FFu));
}

TEST_F(GraphicProperties, TemporaryValuesStayWithTheRouteAndNeedAMainRepresentationOnAComponent)
{
    ZemIOrvTemporaryGraphicProperties_var(route)->SetLineType(4294967295u);
    ZemIOrvTemporaryGraphicProperties_var(route)->SetActivated(true);
    const ZemIOrvTemporaryGraphicProperties_var again = route;
    ZemGraphicAttributeSet look;
    EXPECT_EQ(again->GetGraphicAttributes(look), S_OK);
    EXPECT_TRUE(again->IsActivated());
    EXPECT_EQ(look.attributes, 0xFD041400u);

    const ZemIOrvTemporaryGraphicProperties_var bare = sheet.NewFeature("OrvSymbolInstance");
    EXPECT_EQ(bare->SetColor(1, 2, 3, 4), E_UNEXPECTED);
    EXPECT_EQ(bare->SetThickness(2), E_UNEXPECTED);
    EXPECT_EQ(bare->SetLineType(2), E_UNEXPECTED);
    EXPECT_EQ(bare->GetGraphicAttributes(look), E_UNEXPECTED);
    EXPECT_EQ(bare->SetActivated(true), E_UNEXPECTED);
    EXPECT_FALSE(bare->IsActivated());
    EXPECT_EQ(sheet.reports.Take(), Reports::List(6, kNullHandle));
}

TEST_F(GraphicProperties, AHighlightGoesToTheMainRepresentationAlsoBehindACurrentOne)
{
    const ZemIOrvRepresentationSetAccess_var representations = first.symbol;
    const ZemBaseUnknown_var current =
        ZemIOrvRepresentationFactory_var(first.symbol)->CreateComplementaryRepresentation();
    ZemHost::AddShape(current, ZemHost::CreateLine(sheet.document, {0, 0}, {0, 7}));
    representations->SetCurrentRepresentation(current);
    Drawing screen{sheet.view};
    const Strokes shown = StrokesOf(screen, current);
    ASSERT_FALSE(shown.IsEmpty());

    Highlight(first.symbol, true);
    EXPECT_EQ(StrokesOf(screen, current), shown);
    const ZemBaseUnknown_var main = representations->GetRepresentation();
    EXPECT_TRUE(ZemIOrvTemporaryGraphicProperties_var(main)->IsActivated());
    EXPECT_EQ(RepOf(screen, main)->GetChildren().front()->GetGraphicAttributeSet().color, 0xFF0000FFu);
}

TEST_F(GraphicProperties, ComponentsHaveLinesAndPointsButNoStandardColour)
{
    const ZemIVisProperties_var properties = route;
    ZemVisPropertiesValues standard;
    EXPECT_EQ(properties->GetStandardProperties(standard, All), S_OK);
    EXPECT_FALSE(standard.color);
    EXPECT_EQ(standard.lineType, 2u);

    std::vector<int> geometries;
    for (int type = 0; type <= 9; ++type) {
        ZemVisGeomType geometry{-1};
        unsigned subElement = 0;
        const HRESULT result = properties->GetSubTypeFromPath({}, ZemVisPropertyType{type}, geometry, subElement);
        EXPECT_EQ(result, properties->IsGeomTypeDefined(geometry));
        geometries.push_back(static_cast<int>(geometry));
    }
    EXPECT_EQ(geometries, (std::vector{3, 1, -1, 3, 3, -1, 0, 0, 0, -1}));

    EXPECT_EQ(properties->SetPropertiesAtt({.width = 3}, Width, ZemVisGeomType::Surface), E_UNEXPECTED);
    EXPECT_EQ(properties->SetPropertiesAtt({.width = 3}, Color, ZemVisGeomType::Line), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kFalseCondition, kFalseCondition}));
}

TEST_F(GraphicProperties, StoredValuesThatNoPropertyTakesAreNotGiven)
{
    const ZemIVisProperties_var properties = route;
    const ZemISpecAttrKey stored =
        ZemISpecObject_var(route)->AddAttribute(ZemAttributeName{"graphicProperties"}, ZemAttributeType::RealList);
    const auto lookWithAll = [&](double value) {
        EXPECT_EQ(stored.SetReals({value, value, value, value}), S_OK);
        ZemVisPropertiesValues values;
        EXPECT_EQ(properties->GetPropertiesAtt(values, All, ZemVisGeomType::Line), S_OK);
        EXPECT_EQ(values, ZemVisPropertiesValues{}) << value;
        Drawing drawing{sheet.view};
        return LookOf(drawing, route);
    };
    const Look standard = lookWithAll(-1);
    for (const double odd : {double{NAN}, double{INFINITY}, -double{INFINITY}, -2.0, 1e300})
        EXPECT_EQ(lookWithAll(odd), standard) << odd;
}

TEST_F(GraphicProperties, ASymbolStopsHandingThemOnAtTheFirstShapeThatRefuses)
{
    const ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(sheet.document);
    ZemHost::AddShape(reference, ZemHost::CreateLine(sheet.document, {0, 0}, {5, 0}));
    ZemHost::AddShape(reference, sheet.NewFeature("RefusingShape"));
    ZemHost::AddShape(reference, ZemHost::CreateLine(sheet.document, {0, 0}, {0, 5}));
    const ZemIVisProperties_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {0, 50});

    EXPECT_EQ(symbol->SetPropertiesAtt({.color = kBlue << 8 | 0xFF}, Color, ZemVisGeomType::Line), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
    Objects drawn{symbol};
    ZemIOrv2DShapeSet_var(symbol)->GetShapes(drawn);
    std::vector<bool> colored;
    for (const ZemIVisProperties_var shape : drawn) {
        ZemVisPropertiesValues values;
        shape->GetPropertiesAtt(values, Color, ZemVisGeomType::Line);
        colored.push_back(values.color.has_value());
    }
    EXPECT_EQ(colored, (std::vector{true, true, false, false}));
}

TEST_F(GraphicProperties, AreCopiedWithTheShapesOfAReference)
{
    const ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(sheet.document);
    const ZemBaseUnknown_var shape = ZemHost::CreateLine(sheet.document, {0, 0}, {5, 0});
    ZemHost::AddShape(reference, shape);
    SetColor(shape, kBlue);
    const ZemIOrvSymbol_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {0, 50});
    Drawing drawing{sheet.view};
    EXPECT_EQ(LookOf(drawing, symbol).rgb, kBlue);
}

} // namespace
