/*
 * Checks how a view places its root and passes queries on to it, how watchers hear of a move, and
 * what geometry the four kinds of shape report. The watcher test registers a small extension that
 * writes the number of its feature into the shared list told, which has to be cleared before each
 * part that reads it. The shape tests create the same kinds of figure twice: once to compare boxes
 * and owners, once to compare points in the shape's own frame.
 */
#include "ZemHostShapes.h"
#include "ZemIOrv2DShape.h"
#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrvArcCircleAccess.h"
#include "ZemIOrvAuthViewsContainer.h"
#include "ZemIOrvCompute2DShapeData.h"
#include "ZemIOrvGroupable.h"
#include "ZemIOrvLineAccess.h"
#include "ZemIOrvPolylineAccess.h"
#include "ZemIOrvPortSet.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvStretchBehaviorManager.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemIRekViewPositioning.h"
#include "ZemITamPosition2D.h"
#include "ZemITamView.h"
#include "ZemITamViewComponent.h"
#include "ZemIVisProperties.h"
#include "ZemRegistration.h"
#include "ZemStartUp.h"
#include "ZemTamFeatureServices.h"
#include "support/Groups.h"
#include "support/Ports.h"

namespace {

std::vector<unsigned> told; ///< The numbers of the watchers, in the order in which they were told.

/// Tells `told` that the view has moved.
struct TestWatchingExtension final : ZemIRekViewPositioningObserver {
    // Casting the extension to ZemISpecObject leads to the feature it extends, whose number tells
    // the watchers apart.
    void OnPositioningModified() override { told.push_back(ZemISpecObject_var(this)->GetNumber()); }
    void OnPositioningNotification2() override {}
    void OnPositioningNotification3() override {}
};

// A type without a parent; its instances can be watchers through the registration of
// TestWatchingExtension under the same name.
const ZemStartUp kWatcher{"TestWatcher", nullptr, {}};

// The answer can be null: a port of a symbol reference, for example, lies in no view.
ZemBaseUnknown_var ViewOf(const ZemBaseUnknown_var& component)
{
    return ZemITamViewComponent_var(component)->GetView();
}

} // namespace

ZEM_REGISTER_BOA(TestWatchingExtension, ZemIRekViewPositioningObserver, CodeExtension, "TestWatcher");

TEST(View, PlacesAndScalesItsRootWithoutTurningAndHandsTheRestToIt)
{
    Sheet sheet{{.scale = 2, .position = {30, 40}}};
    EXPECT_TRUE(ZemITamView_var{sheet.view});
    EXPECT_EQ(ZemIOrvAuthViewsContainer_var(sheet.view)->GetViewRoot(), sheet.root);
    EXPECT_EQ(ZemTamProtectedServices::SearchInterface<ZemIOrvSymbolSet>(sheet.view), sheet.root);

    const ZemITamPosition2D_var placed = sheet.view;
    // The angle starts at 1 because 0 is expected, so a GetAngle that wrote nothing would be
    // noticed.
    double x = 0, y = 0, angle = 1, scale = 0;
    placed->GetPosition(x, y);
    placed->GetAngle(angle);
    placed->GetScale(scale);
    EXPECT_EQ((std::array{x, y, angle, scale}), (std::array{30.0, 40.0, 0.0, 2.0}));
    EXPECT_TRUE(placed->IsRelativeToParent());

    int version = 0;
    // Asks a new sheet for the version it starts with; the temporary lives until the end of this
    // statement.
    EXPECT_EQ(ZemIOrvVersion_var(Sheet{}.view)->GetVersion(version), S_OK);
    EXPECT_EQ(version, 10);
    // Written through the view and read back from the root, which shows that the two share one
    // version. The variable still holds 10, so 3 can come from the root alone.
    ZemIOrvVersion_var(sheet.view)->SetVersion(3);
    ZemIOrvVersion_var(sheet.root)->GetVersion(version);
    EXPECT_EQ(version, 3);
}

TEST(View, ItsSymbolsKeepTheirOrderAndIncludeThoseOfGroupsButNotTheGroups)
{
    Sheet sheet;
    const TwoPortSymbol first{sheet, {0, 0}}, second{sheet, {50, 0}}, third{sheet, {100, 0}};
    const ZemIOrvGroup_var group = Group(sheet, {first.symbol, third.symbol});
    ASSERT_TRUE(group);

    Objects symbols;
    ZemIOrvSymbolSet_var(sheet.view)->GetSymbols(symbols, true);
    // The ungrouped symbol leads, and the group's members follow in the order in which they were
    // given to Group.
    EXPECT_EQ(symbols, (Objects{second.symbol, first.symbol, third.symbol}));
    // Emptied so that the next comparison sees nothing of the first call.
    symbols = {};
    ZemIOrvSymbolSet_var(sheet.view)->GetSymbols(symbols, false);
    EXPECT_EQ(symbols, Objects{second.symbol});

    // The list mixes symbols, ports, a connection point and a group, so each is converted to the
    // base handle to give the elements one type.
    for (const ZemBaseUnknown_var& component :
         {ZemBaseUnknown_var{first.symbol}, ZemBaseUnknown_var{first.left}, ZemBaseUnknown_var{MainPointOf(first.left)},
          ZemBaseUnknown_var{group}, ZemBaseUnknown_var{second.right}})
        EXPECT_EQ(ViewOf(component), sheet.root) << component;
    Objects ports;
    ZemIOrvPortSet_var(TwoPortReference(sheet))->GetPorts(ports);
    EXPECT_FALSE(ViewOf(ports.First()));
}

TEST(View, TellsEachWatcherOnceInTheOrderOfTheirMakingAndNeverADeletedOne)
{
    Sheet sheet;
    const ZemIRekViewPositioning_var positioning = sheet.view;
    std::vector<ZemISpecObject_var> watchers;
    for (int count = 0; count < 3; ++count) watchers.push_back(kWatcher.Instanciate(sheet.document));
    // Watchers 2 and 0 are added twice; the repeat also answers S_OK but must not lead to a second
    // notice.
    for (const int rank : {2, 0, 1, 2, 0}) EXPECT_EQ(positioning->AddObserver(watchers[rank]), S_OK);
    EXPECT_EQ(positioning->AddObserver(ZemIRekViewPositioningObserver_var{}), E_INVALIDARG);
    // Deleted while still registered, so the view itself has to pass over it.
    watchers[1]->Delete();

    told.clear();
    EXPECT_EQ(positioning->SetScale(2), S_OK);
    // Added as 2, 0, 1 but told as 0, 2: the order of creation counts, not that of adding.
    EXPECT_EQ(told, (std::vector{watchers[0]->GetNumber(), watchers[2]->GetNumber()}));

    told.clear();
    // The element type is spelled out because NAN and INFINITY are floats, and a list that mixes
    // them with doubles has no type to deduce.
    for (const double refused : std::initializer_list<double>{0.0, -1.0, NAN, INFINITY})
        EXPECT_EQ(positioning->SetScale(refused), E_INVALIDARG);
    EXPECT_EQ(positioning->SetPosition({NAN, 0}), E_INVALIDARG);
    EXPECT_TRUE(told.empty());
    double scale = 0;
    ZemITamPosition2D_var(sheet.view)->GetScale(scale);
    // The last accepted scale survives the refused ones.
    EXPECT_EQ(scale, 2);
}

TEST(Shapes, EachKindAnswersWhatTheLibraryAsksWithABoxAroundItsPlacement)
{
    Sheet sheet;
    const auto& document = sheet.document;
    // Each row pairs a shape with the box expected around it. The line from (0, 0) to (4, -2) has
    // its centre at (2, -1) and measures 4 by 2. The quarter arc of radius 2 still answers 4 by 4,
    // the box of its full circle, centred on the circle's centre.
    const struct {
        ZemBaseUnknown_var shape;
        Point center;
        double width, height;
    } cases[] = {{ZemHost::CreateRectangle(document, {3, 4}, 4, 2), {3, 4}, 4, 2},
                 {ZemHost::CreateLine(document, {0, 0}, {4, -2}), {2, -1}, 4, 2},
                 {ZemHost::CreatePolyline(document, {{0, 0}, {6, 0}, {6, 2}}), {3, 1}, 6, 2},
                 {ZemHost::CreateArc(document, {1, 1}, 2, 0, ZemPIBY2), {1, 1}, 4, 4}};

    for (const auto& [shape, center, width, height] : cases) {
        ASSERT_TRUE(shape);
        SCOPED_TRACE(shape->IsA());
        EXPECT_TRUE(ZemIOrv2DShape_var{shape} && ZemIOrvGroupable_var{shape} &&
                    ZemIOrvStretchBehaviorManager_var{shape} && ZemIVisProperties_var{shape});
        const ZemIOrv2DShapeAccess_var access = shape;
        ZemMathTransformation2D placement;
        double shapeWidth = 0, shapeHeight = 0;
        access->GetTransformation(placement);
        access->GetWidth(shapeWidth);
        access->GetHeight(shapeHeight);
        // The placement carries the origin of the shape's own frame to the centre of its box.
        EXPECT_TRUE(Near(placement * Point{}, center));
        EXPECT_EQ((std::array{shapeWidth, shapeHeight}), (std::array{width, height}));

        // A shape has no owner until AddShape gives it to a symbol reference; each shape gets a
        // new one here.
        EXPECT_FALSE(access->GetOwner());
        const ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(document);
        ASSERT_EQ(ZemHost::AddShape(reference, shape), S_OK);
        EXPECT_EQ(access->GetOwner(), reference);
    }
    EXPECT_FALSE(ZemHost::CreateLine(document, {0, 0}, {NAN, 1}));
}

// What callers of the library read of a shape's geometry, in the shape's own frame, where its box is centred.
TEST(Shapes, EachKindGivesItsGeometryAndOutlineInItsOwnFrame)
{
    Sheet sheet;
    const auto& document = sheet.document;
    const ZemBaseUnknown_var line = ZemHost::CreateLine(document, {0, 0}, {4, -2});
    const ZemBaseUnknown_var polyline = ZemHost::CreatePolyline(document, {{0, 0}, {6, 0}, {6, 2}});
    const ZemBaseUnknown_var rectangle = ZemHost::CreateRectangle(document, {3, 4}, 4, 2);
    const ZemBaseUnknown_var arc = ZemHost::CreateArc(document, {1, 1}, 2, ZemPIBY2, 0);

    Point start, end;
    EXPECT_EQ(ZemIOrvLineAccess_var(line)->GetEndPoints(start, end), S_OK);
    // The box centre (2, -1) is subtracted from both ends: (0, 0) becomes (-2, 1) and (4, -2)
    // becomes (2, -1).
    EXPECT_EQ((Points{start, end}), (Points{{-2, 1}, {2, -1}}));
    Points points;
    EXPECT_EQ(ZemIOrvPolylineAccess_var(polyline)->GetPoints(points), S_OK);
    EXPECT_EQ(points, (Points{{-3, -1}, {3, -1}, {3, 1}}));
    EXPECT_EQ(ZemIOrvCompute2DShapeData_var(polyline)->ComputeOutline(), points);
    // Four corners give five points, since the first is repeated to close the outline.
    EXPECT_EQ(ZemIOrvCompute2DShapeData_var(rectangle)->ComputeOutline(),
              (Points{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}, {-2, -1}}));

    double radius = 0, from = 0, to = 0;
    ASSERT_TRUE(ZemIOrvArcCircleAccess_var(arc)) << "a circle's arc";
    EXPECT_EQ(ZemIOrvArcCircleAccess_var(arc)->GetArc(radius, from, to), S_OK);
    // The angles come back as given, with the end below the start; no full turn is added to it.
    EXPECT_EQ((std::array{radius, from, to}), (std::array{2.0, ZemPIBY2, 0.0}));
    // From a quarter turn on, counter-clockwise to the full turn.
    const Points outline = ZemIOrvCompute2DShapeData_var(arc)->ComputeOutline();
    // An assertion, because the lines below read the first, last and middle points.
    ASSERT_GT(outline.Size(), 8);
    EXPECT_TRUE(Near(outline.First(), {0, 2}));
    EXPECT_TRUE(Near(outline.Last(), {2, 0}));
    // The sweep runs from 90 to 360 degrees, so its middle lies at 225, in the direction (-1, -1).
    // Positions count from 1: of 13 points, the seventh is the middle one.
    EXPECT_TRUE(Near(outline[(outline.Size() + 1) / 2], Point{} + Vector{-1, -1}.Normalized() * 2));
    for (const Point& point : outline) EXPECT_NEAR(point.AsVector().Norm(), 2, kNear) << point;
}
