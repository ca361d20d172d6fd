/*
 * Covers how ports and route ends come into being and what they start with. A factory on a symbol
 * reference, a placed symbol or a route makes a port from a placement and, if one is given, a
 * model whose look it copies; the port takes the shift of the placement, one connection point and
 * the upward direction. Further tests follow ports, port references and free route ends after
 * their creation, and check the marker sizes.
 */
#include "PortSheet.h"
#include "ZemHostShapes.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvExtremityFactory.h"
#include "ZemIOrvPortFactory.h"
#include "ZemIOrvPortModelerParameters.h"
#include "ZemIOrvPortReferenceAccess.h"
#include "ZemIOrvPortReferenceFactory.h"
#include "ZemOrvModelerParameters.h"

struct PortCreation : PortSheet {
    // One owner of each kind: a symbol reference, the fixture's placed symbol and a route. The
    // first and the last are made anew by the call.
    std::vector<ZemIOrvPortFactory_var> Owners() const
    {
        return {ZemHost::CreateBoxReference(sheet.document, 20, 10), box.symbol, NewRoute()};
    }

    ZemIOrvPort_var NewReference() const
    {
        return ZemIOrvPortReferenceFactory_var(sheet.document)->CreatePortReference();
    }

    // The turn is there to be dropped: a port made with this placement keeps just the shift (5,
    // 7).
    const ZemMathTransformation2D turnedAndShifted{ZemMath2x2Matrix::Rotation(ZemPIBY2), {5, 7}};
};

TEST_F(PortCreation, GivesEveryKindOfOwnerAnUnturnedPortWithOnePointAndAnnouncesIt)
{
    for (const ZemIOrvPortFactory_var& owner : Owners()) {
        SCOPED_TRACE(owner);
        Objects announced;
        // Subscribed before the port is made, or its creation would be missed. announced is
        // declared first and so outlives the subscription whose callback refers to it.
        const auto subscription = ZemIModelEvents_var(owner)->GetDispatcher().Subscribe([&](const auto& news) {
            if (news.IsAKindOf("ZemCreate")) announced.Append(news.GetSubject());
        });
        const ZemIOrvPortAccess_var port = owner->CreateOrvPortInstance(OrvPortCircle, turnedAndShifted);

        ZemMathTransformation2D placement;
        port->GetTransformation(placement);
        EXPECT_EQ(placement, ZemMathTransformation2D(Vector{5, 7}));
        EXPECT_EQ(port->GetOwner(), owner);
        EXPECT_EQ(ZemHost::PortsOf(owner).Last(), port);
        EXPECT_EQ(port->GetVisuType(), OrvPortCircle);
        EXPECT_EQ(Stored(port, "version").GetInteger(), 20);
        EXPECT_EQ(PointsOfPort(port), Objects{MainPointOf(port)});
        EXPECT_EQ(DirectionOf(port), kUp);
        EXPECT_FALSE(port->IsConnected());
        // The owner's listeners hear of the port once, and not of the connection point that comes
        // with it.
        EXPECT_EQ(announced, Objects{port});
    }
}

TEST_F(PortCreation, CopiesTheShapesAndThePointOfAReferenceButNotItsDirection)
{
    const ZemIOrvPort_var reference = NewReference();
    ZemHost::AddShape(reference, ZemHost::CreateRectangle(sheet.document, {1, 0}, 4, 2));
    // Right in the reference, yet the ports made from it point up.
    reference->SetOrientationInView({2, 0});
    ZemIOrvPortReferenceAccess_var(reference)->SetConnectionPointPosition({2, 3});
    Objects originals;
    ASSERT_EQ(reference->GetGeometries(originals), S_OK);

    for (const ZemIOrvPortFactory_var& owner : Owners()) {
        SCOPED_TRACE(owner);
        const ZemIOrvPort_var port = owner->CreatePortFromRef(reference, turnedAndShifted);
        EXPECT_EQ(PositionOf(port), Point(2, 3));
        EXPECT_EQ(DirectionOf(port), kUp);

        Objects copies;
        EXPECT_EQ(port->GetGeometries(copies), S_OK);
        EXPECT_NE(copies.First(), originals.First());
        Point low, high;
        port->GetBoundingBoxLimits(low.x, high.x, low.y, high.y);
        // The rectangle around (1, 0), 4 wide and 2 high, spans -1 to 3 and -1 to 1. The limits
        // are in the port's own frame, so the shift (5, 7) does not appear.
        EXPECT_TRUE(Near(Points{low, high}, {{-1, -1}, {3, 1}}));

        port->SetVisuType(OrvPortPoint);
        EXPECT_EQ(port->GetGeometries(copies), S_FALSE);
        // Drawn as a point, the port has no shapes to give; the one still in the list comes from
        // the earlier call.
        EXPECT_EQ(copies.Size(), 1);
    }
}

TEST_F(PortCreation, TakesGraphNodePropertiesAsMetadataAndMakesThemForANullSource)
{
    const ZemIOrvPortFactory_var factory = box.symbol;
    const ZemBaseUnknown_var given = sheet.NewFeature("GphNodeProperties");
    // The given properties become the metadata themselves, not a copy. Without a source, the port
    // gets new ones, and a representation too.
    const ZemIOrvApplicativeDataOwner_var withGiven = factory->CreatePortFromRef(given, turnedAndShifted);
    const ZemIOrvApplicativeDataOwner_var withNew = factory->CreatePortFromRef(nullptr, turnedAndShifted);

    EXPECT_EQ(withGiven->GetApplicativeMetadata(), given);
    EXPECT_NE(withNew->GetApplicativeMetadata(), given);
    EXPECT_STREQ(withNew->GetApplicativeMetadata()->IsA(), "GphNodeProperties");
    EXPECT_TRUE(Stored(withNew, "compRepresentation").HasValue());
}

TEST_F(PortCreation, MakesNothingWithoutAUsablePosition)
{
    const ZemIOrvPortFactory_var factory = box.symbol;
    const std::string before = sheet.Dump();
    EXPECT_FALSE(factory->CreateOrvPortInstance(OrvPortCircle, nullptr));
    // A null source is accepted elsewhere, as the test before shows; here it is the null placement
    // that is refused.
    EXPECT_FALSE(factory->CreatePortFromRef(nullptr, nullptr));
    EXPECT_FALSE(ZemHost::AddPort(factory, {kNaN, 0}, kUp));
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kNullPointer, kNullPointer, kFalseCondition}));
    EXPECT_EQ(sheet.Dump(), before);
}

// A model without a look to copy, as a deleted port, a route or the view root, left a new port on its owner without
// one.
TEST_F(PortCreation, MakesNothingFromAModelWithoutALook)
{
    const ZemIOrvPortFactory_var factory = box.symbol;
    const ZemIOrvPort_var gone = NewReference();
    ZemISpecObject_var(gone)->Delete();
    for (const ZemBaseUnknown_var& model : {ZemBaseUnknown_var(gone), ZemBaseUnknown_var(NewRoute()), sheet.root}) {
        SCOPED_TRACE(testing::Message() << model);
        // Taken after the loop's list has been built, so the route made as a model is already in
        // it.
        const std::string made = sheet.Dump();
        EXPECT_FALSE(factory->CreatePortFromRef(model, turnedAndShifted));
        EXPECT_TRUE(sheet.reports.TakeAny());
        EXPECT_EQ(sheet.Dump(), made);
    }
}

TEST_F(PortCreation, APortFixedOnTheReferenceMovesThereButNotOnItsInstances)
{
    const ZemBaseUnknown_var reference = ZemHost::CreateBoxReference(sheet.document, 20, 10);
    const ZemIOrvPort_var model = ZemHost::AddPort(reference, {10, 0}, kRight);
    model->FixOnInstance();
    // Fixing binds the port on instances, not on the reference, where it still moves.
    EXPECT_EQ(model->SetPosition({10, 2}), S_OK);

    const ZemIOrvPort_var port = ZemHost::PortsOf(ZemHost::PlaceSymbol(sheet.view, reference, {0, 100})).First();
    // Answers S_OK although the port stays where the reference has it, at 100 + 2 = 102. Once it
    // is freed on this instance, the same call brings it to 104.
    EXPECT_EQ(port->SetPosition({10, 4}), S_OK);
    EXPECT_TRUE(Near(InView(port), {10, 102}));

    port->UnfixOnInstance();
    EXPECT_EQ(port->SetPosition({10, 4}), S_OK);
    EXPECT_TRUE(Near(InView(port), {10, 104}));
}

TEST_F(PortCreation, AReferenceKeepsItsDirectionAsGivenAndHasNoPlaceOrConnections)
{
    const ZemIOrvPort_var reference = NewReference();
    Vector direction;
    Point position;
    EXPECT_EQ(reference->SetOrientationInView({0, 2}), S_OK);
    EXPECT_EQ(reference->GetOrientationInView(direction), S_OK);
    // Kept with its length of 2, not made a unit vector.
    EXPECT_EQ(direction, Vector(0, 2));

    EXPECT_TRUE(reference->IsReference());
    EXPECT_FALSE(reference->IsConnected());
    EXPECT_EQ(reference->GetPosition(position), E_NOTIMPL);
    EXPECT_EQ(reference->Connect(box.left), E_NOTIMPL);
    EXPECT_EQ(box.left->Connect(reference), E_UNEXPECTED);
    // The single report comes from box.left, which was handed something it cannot connect to. The
    // E_NOTIMPL answers of the reference leave none.
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
}

TEST_F(PortCreation, RouteEndsBelongToTheirRouteAndStayTheirOwnConnectionPoints)
{
    const ZemIOrvExtremityFactory_var route = sheet.NewFeature("OrvRoute");
    const Objects ends = route->CreateExtremities();
    EXPECT_EQ(ends, (Objects{Stored(route, "extremityA").GetLink(), Stored(route, "extremityB").GetLink()}));

    for (const ZemIOrvPortAccess_var end : ends) {
        EXPECT_EQ(ZemIOrvExtremity_var(end)->GetRoute(), route);
        EXPECT_TRUE(Stored(end, "compRepresentation").HasValue());
        // An end keeps its links on itself, so it refuses the version that would bring connection
        // points, and it hands out no manager below.
        EXPECT_EQ(end->SetVersion(20), E_UNEXPECTED);
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
        EXPECT_EQ(MainPointOf(end), end);
        EXPECT_FALSE(ZemIOrvConnectionPointManagerAccess_var{end});
    }
}

TEST_F(PortCreation, MovingAFreeEndRedrawsItsRoute)
{
    const ZemIOrvRoute_var route = NewRoute();
    ASSERT_TRUE(Near(PointsOf(route).First(), {200, 0}));
    // Moving the end is enough; the test makes no separate request to redraw the route.
    EXPECT_EQ(route->GetExtremityA()->SetPosition({210, -30}), S_OK);
    EXPECT_TRUE(Near(PointsOf(route).First(), {210, -30}));
    EXPECT_TRUE(IsAxisParallel(PointsOf(route)));
}

TEST_F(PortCreation, MarkerSizesStartAtThreeAndStayPositive)
{
    const ZemIOrvPortModelerParameters_var parameters = ZemOrvModelerParameters::GetOrvModelerParameterManager();
    EXPECT_TRUE(parameters->GetUseViewSize());
    EXPECT_EQ(parameters->SetViewSize(0), E_UNEXPECTED);
    EXPECT_EQ(parameters->SetSymbolSize(-1), E_UNEXPECTED);
    EXPECT_EQ(parameters->SetViewSize(INFINITY), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List(3, kFalseCondition));
    EXPECT_EQ(parameters->SetSymbolSize(5), S_OK);

    float viewSize = 0, symbolSize = 0;
    parameters->GetViewSize(viewSize);
    parameters->GetSymbolSize(symbolSize);
    // Still the starting value after two refused sizes, 0 and infinity.
    EXPECT_EQ(viewSize, 3);
    EXPECT_EQ(symbolSize, 5);
    // The parameters come from a static call rather than from the sheet, so a size left at 5 could
    // carry over to later tests.
    parameters->SetSymbolSize(3);
}
