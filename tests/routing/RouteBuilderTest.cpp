#include "Fixture.h"
#include "ZemEOrvRouteBuilder.h"
#include "ZemHostDelete.h"
#include "ZemHostShapes.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvPortSet.h"
#include "ZemIOrvRouteContextElement.h"
#include "ZemIOrvViewRoutingProperties.h"
#include "ZemITamPictureSet.h"
#include "ZemOrvFreeExtremityInfo.h"
#include "ZemOrvPortExtremityInfo.h"
#include "ZemOrvRoutingToolbox.h"

#include <functional>
#include <limits>
#include <memory>

namespace {

class RouteBuilder : public testing::Test, public FacingSymbols {
protected:
    void SetEnds(ZemOrvRouteExtremityInformation& start, ZemOrvRouteExtremityInformation& end)
    {
        EXPECT_EQ(builder->SetStartExtremity(&start), S_OK);
        EXPECT_EQ(builder->SetEndExtremity(&end), S_OK);
    }

    Points Preview()
    {
        Points path{{-1, -1}};
        EXPECT_EQ(builder->GetRoutePath(path), S_OK);
        return path;
    }

    unsigned char ConstraintStatus()
    {
        Points path;
        unsigned char status = 1;
        EXPECT_EQ(static_cast<ZemEOrvRouteBuilder&>(*builder).ComputeAutomaticPath(path, status), S_OK);
        return status;
    }

    /// A port that is its own connection point, at the origin of the symbol.
    ZemIOrvPortAccess_var AddOldPort(const ZemIOrvPortSet_var& symbol, Vector direction) const
    {
        const ZemIOrvPortAccess_var port = NewFeature("OrvPortInstance");
        port->SetVersion(10);
        symbol->AddPort(port);
        port->SetOrientation(direction);
        return port;
    }

    ZemIOrvRouteBuilder_var builder = view;
    ZemOrvPortExtremityInfo firstPort{first.right};
    ZemOrvPortExtremityInfo secondPort{second.left};
};

TEST_F(RouteBuilder, JoinsFacingPortsByAStraightAutomaticRoute)
{
    const ZemIOrvRoute_var route = Step([&] { return Connect(); });

    ASSERT_TRUE(route);
    EXPECT_EQ(PointsOf(route), (Points{{10, 0}, {90, 0}}));
    EXPECT_EQ(DescriptionOf(route)->GetVisuMode(), OrvVisuMode::Automatic);
    EXPECT_EQ(route->GetConnectedPorts(), (Objects{first.right, second.left}));
    const ZemIOrvGapProperties_var gaps = root;
    EXPECT_EQ(std::tuple(gaps->GetGapVisuMode(), gaps->GetGapSpacing(), gaps->GetGapPriority()), std::tuple(1, 3.0, 1));

    Undo();
    EXPECT_TRUE(RoutesOf(*this).IsEmpty());
    EXPECT_FALSE(first.right->IsConnected());
    Redo();
    EXPECT_EQ(PointsOf(route), (Points{{10, 0}, {90, 0}}));
}

TEST_F(RouteBuilder, GoesRoundASymbolHoweverItIsPlaced)
{
    const TwoPortSymbol between{*this, {50, 0}};
    const auto expectDetour = [&](const ZemMathBox2D& box) {
        SetEnds(firstPort, secondPort);
        EXPECT_TRUE(Avoids(Preview(), box.Grown(0.9)));
        const ZemIOrvRoute_var route = Step([&] { return builder->CreateRoute(); });
        EXPECT_TRUE(Avoids(PointsOf(route), box.Grown(0.9)));
        EXPECT_EQ(PointsOf(route).First(), Point(10, 0));
        EXPECT_EQ(PointsOf(route).Last(), Point(90, 0));
        Undo();
    };

    expectDetour({{40, -5}, {60, 5}});
    between->Flip();
    expectDetour({{40, -5}, {60, 5}});
    between->SetAngle(90);
    expectDetour({{45, -10}, {55, 10}});
}

TEST_F(RouteBuilder, GoesRoundTheSymbolThatHoldsBothPorts)
{
    const Points path = PointsOf(BuildRoute(*this, first.right, first.left));

    ASSERT_EQ(path.Size(), 6);
    EXPECT_TRUE(Avoids({path.begin() + 1, path.end() - 1}, {{-10, -5}, {10, 5}}));
}

TEST_F(RouteBuilder, KeepsTheLinesThatCarryAnInnerSegment)
{
    const TwoPortSymbol between{*this, {50, 0}};
    SetEnds(firstPort, secondPort);
    ASSERT_EQ(builder->AddLineConstraint({{50, 40}, kRight}, 0), S_OK);
    const Points preview = Preview();
    EXPECT_EQ(ConstraintStatus(), ZemEOrvRouteBuilder::kAllLinesMet);

    const ZemIOrvRoute_var route = builder->CreateRoute();

    const Points path = PointsOf(route);
    EXPECT_EQ(path, preview);
    EXPECT_TRUE(Avoids(path, {{40, -5}, {60, 5}}));
    ASSERT_EQ(ConstrainedSegmentsOf(route), ZemRawCollint{3});
    EXPECT_EQ(path[3].y, 40);
    EXPECT_EQ(path[4].y, 40);

    ASSERT_EQ(ConstraintManagerOf(route)->MoveConstrainedSegment(ConstraintsOf(route)[1], {50, 30}), S_OK);
    Points moved = path;
    moved[3].y = moved[4].y = 30;
    EXPECT_EQ(PointsOf(route), moved);

    EXPECT_TRUE(ConstraintsOf(BuildRoute(*this, first.left, second.right)).IsEmpty()) << "the line is used up";
}

TEST_F(RouteBuilder, OrdersAndChecksItsLines)
{
    ZemOrvFreeExtremityInfo start{{0, 100}, kRight};
    ZemOrvFreeExtremityInfo end{{100, 200}, kLeft};
    SetEnds(start, end);
    EXPECT_EQ(builder->AddLineConstraint({{70, 180}, kUp}, 0), S_OK);
    EXPECT_EQ(builder->AddLineConstraint({{20, 120}, kUp}, 1), S_OK);
    EXPECT_EQ(builder->AddLineConstraint({{55, 55}, kDown}, 3), S_OK);
    EXPECT_EQ(builder->AddLineConstraint({{50, 150}, kRight}, 2), S_OK);
    EXPECT_EQ(builder->RemoveLineConstraint(4), S_OK);

    for (const Vector oblique : {Vector{1, 1}, Vector{1, 1e-9}})
        EXPECT_TRUE(IsRefused(*this, builder->AddLineConstraint({{}, oblique}, 0), E_INVALIDARG));
    EXPECT_TRUE(IsRefused(*this, builder->AddLineConstraint(Vertical(NAN), 0), E_INVALIDARG));
    for (const int position : {-1, 5}) EXPECT_TRUE(IsRefused(*this, builder->AddLineConstraint(Vertical(5), position)));
    for (const int position : {0, 4}) EXPECT_TRUE(IsRefused(*this, builder->RemoveLineConstraint(position)));

    EXPECT_EQ(Preview(), (Points{{0, 100}, {20, 100}, {20, 150}, {70, 150}, {70, 200}, {100, 200}}));
}

TEST_F(RouteBuilder, ComputesThePreviewAgainOnlyAfterItsInputsChange)
{
    SetEnds(firstPort, secondPort);
    EXPECT_EQ(Preview().Size(), 2);
    const TwoPortSymbol between{*this, {50, 0}};
    EXPECT_EQ(Preview().Size(), 2);

    builder->SetEndExtremity(&secondPort);
    const Points detour = Preview();
    EXPECT_GT(detour.Size(), 2);

    ASSERT_EQ(builder->AddLineConstraint({{50, 40}, kRight}, 0), S_OK);
    EXPECT_NE(Preview(), detour);
    ASSERT_EQ(builder->RemoveLineConstraint(1), S_OK);
    EXPECT_EQ(Preview(), detour);
}

// The builder and the view keep what they have read of the symbols from one preview to the next, so each edit must
// show.
TEST_F(RouteBuilder, SeesEveryChangeOfTheSymbolsFromOnePreviewToTheNext)
{
    const auto preview = [&] {
        SetEnds(firstPort, secondPort);
        return Preview();
    };
    const Points straight{{10, 0}, {90, 0}};
    const ZemMathBox2D inTheWay{{40, -5}, {60, 5}};
    EXPECT_EQ(preview(), straight);

    const TwoPortSymbol between{*this, {50, 0}};
    const Points detour = preview();
    EXPECT_GT(detour.Size(), 2);
    EXPECT_TRUE(Avoids(detour, inTheWay.Grown(0.9)));

    const auto moveTo = [&](Point position) { Step([&] { between->SetPosition(position); }); };
    const auto placeAnother = [&] { Step([&] { ZemHost::PlaceSymbol(view, TwoPortReference(*this), {300, 300}); }); };
    const auto remove = [&] { Step([&] { ZemHost::Delete({between.symbol}); }); };
    const struct {
        const char* edit;
        std::function<void()> apply;
        Points expected;
    } edits[] = {
        {"moved away", [&] { moveTo(Point(50, 100)); }, straight},
        {"undone", [&] { Undo(); }, detour},
        {"redone", [&] { Redo(); }, straight},
        {"moved back", [&] { moveTo(Point(50, 0)); }, detour},
        {"followed by another", placeAnother, detour},
        {"deleted from the middle", remove, straight},
        {"brought back", [&] { Undo(); }, detour},
    };
    for (const auto& [edit, apply, expected] : edits) {
        apply();
        EXPECT_EQ(preview(), expected) << edit;
    }

    // What a symbol holds besides its shapes is in its way as well: a picture widens its box until it goes.
    const ZemBaseUnknown_var picture = ZemHost::CreatePicture(document, {0, 15}, 4, 30);
    const ZemMathBox2D pictured{{40, -5}, {60, 30}};
    Step([&] { ZemITamPictureSet_var(between.symbol)->AddPicture(picture); });
    const Points aroundThePicture = preview();
    EXPECT_NE(aroundThePicture, detour);
    EXPECT_TRUE(Avoids(aroundThePicture, pictured.Grown(0.9)));
    Step([&] { ZemHost::Delete({picture}); });
    EXPECT_EQ(preview(), detour);
    Undo();
    EXPECT_EQ(preview(), aroundThePicture);
    Undo();

    // Walled in, the start has no way out: the preview is straight, not the path found before among the same symbols.
    const ZemBaseUnknown_var wall = ZemHost::CreateBoxReference(document, 10, 100);
    for (const double x : {455, 545}) ZemHost::PlaceSymbol(view, wall, {x, 0});
    for (const double y : {-45, 45}) ZemHost::PlaceSymbol(view, wall, {500, y})->SetAngle(90);
    EXPECT_EQ(preview(), detour);
    ZemOrvFreeExtremityInfo walledIn{{500, 0}, kRight};
    ZemOrvFreeExtremityInfo outside{{700, 20}, kLeft};
    SetEnds(walledIn, outside);
    EXPECT_EQ(Preview(), (Points{{500, 0}, {700, 20}}));
}

// Each view keeps what it has read of its own symbols: the edits of another view of the document leave its previews
// as they were, while the closing of a document whose representation a symbol of the view shows brings out the
// symbol's own box.
TEST_F(RouteBuilder, SeesOnlyTheSymbolsOfItsViewAndWhatTheyShow)
{
    const auto preview = [&] {
        SetEnds(firstPort, secondPort);
        return Preview();
    };
    const Points straight{{10, 0}, {90, 0}};
    const ZemBaseUnknown_var box = TwoPortReference(*this);
    const ZemBaseUnknown_var otherView = ZemHost::CreateView(document);
    const ZemIOrvRouteBuilder_var otherBuilder = otherView;
    ZemOrvFreeExtremityInfo otherStart{{-40, 0}, kRight};
    ZemOrvFreeExtremityInfo otherEnd{{140, 0}, kLeft};
    const auto previewElsewhere = [&] {
        otherBuilder->SetStartExtremity(&otherStart);
        otherBuilder->SetEndExtremity(&otherEnd);
        Points path;
        EXPECT_EQ(otherBuilder->GetRoutePath(path), S_OK);
        return path;
    };

    const ZemIOrvSymbol_var elsewhere = Step([&] { return ZemHost::PlaceSymbol(otherView, box, {50, 0}); });
    const auto move = [&] { Step([&] { elsewhere->SetPosition({50, 2}); }); };
    const auto remove = [&] { Step([&] { ZemHost::Delete({elsewhere}); }); };
    const std::function<void()> edits[] = {move, remove, [&] { Undo(); }, [&] { Redo(); }, [&] { Undo(); }};
    for (const auto& edit : edits) {
        EXPECT_EQ(preview(), straight);
        EXPECT_EQ(previewElsewhere().Size() > 2, !ZemISpecObject_var(elsewhere)->IsDeleted());
        edit();
    }
    EXPECT_EQ(preview(), straight);

    // A symbol beside the path that shows a line of another document across it turns the path aside, until that
    // document closes and the symbol shows only its own box.
    auto catalog = std::make_unique<Sheet>();
    const ZemIOrvAlternativeRepresentationSet_var reference = ZemHost::CreateBoxReference(catalog->document, 4, 4);
    const ZemBaseUnknown_var line = reference->CreateAlternativeRepresentation();
    ZemHost::AddShape(line, ZemHost::CreateLine(catalog->document, {0, -20}, {0, -10}));
    const ZemBaseUnknown_var small = ZemHost::CreateBoxReference(document, 2, 2);
    ZemIOrvAlternativeRepresentationSet_var(ZemHost::PlaceSymbol(view, small, {50, 10}))
        ->SetCurrentRepresentation(line);
    const Points detour = preview();
    EXPECT_GT(detour.Size(), 2);
    EXPECT_TRUE(Avoids(detour, ZemMathBox2D{{50, -10}, {50, 11}}.Grown(0.9)));
    catalog.reset();
    EXPECT_EQ(preview(), straight);
}

TEST_F(RouteBuilder, TellsThatALineIsMissedWhenThereIsNoPath)
{
    const ZemBaseUnknown_var wall = ZemHost::CreateBoxReference(document, 10, 100);
    for (const double x : {455, 545}) ZemHost::PlaceSymbol(view, wall, {x, 0});
    for (const double y : {-45, 45}) ZemHost::PlaceSymbol(view, wall, {500, y})->SetAngle(90);
    ZemOrvFreeExtremityInfo walledIn{{500, 0}, kRight};
    ZemOrvFreeExtremityInfo outside{{700, 20}, kLeft};
    SetEnds(walledIn, outside);
    builder->AddLineConstraint(Vertical(600), 0);

    EXPECT_EQ(Preview(), (Points{{500, 0}, {700, 20}}));
    EXPECT_EQ(ConstraintStatus(), ZemEOrvRouteBuilder::kLineMissed);
}

TEST_F(RouteBuilder, GivesFreeEndsWithoutADirectionThatOfThePath)
{
    ZemOrvFreeExtremityInfo start{{0, 100}, {}};
    ZemOrvFreeExtremityInfo end{{40, 130}, {}};
    SetEnds(start, end);

    const ZemIOrvRoute_var route = builder->CreateRoute();

    EXPECT_EQ(PointsOf(route), (Points{{0, 100}, {0, 130}, {40, 130}}));
    Vector direction;
    route->GetExtremityAOrientation(direction);
    EXPECT_EQ(direction.Normalized(), kUp);
    route->GetExtremityBOrientation(direction);
    EXPECT_EQ(direction.Normalized(), kLeft);
}

TEST_F(RouteBuilder, ChangesAnExistingRouteAndThenDrawsNewOnesAgain)
{
    const ZemIOrvRoute_var route = Connect();
    ASSERT_EQ(builder->InitFromRoute(route), S_OK);
    EXPECT_EQ(Preview(), (Points{{10, 0}, {90, 0}}));
    EXPECT_TRUE(IsRefused(*this, builder->InitFromRoute(route)));

    builder->AddLineConstraint({{50, 40}, kRight}, 0);
    EXPECT_EQ(builder->CreateRoute(), route);
    EXPECT_EQ(PointsOf(route)[3].y, 40);
    EXPECT_EQ(route->GetConnectedPorts(), (Objects{first.right, second.left}));
    EXPECT_FALSE(builder->CreateRoute()) << "nor a copy of it between the ends taken from it, linked to no port";
    EXPECT_EQ(reports.Take(), Reports::List{kNullPointer});

    const ZemIOrvRoute_var next = BuildRoute(*this, first.left, second.right);
    EXPECT_EQ(RoutesOf(*this), (Objects{route, next}));
    EXPECT_EQ(builder->InitFromRoute(route), S_OK);
    EXPECT_EQ(Preview(), PointsOf(route)) << "the line is taken from the route";
}

TEST_F(RouteBuilder, MovesTheEndOfAnExistingRouteToAnotherPort)
{
    const ZemIOrvRoute_var route = Connect();
    const TwoPortSymbol third{*this, {100, 50}};
    builder->InitFromRoute(route);

    EXPECT_EQ(BuildRoute(*this, first.right, third.left), route);

    EXPECT_EQ(route->GetConnectedPorts(), (Objects{first.right, third.left}));
    EXPECT_FALSE(second.left->IsConnected());
    EXPECT_EQ(PointsOf(route).Last(), Point(90, 50));
}

// A port that is gone, or none at all, is refused before either end of the route leaves the point it is on.
TEST_F(RouteBuilder, LeavesTheRouteItChangesAsItWasWhenItRefusesAnEnd)
{
    const TwoPortSymbol third{*this, {100, 50}};
    const ZemIOrvPort_var deletedOld = AddOldPort(third.symbol, kUp);
    ZemISpecObject_var(deletedOld)->Delete();
    ZemOrvPortExtremityInfo goneOld{deletedOld};
    ZemOrvPortExtremityInfo none{ZemIOrvPort_var{}};
    ZemOrvPortExtremityInfo other{third.left};

    const struct {
        const char* name;
        ZemOrvRouteExtremityInformation& start;
        ZemOrvRouteExtremityInformation& end;
    } cases[] = {{"a deleted old port", goneOld, secondPort},
                 {"no port, after the start has been taken", other, none},
                 {"a deleted old port, after the start has been taken", other, goneOld}};
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        const ZemIOrvRoute_var route = Step([&] { return Connect(); });
        const std::string before = Dump();
        ASSERT_EQ(builder->InitFromRoute(route), S_OK);
        SetEnds(refused.start, refused.end);

        EXPECT_FALSE(builder->CreateRoute());
        EXPECT_TRUE(reports.TakeAny());
        EXPECT_EQ(Dump(), before);
        EXPECT_EQ(route->GetConnectedPorts(), (Objects{first.right, second.left}));
        EXPECT_EQ(PointsOf(route), (Points{{10, 0}, {90, 0}}));
        Undo();
    }

    const std::string before = Dump();
    EXPECT_FALSE(BuildRoute(*this, first.right, deletedOld)) << "nor is a new route left half made";
    EXPECT_TRUE(reports.TakeAny());
    EXPECT_EQ(Dump(), before);
}

TEST_F(RouteBuilder, TakesUpARouteOnOneOldPortButNotOneBetweenTwo)
{
    const ZemIOrvPortAccess_var oldPort = AddOldPort(first.symbol, kUp);
    const ZemIOrvRoute_var between = AddRoute(*this, oldPort, AddOldPort(second.symbol, kUp));
    const ZemIOrvRoute_var route = AddRoute(*this, {}, kRight, {60, 40}, kLeft);
    ASSERT_EQ(route->ConnectExtremityA(oldPort), S_OK);

    EXPECT_EQ(builder->InitFromRoute(between), S_FALSE);
    ASSERT_EQ(builder->InitFromRoute(route), S_OK);

    const Points expected{{0, 0}, {0, 40}, {60, 40}};
    EXPECT_EQ(Preview(), expected);
    EXPECT_EQ(builder->CreateRoute(), route);
    EXPECT_EQ(PointsOf(route), expected) << "the end has given up its own direction for that of the port";
    EXPECT_EQ(route->GetConnectedPortA(), oldPort);
}

TEST_F(RouteBuilder, ForgetsARouteThatWasDeletedWhileBeingChanged)
{
    const ZemIOrvRoute_var undone = Step([&] { return Connect(); });
    builder->InitFromRoute(undone);
    Undo();
    EXPECT_TRUE(IsRefused(*this, builder->InitFromRoute(undone)));

    const ZemIOrvRoute_var route = Connect();
    EXPECT_EQ(RoutesOf(*this), Objects{route});
}

// A route taken up that is deleted, or whose making is undone, can no longer be changed, and the ends taken from it lie
// on its connection points without being linked there: a new route between them would look joined to the ports and
// not follow them. The builder refuses, stores nothing, and then draws new routes again.
TEST_F(RouteBuilder, RefusesToBuildARouteTakenUpThatIsGoneFromTheEndsTakenFromIt)
{
    const TwoPortSymbol third{*this, {100, 50}};
    ZemOrvPortExtremityInfo otherPort{third.left};
    const struct {
        const char* name;
        bool isUndone;
        ZemOrvRouteExtremityInformation* end; ///< The end given after the route was taken up, if any.
    } cases[] = {{"deleted", false, nullptr}, {"undone", true, nullptr}, {"undone, given an end", true, &otherPort}};
    for (const auto& [name, isUndone, end] : cases) {
        SCOPED_TRACE(name);
        const ZemIOrvRoute_var route = Step([&] { return Connect({Horizontal(40)}); });
        ASSERT_EQ(builder->InitFromRoute(route), S_OK);
        if (end) {
            ASSERT_EQ(builder->SetEndExtremity(end), S_OK);
        }
        if (isUndone)
            Undo();
        else
            Step([&] { ZemHost::Delete({route}); });
        const std::string before = Dump();

        EXPECT_FALSE(builder->CreateRoute());
        EXPECT_EQ(reports.Take(), Reports::List{kFalseCondition});
        EXPECT_EQ(Dump(), before);
        EXPECT_FALSE(builder->CreateRoute()) << "the ends taken from the route are forgotten";
        EXPECT_EQ(reports.Take(), Reports::List{kNullPointer});

        const ZemIOrvRoute_var next = Connect();
        EXPECT_EQ(next->GetConnectedPorts(), (Objects{first.right, second.left}));
        EXPECT_EQ(PointsOf(next), (Points{{10, 0}, {90, 0}})) << "nor does it keep the lines of the route";
        Step([&] { ZemHost::Delete({next}); });
    }
}

// A route taken up that is deleted, or whose making is undone, takes the lines taken from it along: a new route drawn
// from ends given anew, and the path shown for it, follow only the lines given since, as on a builder that took up
// nothing, also when the path was shown before the route went.
TEST_F(RouteBuilder, DrawsANewRouteWithoutTheLinesOfARouteTakenUpThatIsGone)
{
    const Points alongGiven = PointsOf(Step([&] { return Connect({Horizontal(-30)}); }));
    Undo();
    for (const bool isUndone : {false, true}) {
        for (const bool isShownBefore : {false, true}) {
            SCOPED_TRACE(testing::Message() << (isUndone ? "undone" : "deleted") << (isShownBefore ? ", shown" : ""));
            const ZemIOrvRoute_var route = Step([&] { return Connect({Horizontal(40)}); });
            ASSERT_EQ(builder->InitFromRoute(route), S_OK);
            ASSERT_EQ(builder->AddLineConstraint(Horizontal(-30), 0), S_OK);
            if (isShownBefore) {
                SetEnds(firstPort, secondPort);
                EXPECT_NE(Preview(), alongGiven);
            }
            if (isUndone)
                Undo();
            else
                Step([&] { ZemHost::Delete({route}); });
            if (!isShownBefore) SetEnds(firstPort, secondPort);

            EXPECT_EQ(Preview(), alongGiven);
            const ZemIOrvRoute_var next = Step([&] { return builder->CreateRoute(); });
            ASSERT_TRUE(next);
            EXPECT_EQ(PointsOf(next), alongGiven);
            EXPECT_EQ(ConstraintsOf(next).Size(), 1);
            EXPECT_EQ(RoutesOf(*this), Objects{next});
            Step([&] { ZemHost::Delete({next}); });
        }
    }
}

TEST_F(RouteBuilder, RefusesMissingAndNonFiniteEnds)
{
    const std::string before = Dump();
    Points path{{1, 1}};
    EXPECT_TRUE(IsRefused(*this, builder->SetStartExtremity(nullptr)));
    EXPECT_TRUE(IsRefused(*this, builder->InitFromRoute(first.symbol)));
    EXPECT_TRUE(IsRefused(*this, builder->GetRoutePath(path)));
    EXPECT_TRUE(path.IsEmpty());

    ZemOrvFreeExtremityInfo nowhere{{NAN, 0}, kRight};
    SetEnds(nowhere, secondPort);
    EXPECT_FALSE(builder->CreateRoute());
    EXPECT_TRUE(reports.TakeAny());
    EXPECT_EQ(Dump(), before);
}

// A port kept by its extremity information while its symbol is deleted, or while the symbol's creation is undone, is
// no end: no path runs to where it stood, nor to the origin, where its position is read as. Redo brings it back.
TEST_F(RouteBuilder, RefusesAnEndOnAPortWhoseSymbolHasGone)
{
    const TwoPortSymbol third = Step([&] { return TwoPortSymbol{*this, {50, 40}}; });
    ZemOrvPortExtremityInfo gone{third.left};
    const struct {
        const char* name;
        std::function<void()> edit;
        bool isGone;
    } edits[] = {
        {"deleted", [&] { Step([&] { ZemHost::Delete({third.symbol}); }); }, true},
        {"brought back", [&] { Undo(); }, false},
        {"undone", [&] { Undo(); }, true},
        {"redone", [&] { Redo(); }, false},
    };
    for (const auto& [name, edit, isGone] : edits) {
        SCOPED_TRACE(name);
        edit();
        SetEnds(firstPort, gone);
        const std::string before = Dump();
        Points path{{1, 1}};
        if (isGone) {
            EXPECT_TRUE(IsRefused(*this, builder->GetRoutePath(path)));
            EXPECT_TRUE(path.IsEmpty());
            EXPECT_FALSE(builder->CreateRoute());
            EXPECT_EQ(reports.Take(), Reports::List{kFalseCondition});
            EXPECT_EQ(Dump(), before);
        } else {
            EXPECT_EQ(builder->GetRoutePath(path), S_OK);
            EXPECT_TRUE(Near(path.Last(), InView(third.left)));
        }
    }
}

// An end must be on a port of a symbol of the builder's own view. A port of a symbol reference, or of a symbol of
// another view or document, stands in another frame, and the free end of another route has no symbol to leave from:
// the route is refused, with its preview where the port is read in another frame, before anything is made.
TEST_F(RouteBuilder, RefusesAnEndOnAPortThatIsNoPortOfASymbolOfItsView)
{
    const ZemBaseUnknown_var reference = TwoPortReference(*this);
    const ZemIOrvSymbol_var inOtherView = ZemHost::PlaceSymbol(ZemHost::CreateView(document), reference, {50, 40});
    const ZemIContainer_var otherDocument = ZemHost::CreateDocument();
    const ZemBaseUnknown_var otherReference = ZemHost::CreateBoxReference(otherDocument, 20, 10);
    ZemHost::AddPort(otherReference, {-10, 0}, kLeft);
    const ZemIOrvSymbol_var inOtherDocument =
        ZemHost::PlaceSymbol(ZemHost::CreateView(otherDocument), otherReference, {50, 40});
    const ZemIOrvRoute_var freeRoute = AddRoute(*this, {0, -100}, kRight, {80, -150}, kRight);
    const struct {
        const char* name;
        ZemIOrvPort_var port;
        bool hasPlaceInView;
    } cases[] = {
        {"a port of a symbol reference", ZemIOrvSymbol_var(reference)->GetPorts().First(), false},
        {"a port of a symbol of another view", inOtherView->GetPorts().First(), false},
        {"a port of a symbol of another document", inOtherDocument->GetPorts().First(), false},
        {"the free end of a route", freeRoute->GetExtremityA(), true},
    };
    for (const auto& [name, port, hasPlaceInView] : cases) {
        SCOPED_TRACE(name);
        ZemOrvPortExtremityInfo wrong{port};
        for (const bool wrongIsStart : {true, false}) {
            if (wrongIsStart) {
                SetEnds(wrong, secondPort);
            } else {
                SetEnds(firstPort, wrong);
            }
            const std::string before = Dump();
            Points path{{1, 1}};
            if (!hasPlaceInView) {
                EXPECT_TRUE(IsRefused(*this, builder->GetRoutePath(path)));
            }
            EXPECT_FALSE(Step([&] { return builder->CreateRoute(); }));
            EXPECT_TRUE(reports.TakeAny());
            EXPECT_EQ(Dump(), before);
            EXPECT_FALSE(port->IsConnected());
        }
    }
}

TEST_F(RouteBuilder, HasNoUsableEndsLeftAfterTheHostHasBuiltARoute)
{
    Connect();

    EXPECT_FALSE(builder->CreateRoute());
    EXPECT_EQ(reports.Take(), Reports::List{kFalseCondition});
}

// A port whose guide line lies behind it has its route led round its own symbol, as when it is turned by a degree: a
// route that turns back from the port's stub no longer leaves the route unmade and its line missed.
TEST(RouteBuilderBehindAPort, LeadsTheRouteRoundItsSymbolAsWhenTurnedADegree)
{
    const auto build = [](double degrees, double lineHeight) {
        FacingSymbols sheet;
        sheet.first->SetAngle(degrees);
        HRESULT outcome = E_FAIL;
        const ZemIOrvRoute_var route =
            ZemHost::BuildRoute(sheet.view, sheet.first.right, sheet.second.left, {Horizontal(lineHeight)}, &outcome);
        EXPECT_EQ(outcome, S_OK) << degrees;
        if (!route) return Points{};
        EXPECT_EQ(ConstrainedSegmentsOf(route).Size(), 1) << degrees;
        EXPECT_GT(ConstrainedSegmentsOf(route).First(), 0) << degrees;
        return PointsOf(route);
    };
    // Each turned a degree towards the other symbol.
    const struct {
        double degrees, lineHeight, nearby;
    } cases[] = {{-90, 30, -89}, {270, 30, 271}, {90, -30, 89}};
    for (const auto& [degrees, lineHeight, nearby] : cases) {
        const Points path = build(degrees, lineHeight);
        ASSERT_GE(path.Size(), 3) << degrees;
        EXPECT_TRUE(Avoids({path.begin() + 1, path.end()}, {{-5, -10}, {5, 10}})) << degrees;
        const Points turnedADegree = build(nearby, lineHeight);
        EXPECT_TRUE(Near(path, turnedADegree, 0.25)) << degrees;
    }
}

TEST(RouteBuilderInOldView, Refuses)
{
    FacingSymbols sheet{{.version = 1}};

    EXPECT_FALSE(sheet.Connect());
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
    EXPECT_TRUE(RoutesOf(sheet).IsEmpty());
}

// The builder's ends and lines are in view coordinates, and a route keeps its free ends and guide lines divided by the
// view scale: in a scaled view the stored route runs where the preview runs, and a route taken up again shows it there.
TEST(RouteBuilderInScaledView, StoresTheRouteWhereItShowsIt)
{
    for (const double scale : {1.0, 2.0}) {
        for (const bool isStartFree : {false, true}) {
            SCOPED_TRACE(testing::Message() << scale << (isStartFree ? " from a free end" : " between ports"));
            const FacingSymbols sheet{{.scale = scale}};
            const TwoPortSymbol between{sheet, {50, 0}};
            const ZemIOrvRouteBuilder_var builder = sheet.view;
            ZemOrvPortExtremityInfo onPort{sheet.first.right};
            ZemOrvFreeExtremityInfo free{{0, 100}, kRight};
            ZemOrvPortExtremityInfo end{sheet.second.left};
            builder->SetStartExtremity(isStartFree ? static_cast<ZemOrvRouteExtremityInformation*>(&free) : &onPort);
            builder->SetEndExtremity(&end);
            ASSERT_EQ(builder->AddLineConstraint(Horizontal(40), 0), S_OK);
            Points preview;
            ASSERT_EQ(builder->GetRoutePath(preview), S_OK);
            ASSERT_TRUE(std::ranges::count(preview, 40.0, &Point::y) == 2) << preview;

            const ZemIOrvRoute_var route = builder->CreateRoute();
            ASSERT_TRUE(route);
            EXPECT_EQ(PointsOf(route), preview);
            Point origin;
            Vector direction;
            ZemIOrvRouteVectorConstraint_var(ConstraintsOf(route)[1])->GetVector(origin, direction);
            EXPECT_EQ(origin.y, 40 / scale);

            ASSERT_EQ(builder->InitFromRoute(route), S_OK);
            Points again;
            ASSERT_EQ(builder->GetRoutePath(again), S_OK);
            EXPECT_EQ(again, preview);
            EXPECT_EQ(builder->CreateRoute(), route);
            EXPECT_EQ(PointsOf(route), preview) << "stored again";
        }
    }
}

// A free end or a line that a view of scale 0.5 holds, but that a route would keep beyond the largest number.
TEST(RouteBuilderInScaledView, RefusesWhatTheRouteWouldKeepBeyondTheLargestNumber)
{
    constexpr double kFarOut = std::numeric_limits<double>::max();
    for (const bool isLineFarOut : {false, true}) {
        SCOPED_TRACE(isLineFarOut ? "a line" : "a free end");
        FacingSymbols shrunk{{.scale = 0.5}};
        const ZemIOrvRouteBuilder_var builder = shrunk.view;
        ZemOrvFreeExtremityInfo free{{isLineFarOut ? 0 : -kFarOut, 0}, kRight};
        ZemOrvPortExtremityInfo end{shrunk.second.left};
        builder->SetStartExtremity(&free);
        builder->SetEndExtremity(&end);
        if (isLineFarOut) {
            ASSERT_EQ(builder->AddLineConstraint(Horizontal(kFarOut), 0), S_OK);
        }
        EXPECT_FALSE(builder->CreateRoute());
        EXPECT_EQ(shrunk.reports.Take(), Reports::List{kFalseCondition});
        EXPECT_TRUE(RoutesOf(shrunk).IsEmpty());
    }
}

// Another view of the document would rebuild the route among its own symbols and at its own scale, which put the
// route off its line; it is refused, and leaves the route to the builder of its own view.
TEST(RouteBuilderInScaledView, RefusesARouteOfAnotherView)
{
    FacingSymbols sheet{{.scale = 2}};
    const ZemIOrvRoute_var route = sheet.Connect({Horizontal(40)});
    const Points path = PointsOf(route);
    const ZemIOrvRouteBuilder_var elsewhere = ZemHost::CreateView(sheet.document);
    const std::string before = sheet.Dump();

    EXPECT_TRUE(IsRefused(sheet, elsewhere->InitFromRoute(route)));
    EXPECT_FALSE(elsewhere->CreateRoute());
    sheet.reports.Take();
    EXPECT_EQ(sheet.Dump(), before);

    const ZemIOrvRouteBuilder_var builder = sheet.view;
    ASSERT_EQ(builder->InitFromRoute(route), S_OK);
    EXPECT_EQ(builder->CreateRoute(), route);
    EXPECT_EQ(PointsOf(route), path);
}

TEST(RoutingProperties, AreFixedAndTheSameOnAViewAndItsRoot)
{
    const FacingSymbols sheet;
    for (const ZemIOrvViewRoutingProperties_var properties : {sheet.view, sheet.root}) {
        EXPECT_EQ(properties->SetBoxClearance(5), E_NOTIMPL);
        std::array<double, 5> values{-1, -1, -1, -1, -1};
        properties->GetRouteWidth(values[0]);
        properties->GetStartClearance(values[1]);
        properties->GetEndClearance(values[2]);
        properties->GetBoxClearance(values[3]);
        properties->GetRoutingProperty5(values[4]);
        EXPECT_EQ(values, (std::array<double, 5>{1, 2, 2, 1, 0}));
    }
    const ZemIOrvRouteContextElement_var symbol = sheet.first.symbol;
    EXPECT_TRUE(symbol->ShouldBeAvoided());
}

TEST(RoutingProperties, AreNotAnsweredByAViewWithoutRoot)
{
    Sheet sheet;
    const ZemIOrvViewRoutingProperties_var properties = sheet.NewFeature("WYLMemORVView");
    double clearance = -1;
    EXPECT_EQ(properties->GetEndClearance(clearance), E_UNEXPECTED);
    EXPECT_EQ(clearance, -1);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kNullHandle, kFalseCondition}));
}

} // namespace
