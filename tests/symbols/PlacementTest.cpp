#include "Fixture.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupable.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemIPLMNavInstance.h"
#include "ZemITamBuildPathFromView.h"
#include "ZemITamPosition2D.h"
#include "ZemOrvCoordConverterWrapper.h"
#include "ZemOrvTransformationsToolbox.h"
#include "support/Groups.h"
#include "support/Routes.h"

#include <cstdlib>

namespace {

using Wrapper = ZemOrvCoordConverterWrapper;

ZemPathElement PathTo(const ZemITamBuildPathFromView_var& object)
{
    ZemPathElement path;
    EXPECT_EQ(object->BuildPath(path), S_OK);
    return path;
}

template <class Value>
Value Read(const ZemIOrvSymbol_var& symbol, HRESULT (ZemIOrvSymbol::*getter)(Value&))
{
    Value value{};
    EXPECT_EQ((*symbol.*getter)(value), S_OK);
    return value;
}

/// A box at (100, 50) that is turned a quarter, mirrored and doubled, in a view of some scale and version.
class TurnedSymbol : public testing::TestWithParam<std::tuple<double, int>> {
protected:
    TurnedSymbol()
    {
        EXPECT_EQ(symbol->SetPosition({100, 50}), S_OK);
        EXPECT_EQ(symbol->SetAngle(30), S_OK);
        EXPECT_EQ(symbol->SetAngle(450), S_OK);
        EXPECT_EQ(symbol->Flip(), S_OK);
        EXPECT_EQ(symbol->SetScale(4), S_OK);
        EXPECT_EQ(symbol->SetScale(0.5), S_OK);
    }

    const double viewScale = std::get<0>(GetParam());
    Sheet sheet{{.scale = viewScale, .version = std::get<1>(GetParam())}};
    const ZemIOrvSymbol_var symbol = PlaceTwoPortBox(sheet, {7, 8});
    const Point originInView = Point{100, 50} * viewScale;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Views, TurnedSymbol, testing::Combine(testing::Values(1.0, 2.0), testing::Values(1, 10)));

TEST_P(TurnedSymbol, ReadsBack)
{
    EXPECT_TRUE(Near(PlacementOf(symbol), Frame({0, 2}, {2, 0}, {100, 50})));
    EXPECT_EQ(PositionOf(symbol), Point(100, 50));
    EXPECT_NEAR(Read(symbol, &ZemIOrvSymbol::GetAngle), 90, kNear);
    EXPECT_TRUE(Read(symbol, &ZemIOrvSymbol::GetFlip));
    EXPECT_NEAR(Read(symbol, &ZemIOrvSymbol::GetScale), 2, kNear);
    EXPECT_EQ(symbol->SetWidth(5), S_OK) << "and changes nothing";
    EXPECT_NEAR(Read(symbol, &ZemIOrvSymbol::GetWidth), 40, kNear);
    EXPECT_NEAR(Read(symbol, &ZemIOrvSymbol::GetHeight), 20, kNear);
    EXPECT_TRUE(Near(BoxOf(symbol), {{90, 30}, {90, 70}, {110, 30}, {110, 70}}));

    double radians = 0;
    ZemITamPosition2D_var(symbol)->GetAngle(radians);
    EXPECT_NEAR(radians, ZemPIBY2, kNear);
}

TEST_P(TurnedSymbol, KeepsItsSizeInTheViewWhileItsPositionScales)
{
    ZemMathTransformation2D matrix;
    EXPECT_EQ(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(symbol, matrix), S_OK);
    EXPECT_TRUE(Near(matrix, Frame({0, 2}, {2, 0}, originInView.AsVector())));
    EXPECT_TRUE(Near(PointInView(symbol), originInView));

    const ZemIOrvPortAccess_var port = RightPort(symbol);
    port->SetConnectionPointPosition({1, 0});
    EXPECT_TRUE(Near(PointInView(port), originInView + Vector{0, 22}));
    Vector direction;
    EXPECT_EQ(ZemOrvViewPositioningServices::RetrieveOrientationInView(port, {0, 1}, direction), S_OK);
    EXPECT_TRUE(Near(direction, {2, 0}));
}

TEST_P(TurnedSymbol, IsReadAndWrittenAtTheTopOfAPath)
{
    const ZemPathElement path = PathTo(symbol);
    const ZemIOrvPort_var port = RightPort(symbol);
    Point position;
    Vector direction;
    Corners box;
    EXPECT_EQ(Wrapper::GetPortPositionInCtx(port, path, position), S_OK);
    EXPECT_EQ(Wrapper::GetPortOrientationInCtx(port, path, direction), S_OK);
    EXPECT_EQ(Wrapper::GetSymbolBoundingBoxInCtx(symbol, path, box[1], box[2], box[3], box[4]), S_OK);
    EXPECT_TRUE(Near(position, originInView + Vector{0, 20}));
    EXPECT_TRUE(Near(direction, {0, 1}));
    EXPECT_TRUE(Near(box[2], originInView + Vector{-10, 20}));

    EXPECT_EQ(Wrapper::SetPortPositionFromCtx(port, originInView + Vector{10, 4}, path), S_OK);
    EXPECT_EQ(Wrapper::SetPortOrientationFromCtx(port, {3, 0}, path), S_OK);
    port->GetPosition(position);
    ZemIOrvPortAccess_var(port)->GetOrientation(direction);
    EXPECT_TRUE(Near(position, {2, 5}));
    EXPECT_TRUE(Near(direction, {0, 1}));
}

TEST(ViewPositioning, LeavesOutWhereTheViewStandsOnItsSheet)
{
    Sheet sheet{{.scale = 2, .position = {1000, 500}}};
    const ZemIOrvSymbol_var symbol = PlaceTwoPortBox(sheet, {100, 50});
    EXPECT_TRUE(Near(PointInView(RightPort(symbol)), {210, 100}));

    Point untouched{7, 7};
    EXPECT_EQ(ZemOrvViewPositioningServices::RetrievePositionInView(sheet.NewFeature("OrvSymbolInstance"), untouched),
              E_UNEXPECTED);
    EXPECT_EQ(untouched, Point(7, 7));
    EXPECT_TRUE(sheet.reports.TakeAny());
}

TEST(ViewPositioning, FailsBelowANavigationInstanceThatHasNoPosition)
{
    struct BelowInstance final : ZemITamBuildPathFromView {
        HRESULT BuildPath(ZemPathElement& path) override
        {
            path.AddChildElement(&instance);
            return S_OK;
        }
        struct : ZemIPLMNavInstance {
        } instance;
    } object;

    Reports reports;
    Point position;
    EXPECT_EQ(ZemOrvViewPositioningServices::RetrievePositionInView(&object, position), E_UNEXPECTED);
    EXPECT_EQ(reports.Take(), (Reports::List{kNullHandle, kFalseCondition}));
}

TEST(Paths, LeadFromTheViewThroughGroupsButNotRepresentations)
{
    Sheet sheet;
    const ZemIOrvSymbol_var symbol = PlaceTwoPortBox(sheet, {});
    const ZemBaseUnknown_var group = Group(sheet, {symbol});
    const ZemIOrvPort_var port = LeftPort(symbol);
    const ZemBaseUnknown_var point = Stored(port, "connectionPoints").GetLink(1);

    ZemPathElement path = PathTo(point);
    EXPECT_EQ(path.GetElements(), (Objects{sheet.view, sheet.root, group, symbol, port, point}));
    EXPECT_EQ(ZemITamBuildPathFromView_var(point)->BuildPath(path), S_OK);
    EXPECT_EQ(path.GetSize(), 6) << "a path that is built already stays";
    EXPECT_EQ(PathTo(MainOf(symbol)).GetElements(), (Objects{sheet.view, sheet.root, group, symbol}));

    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    const ZemIOrvPort_var ofReference = LeftPort(reference);
    EXPECT_EQ(PathTo(ofReference).GetElements(), Objects{ofReference});

    // A path that is built already must end with the object itself.
    ZemPathElement picked{reference};
    EXPECT_EQ(ZemITamBuildPathFromView_var(reference)->BuildPath(picked), S_OK);
    for (const ZemITamBuildPathFromView_var& other :
         {ZemITamBuildPathFromView_var{symbol}, {port}, {reference}, {group}}) {
        EXPECT_EQ(other->BuildPath(path), E_UNEXPECTED);
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
        EXPECT_EQ(path.GetSize(), 6);
    }

    const ZemBaseUnknown_var outer = Group(sheet, {group});
    ZemPathElement toGroup = PathTo(group);
    const Objects expected{sheet.view, sheet.root, outer, group};
    EXPECT_EQ(toGroup.GetElements(), expected);
    EXPECT_EQ(ZemITamBuildPathFromView_var(group)->BuildPath(toGroup), S_OK);
    EXPECT_EQ(toGroup.GetElements(), expected) << "a group's path that is built already stays";

    // A symbol on a route always passes the path to its route, which leaves one alone that is built already.
    const ZemBaseUnknown_var route = DrawRoute(sheet, {{0, 0}, {10, 0}});
    const ZemITamBuildPathFromView_var onRoute = ZemIOrvSymbolOnRouteFactory_var(route)->CreateSymbolOnRoute(
        0, 0, OrvPositionMode::FirstSegment, OrvSegmentAnchor::Start, 0);
    const Objects throughRoute{sheet.view, sheet.root, route, onRoute};
    EXPECT_EQ(PathTo(onRoute).GetElements(), throughRoute);
    ZemPathElement toRoute = PathTo(route);
    EXPECT_EQ(onRoute->BuildPath(toRoute), S_OK);
    EXPECT_EQ(toRoute.GetElements(), throughRoute) << "a route's path goes on to its symbol";
    EXPECT_EQ(onRoute->BuildPath(toRoute), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kFalseCondition, kFalseCondition}));
    EXPECT_EQ(toRoute.GetElements(), throughRoute) << "the symbol is not added twice";
}

TEST(BoxLimits, AreOrderedOnlyWhileTheSwitchIsDefined)
{
    Sheet sheet;
    const ZemIOrvSymbol_var symbol = PlaceTwoPortBox(sheet, {});
    symbol->SetAngle(90);
    EXPECT_EQ(LimitsOf(symbol), (Limits{5, -5, -10, 10}));
    setenv("ZEM_MinMaxBoundingBox", "0", 1);
    EXPECT_EQ(LimitsOf(symbol), (Limits{-5, 5, -10, 10}));
    unsetenv("ZEM_MinMaxBoundingBox");
}

TEST(Placement, BadValuesAndStandingStillChangeNothing)
{
    Sheet sheet;
    const ZemIOrvSymbolAccess_var symbol = PlaceTwoPortBox(sheet, {3, 4});
    const std::string before = sheet.Dump();
    EventLog events{symbol};

    EXPECT_EQ(symbol->SetPosition({3, 4 + 1e-7}), S_FALSE);
    EXPECT_EQ(ZemIOrvSymbol_var(symbol)->SetPosition({3, 4}), S_OK);
    for (const double factor : {0.0, -2.0, kNaN}) {
        EXPECT_EQ(symbol->SetScale(factor), E_UNEXPECTED);
        EXPECT_EQ(sheet.reports.Take(), Reports::List{"BOOL IS FALSE: scale should be positive"});
    }
    EXPECT_EQ(symbol->SetScale(1e200), E_UNEXPECTED);
    EXPECT_EQ(symbol->SetPosition({kNaN, 0}), E_UNEXPECTED);
    EXPECT_EQ(symbol->SetAngle(kNaN), E_UNEXPECTED);
    EXPECT_EQ(symbol->Transform(Frame({1, 1}, {2, 2}, {})), E_UNEXPECTED);

    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);
    EXPECT_TRUE(events.Take().empty());
}

TEST(Placement, APlaceBeyondTheLargestNumberInTheViewChangesNothing)
{
    // The largest number is a position in the symbol's parent, but the view's scale of 2 doubles it.
    constexpr double kLargest = std::numeric_limits<double>::max();
    for (const int version : {10, 1}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        Sheet sheet{{.scale = 2, .version = version}};
        const ZemIOrvSymbolAccess_var symbol = PlaceTwoPortBox(sheet, {3, 4});
        AddRoute(sheet, RightPort(symbol), LeftPort(PlaceTwoPortBox(sheet, {100, 40})));
        const std::string before = sheet.Dump();

        EXPECT_EQ(symbol->SetPosition({-kLargest, 95}), E_UNEXPECTED);
        EXPECT_EQ(symbol->Transform(Frame({1, 0}, {0, 1}, {3, kLargest})), E_UNEXPECTED);
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(sheet.Dump(), before);
    }
}

TEST(Placement, OfADeletedSymbolCannotBeChanged)
{
    Sheet sheet;
    const ZemIOrvSymbol_var symbol = PlaceTwoPortBox(sheet, {3, 4});
    ZemISpecObject_var(symbol)->Delete();

    for (const HRESULT refused : {symbol->SetPosition({1, 1}), symbol->SetAngle(90), symbol->Flip(),
                                  symbol->SetScale(2), symbol->Transform({})})
        EXPECT_EQ(refused, E_UNEXPECTED);
    EXPECT_EQ(PlacementOf(symbol), Frame({1, 0}, {0, 1}, {3, 4}));
    EXPECT_EQ(BoxOf(symbol), Corners{});
    EXPECT_TRUE(sheet.reports.TakeAny());
}

TEST(Placement, ReplacedByItselfIsWrittenAgainInARecentViewAndMovesNothing)
{
    for (const int version : {1, 10}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        Sheet sheet{{.version = version}};
        const ZemIOrvSymbol_var symbol = PlaceTwoPortBox(sheet, {3, 4});
        AddRoute(sheet, RightPort(symbol), LeftPort(PlaceTwoPortBox(sheet, {100, 40})));
        const std::string before = sheet.Dump();
        EventLog events{symbol, symbol};

        EXPECT_EQ(symbol->Transform(PlacementOf(symbol)), S_OK);

        EXPECT_EQ(sheet.Dump(), before);
        if (version >= 10) {
            EXPECT_EQ(events.Take(), EventLog::List{"ZemTamModifyMatrix"});
        }
    }
}

TEST(Placement, TheSizeOfABoxFollowsTheScaleOfItsYAxisOnly)
{
    Sheet sheet;
    const ZemIOrvSymbol_var symbol = PlaceTwoPortBox(sheet, {3, 4});
    const ZemIOrvContextAccess_var context = symbol;
    EXPECT_EQ(context->SetScaleX(3), S_OK);
    EXPECT_EQ(context->SetScaleY(2), S_OK);
    EXPECT_EQ(Read(symbol, &ZemIOrvSymbol::GetWidth), 40);
    EXPECT_EQ(Read(symbol, &ZemIOrvSymbol::GetHeight), 20);
}

TEST(Placement, WithinATurnedScaledOrMirroredGroupIsInTheFrameOfTheGroup)
{
    const struct {
        int version;
        Vector groupYAxis;
    } cases[] = {{1, {-2, 0}}, {10, {-2, 0}}, {1, {2, 0}}, {10, {2, 0}}};
    for (const auto& [version, groupYAxis] : cases) {
        SCOPED_TRACE(testing::Message() << version << groupYAxis);
        Sheet sheet{{.version = version}};
        const ZemIOrvSymbol_var symbol = PlaceTwoPortBox(sheet, {100, 50});
        EXPECT_FALSE(ZemITamPosition2D_var(symbol)->IsRelativeToParent());
        const ZemIOrvGroup_var group = Group(sheet, {symbol});
        EXPECT_TRUE(ZemITamPosition2D_var(symbol)->IsRelativeToParent());
        EXPECT_FALSE(ZemITamPosition2D_var(LeftPort(symbol))->IsRelativeToParent()) << "a port is in no group";
        ZemIOrvGroupable_var(group)->SetTransformation(Frame({0, 2}, groupYAxis, {30, 40}));

        EXPECT_EQ(symbol->SetPosition({5, 0}), S_OK);
        EXPECT_EQ(symbol->SetAngle(90), S_OK);
        EXPECT_EQ(symbol->Flip(), S_OK);
        EXPECT_TRUE(Near(PlacementOf(symbol), Frame({0, 1}, {1, 0}, {5, 0})));
        EXPECT_TRUE(Near(PointInView(symbol), {30, 50}));

        const ZemMathTransformation2D wanted = Frame({-1, 0}, {0, -1}, {7, 9});
        EXPECT_EQ(symbol->Transform(wanted), S_OK);
        EXPECT_TRUE(Near(PlacementOf(symbol), wanted));
    }
}

TEST(ContextAccess, StoresSixRealsAndAnnouncesEachWrite)
{
    Sheet sheet;
    const ZemIOrvContextAccess_var context = sheet.NewFeature("OrvSymbolInstance");
    EventLog events{context};
    EXPECT_EQ(context->GetTransformation(), ZemMathTransformation2D{});

    context->SetTranslation(10, 20);
    context->SetScaleX(2);
    context->SetScaleY(3);
    context->SetRotation(ZemPIBY2);
    context->SetTransformation(context->GetTransformation());

    EXPECT_EQ(Stored(context, "transfoContext").GetReals(), (ZemRawColldouble{0, 2, -3, 0, 10, 20}));
    EXPECT_EQ(events.Take(), EventLog::List(5, "ZemTamModifyMatrix"));
    double scaleX = 0, scaleY = 0;
    context->GetScaleX(scaleX);
    context->GetScaleY(scaleY);
    EXPECT_EQ(Vector(scaleX, scaleY), Vector(2, 3));
}

TEST(ContextAccess, ReportsAShortListAndARefusedWrite)
{
    Sheet sheet;
    const ZemIOrvContextAccess_var context = sheet.NewFeature("OrvPortInstance");
    Stored(context, "transfoContext").SetReals({2, 0, 0, 2});
    EXPECT_EQ(context->GetTransformation(), ZemMathTransformation2D{});
    ZemISpecObject_var(context)->Delete();
    EXPECT_EQ(context->SetTransformation({}), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kFalseCondition, kFalseCondition}));
}

TEST(ContextAccess, ReferencesAndViewRootsKeepTheIdentity)
{
    Sheet sheet;
    for (const ZemIOrvContextAccess_var context : {TwoPortReference(sheet), sheet.root}) {
        EXPECT_EQ(context->SetTranslation(5, 5), S_OK);
        Point translation{1, 1};
        double scale = 0;
        context->GetTranslation(translation.x, translation.y);
        context->GetScaleY(scale);
        EXPECT_EQ(translation, Point{});
        EXPECT_EQ(scale, 1);
    }
}

TEST(ContextAccess, OfASymbolOnARouteKeepsRotationAndMirrorWhereItsVersionSays)
{
    constexpr double kUnwritten = 7;
    const struct {
        int version;
        double angle;
        bool isFlippedAfterTwoFlips;
        ZemMathTransformation2D placement;
    } cases[] = {
        {0, ZemPIBY2, true, {}}, {1, ZemPIBY2, false, Frame({0, 1}, {-1, 0}, {})}, {-1, kUnwritten, false, {}}};
    for (const auto& [version, angle, isFlippedAfterTwoFlips, placement] : cases) {
        SCOPED_TRACE(version);
        Sheet sheet;
        const ZemIOrvContextAccess_var context = sheet.NewFeature("OrvSymbolOnRoute");
        Stored(context, "version").SetInteger(version);
        EXPECT_EQ(context->SetRotation(ZemPIBY2), S_OK);
        EXPECT_EQ(context->SetFlip(), S_OK);
        EXPECT_EQ(context->SetFlip(), S_OK);

        double radians = kUnwritten;
        bool isFlipped = false;
        EXPECT_EQ(context->GetRotation(radians), S_OK);
        EXPECT_EQ(context->GetFlip(isFlipped), S_OK);
        EXPECT_NEAR(radians, angle, kNear);
        EXPECT_EQ(isFlipped, isFlippedAfterTwoFlips);
        EXPECT_TRUE(Near(context->GetTransformation(), placement));
        EXPECT_EQ(Stored(context, "angle").HasValue(), version == 0);
    }
}

TEST(ContextAccess, OfASymbolOnARouteFailsOnARefusedWriteOrAnUnreadableVersion)
{
    Sheet sheet;
    const ZemIOrvContextAccess_var deleted = sheet.NewFeature("OrvSymbolOnRoute");
    const ZemIOrvContextAccess_var unreadable = sheet.NewFeature("OrvSymbolOnRoute");
    ZemISpecObject_var(deleted)->Delete();
    Stored(unreadable, "version").SetInteger(E_UNEXPECTED);
    for (const ZemIOrvContextAccess_var& context : {deleted, unreadable}) {
        EXPECT_EQ(context->SetRotation(1), E_UNEXPECTED);
        EXPECT_EQ(context->SetFlip(), E_UNEXPECTED);
    }
    double radians = 0;
    bool isFlipped = false;
    EXPECT_EQ(unreadable->GetRotation(radians), E_UNEXPECTED);
    EXPECT_EQ(unreadable->GetFlip(isFlipped), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
}

TEST(TransformationsToolbox, WorksAboutTheCentreAndTranslatesLast)
{
    using Toolbox = ZemOrvTransformationsToolbox;
    ZemMathTransformation2D map;
    Toolbox::ComputeRotationTransformation({1, 0}, ZemPIBY2, {10, 20}, map);
    EXPECT_TRUE(Near(map * Point(2, 0), {11, 21}));
    Toolbox::ComputeScaleTransformation({2, 2}, 3, map);
    EXPECT_TRUE(Near(map * Point(3, 2), {5, 2}));
    Toolbox::ComputeFlipYTransformation({0, 1}, {2, 0}, {0, 5}, {}, map);
    EXPECT_TRUE(Near(map * Point(3, 4), {3, -2}));
    Toolbox::ComputeFlipXTransformation({0, 1}, {2, 0}, {0, 5}, {1, 0}, map);
    EXPECT_TRUE(Near(map * Point(3, 4), {-2, 4}));
    Toolbox::ComputeFlipYTransformation({}, {1, 1}, {-2, 2}, {}, map);
    EXPECT_TRUE(Near(map * Point(3, 4), {4, 3}));

    Reports reports;
    const ZemMathTransformation2D former = map;
    EXPECT_EQ(Toolbox::ComputeFlipXTransformation({}, {}, {0, 1}, {}, map), E_UNEXPECTED);
    EXPECT_EQ(Toolbox::ComputeFlipYTransformation({}, {}, {0, 1}, {}, map), E_UNEXPECTED);
    EXPECT_EQ(map, former);
    EXPECT_EQ(reports.Take(), (Reports::List{kFalseCondition, kFalseCondition}));
}
