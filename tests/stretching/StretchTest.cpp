/*
 * Runs whole stretches on symbols placed in a view and compares the outcome in view coordinates.
 * Stretchable fills a reference with a shape and, for the box, two ports, then places a symbol of
 * it and sets whether the zone between the boundaries scales (1) or keeps its place (0). A test
 * calls Stretch and reads Geometry, or compares dumps of the sheet where a refusal must leave it
 * untouched. Two tests run in a process of their own, because they need an environment variable
 * that is defined before the library loads.
 */
#include "ZemHostShapes.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemMathBox2D.h"
#include "ZemOrvViewPositioningServices.h"
#include "support/EventLog.h"
#include "support/FreshProcess.h"
#include "support/Groups.h"
#include "support/Ports.h"
#include "support/Routes.h"

namespace {

using Area = ZemIOrvStretchSymbol::OrvStretchArea;
using enum ZemIOrvStretchSymbol::OrvStretchArea;

/// A stretchable symbol at (100, 50) in the view.
struct Stretchable {
    /// A 20 x 10 box with a port on its right side and one on top at x = 5.
    explicit Stretchable(int behavior, const SheetOptions& options = {},
                         OrvStretchDirection direction = OrvStretchDirection::Both)
        : sheet{options}
    {
        AddShape(ZemHost::CreateRectangle(sheet.document, {0, 0}, 20, 10), direction);
        ZemHost::AddPort(reference, {10, 0}, kRight);
        ZemHost::AddPort(reference, {5, 5}, kUp);
        // Dividing by the view scale cancels it: at scale 2 the symbol is placed at (50, 25) and
        // still stands at (100, 50) in the view, so one table of expected points serves every
        // scale.
        Place(Point{100, 50} / options.scale, behavior);
    }

    /// A line, without ports, whose contents follow in proportion.
    Stretchable(Point start, Point end)
    {
        AddShape(ZemHost::CreateLine(sheet.document, start, end), OrvStretchDirection::Both);
        Place({100, 50}, 1);
    }

    void AddShape(const ZemIOrvStretchableComponent_var& shape, OrvStretchDirection direction) const
    {
        shape->SetStretchDirection(direction);
        ZemHost::AddShape(reference, shape);
    }

    void Place(Point position, int behavior)
    {
        symbol = ZemHost::PlaceSymbol(sheet.view, reference, position);
        // The behaviour belongs to the placed symbol and not to its reference, so it can only be
        // set after the placing.
        symbol->SetStretchableAreaBehavior(behavior);
    }

    HRESULT Stretch(Area area, double value) const { return ZemIOrvStretchSymbol_var(symbol)->Stretch(area, value); }

    /// Its lowest and highest corner, then its ports, in the view.
    Points Geometry() const
    {
        ZemMathTransformation2D inView, placement;
        ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(symbol, inView);
        symbol->GetTransformation(placement);
        Points corners{{}, {}, {}, {}};
        symbol->GetBoundingBox(corners[1], corners[2], corners[3], corners[4]);
        // The bounding box comes with the symbol's placement applied. The inverse takes that off
        // again before the matrix to the view, which includes it, is applied; otherwise the
        // placement would count twice.
        for (Point& corner : corners) corner = inView * placement.Inverse() * corner;
        // A turned symbol has its corners in another order, so the lowest and highest are found
        // anew from all four.
        const auto [low, high] = ZemMathBox2D::Around(corners);
        Points geometry{low, high};
        for (const ZemBaseUnknown_var& port : symbol->GetPorts()) geometry.Append(InView(port));
        return geometry;
    }

    // Members are initialised in this order, and the reference is created in the sheet's document,
    // so the sheet must stay first.
    Sheet sheet;
    ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(sheet.document);
    ZemIOrvSymbolAccess_var symbol;
};

// The box form before any stretch, in the order of Geometry: low corner, high corner, right port,
// top port.
const Points kUnstretched{{90, 45}, {110, 55}, {110, 50}, {105, 55}};

} // namespace

// The side opposite to the area stays, and with behaviour 1 the zone scales about it. To the right
// by 20 the width goes from 20 to 40, so the top port, 15 from the left side, ends at 90 + 15 * 2
// = 120. Upwards by 6 the ratio is 16 / 10, and the right port ends at 45 + 5 * 1.6 = 53. With
// behaviour 0 a port between the boundaries keeps its place, while one on the moving side still
// follows it.
TEST(Stretch, MovesOneSideAndThePortsByTheirBehaviour)
{
    const struct {
        Area area;
        double value;
        int behavior;
        Points expected;
    } cases[] = {{OrvRightArea, 20, 1, {{90, 45}, {130, 55}, {130, 50}, {120, 55}}},
                 {OrvRightArea, 20, 0, {{90, 45}, {130, 55}, {130, 50}, {105, 55}}},
                 {OrvLeftArea, 20, 1, {{70, 45}, {110, 55}, {110, 50}, {100, 55}}},
                 {OrvLeftArea, 20, 0, {{70, 45}, {110, 55}, {110, 50}, {105, 55}}},
                 {OrvTopArea, 6, 1, {{90, 45}, {110, 61}, {110, 53}, {105, 61}}},
                 {OrvBottomArea, 6, 1, {{90, 39}, {110, 55}, {110, 47}, {105, 55}}},
                 {OrvBottomArea, 6, 0, {{90, 39}, {110, 55}, {110, 50}, {105, 55}}},
                 {OrvRightArea, -4, 1, {{90, 45}, {106, 55}, {106, 50}, {102, 55}}}};
    for (const SheetOptions options : {SheetOptions{}, {.version = 1}, {.scale = 2}})
        for (const auto& [area, value, behavior, expected] : cases) {
            // A stretch changes the symbol for good, so each row needs a new one.
            const Stretchable stretched{behavior, options};
            EXPECT_EQ(stretched.Stretch(area, value), S_OK);
            EXPECT_TRUE(Near(stretched.Geometry(), expected)) << "area " << area << ", scale " << options.scale;
        }
}

TEST(Stretch, EndsByAnnouncingTheSymbolWhetherItsPlaceChangesOrNot)
{
    // Behaviour 1 doubles the zone and takes the symbol's origin from 100 to 110; behaviour 0
    // leaves it at 100. The last event must be the same in both cases.
    for (const int behavior : {0, 1}) {
        const Stretchable stretched{behavior};
        EventLog told{stretched.symbol, stretched.symbol};
        ASSERT_EQ(stretched.Stretch(OrvRightArea, 20), S_OK);
        const EventLog::List events = told.Take();
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(events.empty()) << "behaviour " << behavior;
        EXPECT_EQ(events.back(), "ZemTamModifyMatrix") << "behaviour " << behavior;
    }
}

TEST(Stretch, TakesItsValueInViewUnitsAndReroutes)
{
    const Stretchable stretched{1};
    const TwoPortSymbol far{stretched.sheet, {300, 200}};
    const ZemIOrvRoute_var route = BuildRoute(stretched.sheet, stretched.symbol->GetPorts()[1], far.left);
    stretched.symbol->SetAngle(90);
    stretched.symbol->SetScale(2);

    // Turned and doubled, the symbol spans 30 to 70 in height and its right side faces up. The
    // value of 10 is taken in the view, so that side goes to 80, which is only 5 in the symbol's
    // own units. The ratio is 50 / 40, and the top port goes from 60 to 30 + 30 * 1.25 = 67.5.
    ASSERT_EQ(stretched.Stretch(OrvRightArea, 10), S_OK);
    EXPECT_TRUE(Near(stretched.Geometry(), {{90, 30}, {110, 80}, {100, 80}, {90, 67.5}}));
    EXPECT_TRUE(Near(PointsOf(route).First(), {100, 80}));
    EXPECT_TRUE(IsAxisParallel(PointsOf(route)));
}

// The whole value would take the right side to 102, past the top port that stays at 105, so the
// side stops 0.001 short of it. The left side would come to 102 as well, but stops 0.001 before
// the symbol's origin at 100.
TEST(Stretch, AShrinkStopsBeforeWhatStays)
{
    const Stretchable right{0}, left{0};
    ASSERT_EQ(right.Stretch(OrvRightArea, -8), S_OK);
    EXPECT_TRUE(Near(right.Geometry(), {{90, 45}, {105.001, 55}, {105.001, 50}, {105, 55}}));
    ASSERT_EQ(left.Stretch(OrvLeftArea, -12), S_OK);
    EXPECT_TRUE(Near(left.Geometry(), {{99.999, 45}, {110, 55}, {110, 50}, {105, 55}}));
}

TEST(Stretch, ATextBetweenTheBoundariesStopsAShrinkAtItsAnchor)
{
    // The port on top, at x = 5, would let the right side come to 5; the text, anchored at 6, stops it there.
    const Stretchable stretched{1};
    ASSERT_EQ(ZemHost::AddText(stretched.symbol, ZemHost::CreateText(stretched.sheet.document, "T", {6, 0}, 3)), S_OK);
    // The whole value would bring the side to 102.
    ASSERT_EQ(stretched.Stretch(OrvRightArea, -8), S_OK);
    EXPECT_TRUE(Near(stretched.Geometry()[2], {106.001, 55}));
}

TEST(Stretch, AShrinkIsRefusedWhereARigidShapeHasNoRoom)
{
    const struct {
        double from, to; ///< Of the rigid line, towards the side that moves; the boundaries are at -10 and 10.
        double value;
        HRESULT result;
    } cases[] = {{-8, 12, -1, S_OK}, {-8, 12, -3, S_FALSE}, {-15, 8, -1, S_OK}, {-15, 12, -1, S_FALSE}};
    // The factor mirrors each row for the left side. The line from -8 to 12 leaves 2 of room
    // before the boundary at -10, so a shrink by 1 passes and one by 3 does not. The line from -15
    // to 8 has the same room at its other end, and the one from -15 to 12 sticks out on both sides
    // and has none.
    for (const auto& [area, outwards] : {std::pair{OrvRightArea, 1}, {OrvLeftArea, -1}})
        for (const auto& [from, to, value, result] : cases) {
            const Stretchable stretched{1};
            ZemHost::AddShape(stretched.symbol,
                              ZemHost::CreateLine(stretched.sheet.document, {from * outwards, 0}, {to * outwards, 0}));
            EXPECT_EQ(stretched.Stretch(area, value), result) << "area " << area << ", " << from << " to " << to;
        }
}

TEST(Stretch, AShapeWithoutPointsHindersNoShrink)
{
    const Stretchable stretched{{-30, 0}, {-10, 5}};
    // The new polyline gets no points, so it has no extent to measure and must not count as a
    // rigid shape without room, which would give S_FALSE.
    ASSERT_EQ(ZemHost::AddShape(stretched.symbol, stretched.sheet.NewFeature("OrvPolyline")), S_OK);
    EXPECT_EQ(stretched.Stretch(OrvRightArea, -5), S_OK);
}

TEST(Stretch, ASymbolWithoutWidthKeepsItsOppositeEnd)
{
    const Stretchable stretched{{0, -5}, {0, 5}};
    EXPECT_EQ(stretched.Stretch(OrvTopArea, 6), S_OK);
    // Only two points are compared, since this form has no ports. The lower end stays at 45 and
    // both corners share x = 100.
    EXPECT_TRUE(Near(stretched.Geometry(), {{100, 45}, {100, 61}}));
}

TEST(Stretch, APortThatCannotFollowIsReportedAndTheOthersStillDo)
{
    // In an old view a port cannot move once the one that it is linked to has come away from it.
    Stretchable stretched{0, {.version = 1}};
    const ZemIOrvPortAccess_var stuck = stretched.symbol->GetPorts()[1];
    stuck->Connect(TwoPortSymbol{stretched.sheet, {300, 0}}.left);
    const ZemIOrvPort_var corner = ZemHost::AddPort(stretched.symbol, {10, 5}, kUp);
    // Tries directly the move that the stretch will ask of this port, from 10 to 14. Taking the
    // reports gives the number that one refusal makes and empties the list, so that the later
    // count belongs to the stretch alone.
    stuck->SetPosition(14, 0);
    const auto refusal = stretched.sheet.reports.Take();

    EXPECT_EQ(stretched.Stretch(OrvRightArea, 4), S_OK);
    EXPECT_GT(stretched.sheet.reports.Take().size(), refusal.size());
    EXPECT_TRUE(Near(Points{InView(stuck), InView(corner)}, {{110, 50}, {114, 55}}));
}

TEST(Stretch, ScalesAGraphNodeByItsStoredSize)
{
    const Sheet sheet;
    const ZemIOrvSymbol_var node = ZemHost::PlaceSymbol(sheet.view, nullptr, {100, 50});
    node->SetWidth(20);
    node->SetHeight(10);
    node->SetScale(2);
    // The node has no reference, so its size comes from the stored width: 20 * 2 = 40 in the view.
    // Growing by 10 asks for a factor of 50 / 40, which takes the scale from 2 to 2.5.
    ASSERT_EQ(ZemIOrvStretchSymbol_var(node)->Stretch(OrvRightArea, 10), S_OK);
    double scale = 0;
    node->GetScale(scale);
    EXPECT_DOUBLE_EQ(scale, 2.5);
}

TEST(Stretch, ScalesWhatIsRigidAlongThatAxis)
{
    const Stretchable rigid{0, {}, OrvStretchDirection::Vertical};
    rigid.symbol->SetScale(2);
    ASSERT_EQ(rigid.Stretch(OrvRightArea, 10), S_OK);
    // The width grows from 40 to 50, so the scale goes from 2 to 2.5 on both axes and the height
    // from 20 to 25. The left side stays at 80, which puts the top port at 80 + 15 * 2.5 = 117.5.
    EXPECT_TRUE(Near(rigid.Geometry(), {{80, 37.5}, {130, 62.5}, {130, 50}, {117.5, 62.5}}));
}

// A shrink by the full height of 10 or the full width of 20 would leave nothing and gives S_FALSE.
// Values too large or not a number, and an unknown area, give errors.
TEST(Stretch, ARefusalChangesNothing)
{
    const struct {
        OrvStretchDirection direction;
        Area area;
        double value;
        HRESULT result;
    } cases[] = {{OrvStretchDirection::Both, OrvTopArea, -10, S_FALSE},
                 {OrvStretchDirection::None, OrvLeftArea, -20, S_FALSE},
                 {OrvStretchDirection::None, OrvLeftArea, 1e300, E_UNEXPECTED},
                 {OrvStretchDirection::Both, Area{5}, 1, E_INVALIDARG},
                 {OrvStretchDirection::Both, OrvTopArea, NAN, E_UNEXPECTED}};
    for (const auto& [direction, area, value, result] : cases) {
        Stretchable stretched{1, {}, direction};
        const std::string before = stretched.sheet.Dump();
        EXPECT_EQ(stretched.Stretch(area, value), result);
        // S_FALSE is a success code, so FAILED is false for it and such a refusal must come
        // without a report.
        EXPECT_EQ(stretched.sheet.reports.TakeAny(), FAILED(result));
        EXPECT_EQ(stretched.sheet.Dump(), before);
    }
}

TEST(Stretch, DoesNothingUnderItsSwitch)
{
    ExpectInFreshProcess("ORVSYMB_SCALE", [] {
        const Stretchable stretched{1};
        // The switch does not show in the result: the call still returns S_OK, and only the
        // geometry tells that nothing was done.
        EXPECT_EQ(stretched.Stretch(OrvTopArea, 5), S_OK);
        EXPECT_TRUE(Near(stretched.Geometry(), kUnstretched));
    });
}

TEST(Stretch, IsTracedOnItsChannel)
{
    // The pattern is matched against what the child process writes to standard error. A shrink by
    // the full height of 10 is used because it is refused, so the trace must show the S_FALSE too.
    ExpectInFreshProcess(
        "ORV_Stretch", [] { Stretchable{1}.Stretch(OrvTopArea, -10); },
        "Stretch Symbol\n  iValue = -10.000000 \n  OrvTopArea\n.*error after iValue calculation.* S_FALSE ");
}

TEST(Stretch, APortFollowsByWhereItLiesAgainstTheBoundaries)
{
    // An upright stretchable line from (0, 0) to (0, 10) gives the boundaries, and the ports lie at x = 3 above the top
    // one, on it, between them, on the bottom one and below it. The symbol stands at (100, 50).
    const double heights[] = {12, 10, 4, 0, -2};
    const struct {
        Area area;
        double value;
        int behavior;
        std::vector<double> expected; ///< The heights of the ports in the view.
    } cases[] = {
        {OrvTopArea, 5, 1, {67, 65, 56, 50, 48}},          {OrvTopArea, 5, 0, {67, 65, 54, 50, 48}},
        {OrvBottomArea, 5, 1, {62, 60, 51, 45, 43}},       {OrvBottomArea, 5, 0, {62, 60, 54, 45, 43}},
        {OrvTopArea, -8, 0, {56.001, 54.001, 54, 50, 48}}, {OrvBottomArea, -8, 0, {62, 60, 54, 53.999, 51.999}}};
    // Ports on or beyond the moving boundary go with it, and those on or beyond the other one
    // stay. Between them, behaviour 1 scales: 4 becomes 4 * 1.5 = 6 for the top, and 10 - 6 * 1.5
    // = 1 for the bottom. In the shrinks by 8 the port at 54 stays and stops the boundary at
    // 54.001 or 53.999, so the outer ports travel 5.999 or 3.999 instead of 8.
    for (const auto& [area, value, behavior, expected] : cases) {
        const Sheet sheet;
        const ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(sheet.document);
        const ZemIOrvStretchableComponent_var line = ZemHost::CreateLine(sheet.document, {0, 0}, {0, 10});
        line->SetStretchDirection(OrvStretchDirection::Both);
        ZemHost::AddShape(reference, line);
        for (const double height : heights) ZemHost::AddPort(reference, {3, height}, kRight);
        const ZemIOrvSymbolAccess_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {100, 50});
        symbol->SetStretchableAreaBehavior(behavior);

        ASSERT_EQ(ZemIOrvStretchSymbol_var(symbol)->Stretch(area, value), S_OK);
        Points places, expectedPlaces;
        for (const ZemIOrvPort_var port : symbol->GetPorts()) places.Append(InView(port));
        for (const double height : expected) expectedPlaces.Append({103, height});
        // Near compares point by point, so the ports must come back in the order in which they
        // were added.
        EXPECT_TRUE(Near(places, expectedPlaces)) << "area " << area << " by " << value << ", behaviour " << behavior;
    }
}

TEST(Stretch, AGroupedSymbolKeepsItsOppositeSideInTheView)
{
    for (const double viewScale : {1.0, 2.0})
        for (const double angle : {0.0, ZemPIBY2}) {
            const Stretchable stretched{1, {.scale = viewScale}};
            const ZemIOrvGroup_var group =
                Group(stretched.sheet, {stretched.symbol, TwoPortSymbol{stretched.sheet, {300, 0}}.symbol});
            // A group takes its angle in radians, whereas SetAngle of a symbol takes degrees.
            ASSERT_EQ(group->SetAngle(angle), S_OK);
            // Measured after the turn, which moves the symbol about a centre that the test does
            // not need to know.
            const Points before = stretched.Geometry();

            // The right side moves out by 10 in the view, and the top port, three quarters of the way along, by 7.5.
            ASSERT_EQ(stretched.Stretch(OrvRightArea, 10), S_OK);
            const Vector outwards = ZemMath2x2Matrix::Rotation(angle) * Vector{10, 0};
            // Adding the shift to the high corner is enough because neither angle points it left
            // or down. An angle such as a half turn would have to move the low corner instead.
            const auto [low, high] = ZemMathBox2D::Around(Points{before[1], before[2] + outwards});
            EXPECT_TRUE(Near(stretched.Geometry(), {low, high, before[3] + outwards, before[4] + 0.75 * outwards}))
                << "view scale " << viewScale << ", angle " << angle;
        }
}

TEST(Stretch, OfASymbolJoinedTwiceIsRefusedBeforeItWritesWhereItsOriginWouldMove)
{
    // The symbol's right and top ports are both joined to one neighbour, which no move of the symbol carries. A stretch
    // of the left side that scales the zone moves the origin, and the top port; one that keeps the zone moves neither.
    for (const int behavior : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "behaviour " << behavior);
        Stretchable stretched{behavior};
        const TwoPortSymbol neighbour{stretched.sheet, {200, 0}};
        const Objects ports = stretched.symbol->GetPorts();
        // The list of ports counts from 1, in the order of Geometry: right port, then top port.
        ZemIOrvPortAccess_var(ports[1])->Connect(neighbour.left);
        ZemIOrvPortAccess_var(ports[2])->Connect(neighbour.right);
        const std::string before = stretched.sheet.Dump();

        // With behaviour 1 the width doubles about the right side at 110, so the origin would go
        // from 100 to 90 and the top port from 105 to 100.
        const HRESULT result = stretched.Stretch(OrvLeftArea, 20);
        EXPECT_EQ(stretched.sheet.reports.TakeAny(), behavior == 1);
        if (behavior == 1) {
            EXPECT_EQ(result, E_UNEXPECTED);
            EXPECT_EQ(stretched.sheet.Dump(), before);
        } else {
            EXPECT_EQ(result, S_OK);
            EXPECT_TRUE(Near(stretched.Geometry(), {{70, 45}, {110, 55}, {110, 50}, {105, 55}}));
        }
    }
}
