// Views of both data versions side by side, and views upgraded while in use: each edit must give what it gives in a
// view that has always been of its present version, alone in its document.

#include "Fixture.h"
#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvRouteBuilder.h"
#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemIRekViewPositioning.h"
#include "ZemOrvCloningServices.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvPortExtremityInfo.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"

#include <functional>
#include <span>
#include <sstream>

namespace {

using Toolbox = ZemOrvRoutingToolbox;
using Services = ZemOrvRoutingServices;

constexpr int kOld = ZemIOrvVersion::kHandEditedRoutes;
constexpr int kCurrent = ZemIOrvVersion::kAutomaticRoutes;

/// Moves a sheet to a new view of the document of `host`, of that version. The reports of both go to the sheet made
/// last.
void JoinDocumentOf(const Sheet& host, Sheet& sheet, int version)
{
    sheet.document = host.document;
    sheet.view = ZemHost::CreateView(host.document);
    sheet.root = ZemHost::RootOf(sheet.view);
    ZemIOrvVersion_var(sheet.root)->SetVersion(version);
}

HRESULT Upgrade(const Sheet& sheet, bool withConstraints)
{
    return withConstraints ? Toolbox::UpgradeToAutomaticRoutesWithConstraints(sheet.root)
                           : Toolbox::UpgradeToFullAutomaticRoutes(sheet.root);
}

void EvaluateGaps(const Sheet& sheet)
{
    Services::EvaluateGaps(sheet.root, true, true, true);
}

/// Three symbols, with a free route and an automatic one between them and an automatic route with free ends, as an old
/// view holds them: their points are given by hand, and the automatic ones have no constraints.
struct Plant {
    explicit Plant(int version, double scale = 1, const Sheet* host = nullptr)
        : sheet{{.version = version}}, scale{scale}
    {
        if (host) JoinDocumentOf(*host, sheet, version);
        if (scale != 1) ZemIRekViewPositioning_var(sheet.view)->SetScale(scale);
        a = {sheet, {0, 0}};
        b = {sheet, {100, 60}};
        c = {sheet, {0, 120}};
    }

    void AddRoutes()
    {
        ab = AddRoute(sheet, a.right, b.left);
        DescriptionOf(ab)->SetVisuMode(OrvVisuMode::Free);
        DescriptionOf(ab)->SetFreePoints({50, 0, 50, 60});
        cb = AddRoute(sheet, c.right, b.right);
        DescriptionOf(cb)->SetVisuMode(OrvVisuMode::Automatic);
        DescriptionOf(cb)->SetFreePoints({40, 120, 40, 30, 130, 30, 130, 60});
        loose = DrawRoute(sheet, {{-40, 200}, {30, 200}, {30, 240}, {150, 240}}, OrvVisuMode::Automatic);
        EvaluateGaps(sheet);
    }

    /// Routes that store what those of `upgraded` store.
    void AddRoutesAs(const Plant& upgraded)
    {
        ab = AddRoute(sheet, a.right, b.left);
        cb = AddRoute(sheet, c.right, b.right);
        Points points = PointsOf(upgraded.loose);
        for (Point& point : points) point = point / upgraded.scale;
        loose = DrawRoute(sheet, points);
        for (const auto& [route, original] : {std::pair{ab, upgraded.ab}, {cb, upgraded.cb}, {loose, upgraded.loose}})
            CopyDescription(original, route);
        EvaluateGaps(sheet);
    }

    static void CopyDescription(const ZemIOrvRouteDescriptionAccess_var& original,
                                const ZemIOrvRouteDescriptionAccess_var& copy)
    {
        copy->SetVisuMode(original->GetVisuMode());
        Points points;
        original->GetFreePoints(points);
        ZemRawColldouble coordinates;
        for (const Point& point : points) coordinates.AppendAll({point.x, point.y});
        if (!coordinates.IsEmpty()) copy->SetFreePoints(coordinates);
        for (const ZemIOrvRouteVectorConstraint_var constraint : ConstraintsOf(original)) {
            Point origin;
            Vector direction;
            int segment = 0;
            constraint->GetVector(origin, direction);
            constraint->GetAssociatedSegment(segment);
            ZemIOrvRouteConstraintFactory_var(copy)
                ->CreateVectorConstraint(origin, direction, 0)
                ->SetAssociatedSegment(segment);
        }
        copy->ApplyModification();
    }

    Sheet sheet;
    double scale;
    TwoPortSymbol a{sheet, {}}, b{sheet, {}}, c{sheet, {}};
    ZemIOrvRoute_var ab, cb, loose;
};

/// Each route of the view: its mode, points, constrained segments and gaps.
std::string Describe(const Sheet& sheet)
{
    std::ostringstream out;
    out.precision(17);
    for (const ZemBaseUnknown_var& route : RoutesOf(sheet)) {
        out << static_cast<int>(DescriptionOf(route)->GetVisuMode()) << ' ' << PointsOf(route) << " on";
        for (const int segment : ConstrainedSegmentsOf(route)) out << ' ' << segment;
        const ZemIOrvRouteIntersections_var gaps = route;
        for (int index = 1; index <= gaps->GetNumberOfGaps(); ++index) {
            const OrvGapIntersection gap = gaps->GetGap(index);
            out << ", gap at " << Point{gap.x, gap.y} << " of " << gap.size << " on " << gap.segment;
        }
        out << '\n';
    }
    return out.str();
}

struct Edit {
    const char* name;
    std::function<void(Plant&)> apply;
};

const Edit kEditsOfBoth[] = {
    {"move a symbol",
     [](Plant& p) {
         p.a->SetPosition({0, 30});
     }},
    {"turn a symbol", [](Plant& p) { p.b->SetAngle(90); }},
    {"move a free end", [](Plant& p) { AccessOf(p.loose)->SetExtremityAPosition(-40, 260); }},
    {"remove free points", [](Plant& p) { ZemIOrvRouteDescription_var(p.cb)->RemoveAllFreePoints(); }},
    {"add a constraint",
     [](Plant& p) {
         ConstraintManagerOf(p.ab)->AddConstraint({70, 0}, kUp, 0);
     }},
    {"build a route", [](Plant& p) { BuildRoute(p.sheet, p.a.left, p.c.left, {Vertical(-30)}); }},
    {"compute a route", [](Plant& p) { ZemIOrvRouteDescription_var(p.cb)->ComputeRoute(); }},
    {"stack", [](Plant& p) { Services::BuildStacking(MainPointOf(p.b.left)); }},
    {"turn a port", [](Plant& p) { p.a.right->SetOrientationInView(kDown); }},
    {"zoom the view", [](Plant& p) { ZemIRekViewPositioning_var(p.sheet.view)->SetScale(2); }},
    {"group and turn",
     [](Plant& p) {
         const ZemIOrvGroup_var group = ZemIOrvGroupManager_var(p.sheet.view)->CreateGroup({p.a.symbol, p.c.symbol});
         group->SetAngle(90);
     }},
};

const Edit kEditsOfTheCurrentVersion[] = {
    {"flip a symbol", [](Plant& p) { p.c->Flip(); }},
    {"scale a symbol", [](Plant& p) { p.c->SetScale(2); }},
    {"move a port",
     [](Plant& p) {
         p.b.left->SetPosition({-10, 4});
     }},
    {"move a constrained segment",
     [](Plant& p) {
         const Objects constraints = ConstraintsOf(p.cb);
         if (!constraints.IsEmpty()) ConstraintManagerOf(p.cb)->MoveConstrainedSegment(constraints.First(), {60, 0});
     }},
    {"set a check point", [](Plant& p) { ZemIOrvRouteDescription_var(p.ab)->SetCheckPoint(2, 70, 30); }},
    {"break",
     [](Plant& p) {
         ZemIOrvRoute_var part;
         Services::BreakRoute(p.ab, PointsOf(p.ab)[2], part);
     }},
    {"break and merge",
     [](Plant& p) {
         ZemIOrvRoute_var part;
         Services::BreakRoute(p.cb, PointsOf(p.cb)[3], part);
         Services::MergeRoutes(part->GetExtremityA(), p.cb->GetExtremityB());
     }},
    {"rebuild from a route",
     [](Plant& p) {
         const ZemIOrvRouteBuilder_var builder = p.sheet.view;
         builder->InitFromRoute(p.loose);
         builder->AddLineConstraint(Horizontal(220), 0);
         builder->CreateRoute();
     }},
    {"place on a route",
     [](Plant& p) {
         ZemIOrvSymbolOnRouteFactory_var(p.cb)->CreateSymbolOnRoute(5, 0, OrvPositionMode::MiddleSegment,
                                                                    OrvSegmentAnchor::Start, 0);
     }},
    {"change a mode", [](Plant& p) { DescriptionOf(p.ab)->SetVisuMode(OrvVisuMode::WayPoints); }},
    {"move the view",
     [](Plant& p) {
         ZemIRekViewPositioning_var(p.sheet.view)->SetPosition({20, 10});
     }},
    {"delete a symbol", [](Plant& p) { ZemHost::Delete({p.c.symbol}); }},
    {"delete a route", [](Plant& p) { ZemHost::Delete({p.ab}); }},
    {"copy a route", [](Plant& p) { ZemOrvCloningServices::CloneRoute(p.cb, p.sheet.view); }},
    {"paste a symbol",
     [](Plant& p) {
         ZemHost::Clipboard clipboard;
         clipboard.Copy({p.a.symbol});
         clipboard.Paste(p.sheet.view);
     }},
    {"group and ungroup",
     [](Plant& p) {
         const ZemIOrvGroupManager_var groups = p.sheet.view;
         const ZemIOrvGroup_var group = groups->CreateGroup({p.b.symbol});
         group->SetPosition({20, 10});
         groups->Ungroup(group);
     }},
    {"evaluate gaps", [](Plant& p) { EvaluateGaps(p.sheet); }},
};

const Edit kEditsOfTheOldVersion[] = {
    {"upgrade", [](Plant& p) { Upgrade(p.sheet, true); }},
};

/// Applies an edit to both plants, each in an undo step, and expects the same routes, reports and gaps of both, also
/// after undo and redo. `last` is the sheet made last, which takes the reports of both.
void ExpectAlike(const Edit& edit, Plant& plant, Plant& twin, Sheet& last)
{
    ASSERT_EQ(Describe(plant.sheet), Describe(twin.sheet));
    last.reports.Take();
    plant.sheet.Step([&] { edit.apply(plant); });
    const Reports::List reports = last.reports.Take();
    twin.sheet.Step([&] { edit.apply(twin); });
    EXPECT_EQ(reports, last.reports.Take());
    EXPECT_EQ(Describe(plant.sheet), Describe(twin.sheet));
    for (const Plant* each : {&plant, &twin}) EvaluateGaps(each->sheet);
    EXPECT_EQ(Describe(plant.sheet), Describe(twin.sheet));
    for (const Plant* each : {&plant, &twin}) each->sheet.Undo();
    EXPECT_EQ(Describe(plant.sheet), Describe(twin.sheet));
    for (const Plant* each : {&plant, &twin}) each->sheet.Redo();
    EXPECT_EQ(Describe(plant.sheet), Describe(twin.sheet));
    last.reports.Take();
}

std::vector<const Edit*> EditsOfVersion(int version)
{
    std::vector<const Edit*> edits;
    for (const Edit& edit : kEditsOfBoth) edits.push_back(&edit);
    for (const Edit& edit : version == kOld ? std::span<const Edit>{kEditsOfTheOldVersion}
                                            : std::span<const Edit>{kEditsOfTheCurrentVersion})
        edits.push_back(&edit);
    return edits;
}

// Also when the upgrade was undone and redone: redo restores the data of the step and replays its mementos.
TEST(UpgradedView, EditsAsAViewMadeAtTheCurrentVersion)
{
    for (const auto& [scale, isRedone] : {std::pair{1.0, false}, {1.0, true}, {2.0, false}, {2.0, true}}) {
        for (const bool withConstraints : {true, false}) {
            for (const Edit* edit : EditsOfVersion(kCurrent)) {
                SCOPED_TRACE(testing::Message() << edit->name << (withConstraints ? ", with constraints" : ", in full")
                                                << " at scale " << scale << (isRedone ? ", undone and redone" : ""));
                Plant upgraded{kOld, scale};
                upgraded.AddRoutes();
                ASSERT_EQ(upgraded.sheet.Step([&] { return Upgrade(upgraded.sheet, withConstraints); }), S_OK);
                if (isRedone) {
                    EvaluateGaps(upgraded.sheet);
                    ASSERT_TRUE(upgraded.sheet.Undo());
                    EvaluateGaps(upgraded.sheet);
                    ASSERT_TRUE(upgraded.sheet.Redo());
                }
                // A refused edit records no step, after which the twin would have nothing to undo.
                upgraded.sheet.document->GetHistory().Clear();
                EvaluateGaps(upgraded.sheet);
                Plant made{kCurrent, scale};
                made.AddRoutesAs(upgraded);
                ExpectAlike(*edit, upgraded, made, made.sheet);
            }
        }
    }
}

TEST(UpgradedView, UndoneEditsAsAViewNeverUpgraded)
{
    for (const bool withConstraints : {true, false}) {
        for (const Edit* edit : EditsOfVersion(kOld)) {
            SCOPED_TRACE(testing::Message() << edit->name << (withConstraints ? ", with constraints" : ", in full"));
            Plant undone{kOld};
            undone.AddRoutes();
            const std::string before = undone.sheet.Dump();
            undone.sheet.Step([&] { return Upgrade(undone.sheet, withConstraints); });
            ASSERT_TRUE(undone.sheet.Undo());
            EXPECT_EQ(undone.sheet.Dump(), before);
            // A refused edit records no step, after which the twin would have nothing to redo.
            undone.sheet.document->GetHistory().Clear();
            Plant old{kOld};
            old.AddRoutes();
            ExpectAlike(*edit, undone, old, old.sheet);
        }
    }
}

TEST(ViewsOfTwoVersions, EditEachAsADocumentOfOneView)
{
    for (const int version : {kOld, kCurrent}) {
        for (const bool isOtherEdited : {false, true}) {
            for (const Edit* edit : EditsOfVersion(version)) {
                SCOPED_TRACE(testing::Message() << edit->name << " in a view of version " << version
                                                << (isOtherEdited ? " beside one just edited" : ""));
                Plant alone{version};
                alone.AddRoutes();
                Plant other{version == kOld ? kCurrent : kOld};
                other.AddRoutes();
                Plant guest{version, 1, &other.sheet};
                guest.AddRoutes();
                if (isOtherEdited) version == kOld ? ZemHost::Delete({other.c.symbol}) : Upgrade(other.sheet, true);
                const std::string otherRoutes = Describe(other.sheet);

                ExpectAlike(*edit, alone, guest, guest.sheet);
                EXPECT_EQ(Describe(other.sheet), otherRoutes);
            }
        }
    }
}

// The operator has loaded what the upgrade then changed.
TEST(UpgradedView, MidwayRefusesAMoveThatWasLoadedBefore)
{
    for (const bool withConstraints : {true, false}) {
        Plant plant{kOld};
        plant.AddRoutes();
        ZemOrvMoveOperator mover;
        ASSERT_EQ(mover.SetMoveTransformation(ZemMathTransformation2D{Vector{0, 20}}), S_OK);
        ASSERT_EQ(mover.SetElementsToMove({plant.a.symbol}), S_OK);
        ASSERT_EQ(Upgrade(plant.sheet, withConstraints), S_OK);
        const std::string before = plant.sheet.Dump();

        EXPECT_TRUE(IsRefused(plant.sheet, mover.Move()));
        EXPECT_EQ(plant.sheet.Dump(), before);
    }
}

// An old view takes no route from its builder; once upgraded it takes the route that the builder had shown, stored as
// one built afresh there.
TEST(UpgradedView, MidwayLetsTheRouteBuilderStoreItsRouteAsAFreshOne)
{
    for (const bool withConstraints : {true, false}) {
        Plant plant{kOld};
        plant.AddRoutes();
        Plant twin{kOld};
        twin.AddRoutes();
        const ZemIOrvRouteBuilder_var builder = plant.sheet.view;
        ZemOrvPortExtremityInfo start{plant.a.left};
        ZemOrvPortExtremityInfo end{plant.c.left};
        builder->SetStartExtremity(&start);
        builder->SetEndExtremity(&end);
        builder->AddLineConstraint(Vertical(-30), 0);
        Points shown;
        ASSERT_EQ(builder->GetRoutePath(shown), S_OK);
        EXPECT_FALSE(builder->CreateRoute());
        EXPECT_TRUE(twin.sheet.reports.TakeAny());

        ASSERT_EQ(Upgrade(plant.sheet, withConstraints), S_OK);
        ASSERT_EQ(Upgrade(twin.sheet, withConstraints), S_OK);
        const ZemIOrvRoute_var route = builder->CreateRoute();
        const ZemIOrvRoute_var fresh = BuildRoute(twin.sheet, twin.a.left, twin.c.left, {Vertical(-30)});
        ASSERT_TRUE(route && fresh);
        EXPECT_EQ(PointsOf(route), shown);
        EXPECT_EQ(Describe(plant.sheet), Describe(twin.sheet));
    }
}

/// Evaluates the gaps of a view, and expects those of a first evaluation.
void ExpectGapsAsAfresh(const Sheet& sheet)
{
    EvaluateGaps(sheet);
    const std::string evaluated = Describe(sheet);
    const Objects routes = RoutesOf(sheet);
    Objects symbols;
    ZemIOrvSymbolSet_var(sheet.root)->GetSymbols(symbols, true);
    for (const ZemIOrvRouteIntersections_var route : routes) route->RemoveAllGaps();
    Toolbox::ComputeRoutesIntersections(routes, symbols, {}, true, true, true, sheet.root);
    EXPECT_EQ(evaluated, Describe(sheet));
}

// The record of each view's last evaluation of gaps follows what the upgrade of one of them, its undo and its redo
// change, and so do those of the other view.
TEST(ViewsOfTwoVersions, HaveTheGapsOfAFirstEvaluationAfterTheUpgradeOfOne)
{
    for (const bool withConstraints : {true, false}) {
        SCOPED_TRACE(withConstraints ? "with constraints" : "in full");
        Plant old{kOld};
        old.AddRoutes();
        Plant fresh{kCurrent, 1, &old.sheet};
        fresh.AddRoutes();
        const std::function<void()> edits[] = {
            [&] { fresh.sheet.Step([&] { return Upgrade(old.sheet, withConstraints); }); },
            [&] { fresh.sheet.Step([&] {
                      fresh.b->SetPosition({100, 90});
                  }); },
            [&] { fresh.sheet.Undo(); },
            [&] { fresh.sheet.Undo(); },
            [&] { fresh.sheet.Redo(); },
            [&] { fresh.sheet.Step([&] {
                      old.b->SetPosition({100, 90});
                  }); },
        };
        for (const auto& edit : edits) {
            edit();
            for (const Plant* plant : {&old, &fresh}) ExpectGapsAsAfresh(plant->sheet);
        }
        fresh.sheet.reports.Take();
    }
}

// A copy into a view of the other version is as a route or symbols made there: a route of an old view with its
// constraints, or one shaped by hand taken into a new view, and symbols pasted from either.
TEST(ViewsOfTwoVersions, TakeCopiesFromEachOtherAsMadeThere)
{
    const std::pair<const char*, std::function<void(const Sheet&, const ZemIOrvRoute_var&)>> edits[] = {
        {"move an end", [](const Sheet&, const ZemIOrvRoute_var& route) { route->SetExtremityBPosition(90, 80); }},
        {"compute",
         [](const Sheet&, const ZemIOrvRoute_var& route) { ZemIOrvRouteDescription_var(route)->ComputeRoute(); }},
        {"constrain",
         [](const Sheet&, const ZemIOrvRoute_var& route) {
             ConstraintManagerOf(route)->AddConstraint({50, 40}, kUp, 0);
         }},
        {"remove free points",
         [](const Sheet&, const ZemIOrvRoute_var& route) {
             ZemIOrvRouteDescription_var(route)->RemoveAllFreePoints();
         }},
        {"build a route between the symbols",
         [](const Sheet& sheet, const ZemIOrvRoute_var&) {
             Objects symbols;
             ZemIOrvSymbolSet_var(sheet.root)->GetSymbols(symbols, true);
             BuildRoute(sheet, ZemHost::PortsOf(symbols[1]).Last(), ZemHost::PortsOf(symbols[2]).First(),
                        {Vertical(40)});
             ZemIOrvSymbol_var(symbols[1])->SetPosition({0, 20});
         }},
    };
    for (const int version : {kOld, kCurrent}) {
        for (const auto& [name, edit] : edits) {
            SCOPED_TRACE(testing::Message() << name << " in a copy from a view of version " << version);
            const std::function<void(const Sheet&, const ZemIOrvRoute_var&)>& apply = edit;
            const int otherVersion = version == kOld ? kCurrent : kOld;
            Sheet source{{.version = version}};
            Sheet made{{.version = otherVersion}};
            Sheet target;
            JoinDocumentOf(source, target, otherVersion);
            const auto addSymbols = [](const Sheet& sheet) {
                return Objects{TwoPortSymbol{sheet, {0, 0}}.symbol, TwoPortSymbol{sheet, {100, 60}}.symbol};
            };
            const auto addRoute = [](const Sheet& sheet) {
                const ZemIOrvRoute_var route = DrawRoute(sheet, {{10, 0}, {30, 0}, {30, 60}, {90, 60}});
                DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
                ZemIOrvRouteConstraintFactory_var(route)
                    ->CreateVectorConstraint({30, 30}, kUp, 0)
                    ->SetAssociatedSegment(2);
                DescriptionOf(route)->ApplyModification();
                return route;
            };
            ZemHost::Clipboard clipboard;
            ASSERT_TRUE(clipboard.Copy(addSymbols(source)));
            ASSERT_EQ(clipboard.Paste(target.view).Size(), 2);
            addSymbols(made);
            const ZemIOrvRoute_var copy = ZemOrvCloningServices::CloneRoute(addRoute(source), target.view);
            const ZemIOrvRoute_var drawn = addRoute(made);
            ASSERT_EQ(Describe(target), Describe(made));

            target.Step([&] { apply(target, copy); });
            const Reports::List reports = target.reports.Take();
            made.Step([&] { apply(made, drawn); });
            EXPECT_EQ(reports, target.reports.Take());
            EXPECT_EQ(Describe(target), Describe(made));
        }
    }
}

/// A document with a view of the older kind and one of the current version, and in the old view an automatic route
/// shaped by hand from one of its symbols to a symbol of the new view.
struct TwoViews {
    TwoViews()
    {
        JoinDocumentOf(old, fresh, kCurrent);
        far = TwoPortSymbol{fresh, {0, -80}};
        route = AddRoute(old, near.left, far.right);
        DescriptionOf(route)->SetVisuMode(OrvVisuMode::Automatic);
        DescriptionOf(route)->SetFreePoints({45, -40, 45, -80});
        DescriptionOf(route)->ApplyModification();
    }

    Sheet old{{.version = kOld}};
    Sheet fresh; ///< Takes the reports of both.
    TwoPortSymbol near{old, {100, -40}};
    TwoPortSymbol far{fresh, {}};
    ZemIOrvRoute_var route;
};

std::vector<double> FreePointsOf(const ZemBaseUnknown_var& route)
{
    std::vector<double> coordinates;
    Points points;
    DescriptionOf(route)->GetFreePoints(points);
    for (const Point& point : points) coordinates.insert(coordinates.end(), {point.x, point.y});
    return coordinates;
}

// Only a view of the current version rebuilds its automatic routes under their constraints: one that an old view holds
// keeps the points given it by hand when a symbol of the new view that it leads to moves or turns, and follows its end
// there, as routes of the old view follow ends that move without the old view's move.
TEST(ViewsOfTwoVersions, ARouteOfTheOldViewKeepsItsPointsWhereASymbolOfTheNewOneMoves)
{
    const std::pair<const char*, std::function<void(TwoViews&)>> edits[] = {
        {"move its symbol",
         [](TwoViews& views) {
             views.far->SetPosition({0, -100});
         }},
        {"turn its symbol", [](TwoViews& views) { views.far->SetAngle(90); }},
        {"move its port",
         [](TwoViews& views) {
             views.far.right->SetPosition({10, 4});
         }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        const std::function<void(TwoViews&)>& apply = edit;
        TwoViews views;
        const Points before = PointsOf(views.route);
        ASSERT_EQ(before, (Points{{90, -40}, {45, -40}, {45, -80}, {10, -80}}));

        views.fresh.Step([&] { apply(views); });

        EXPECT_EQ(FreePointsOf(views.route), (std::vector<double>{45, -40, 45, -80}));
        EXPECT_EQ(PointsOf(views.route).First(), InView(views.near.left));
        EXPECT_TRUE(Near(PointsOf(views.route).Last(), InView(views.far.right)));
        EXPECT_TRUE(views.fresh.reports.Take().empty());
        ASSERT_TRUE(views.fresh.Undo());
        EXPECT_EQ(PointsOf(views.route), before);
    }
}

// At a stack of the new view, the route of the old view has the corner next to its end brought in line with its slot,
// as at a stack of its own view, while the route of the new view is rebuilt.
TEST(ViewsOfTwoVersions, ARouteOfTheOldViewIsLedToItsSlotAtAStackOfTheNewOne)
{
    TwoViews views;
    const TwoPortSymbol other{views.fresh, {100, 0}};
    const ZemIOrvRoute_var rebuilt = BuildRoute(views.fresh, views.far.right, other.left);
    const ZemIOrvStackingManager_var stacking = MainPointOf(views.far.right);
    stacking->SetStack(1);
    stacking->SetStackingDistance(8);

    const Points before = PointsOf(views.route);

    EXPECT_EQ(views.fresh.Step([&] { return Services::BuildStacking(stacking); }), S_OK);

    EXPECT_EQ(PointsOf(views.route), (Points{{90, -40}, {45, -40}, {45, -85}, {18, -85}}));
    EXPECT_EQ(PointsOf(rebuilt).First(), (Point{18, -80}));
    EXPECT_TRUE(IsAxisParallel(PointsOf(rebuilt)));
    EXPECT_TRUE(views.fresh.reports.Take().empty());
    ASSERT_TRUE(views.fresh.Undo());
    EXPECT_EQ(PointsOf(views.route), before);
}

// A straight route of the old view has no corner to bring in line with its slot: at a stack of the new view it is
// routed afresh to the slot, as at a stack of its own view, rather than left to run there at a slant.
TEST(ViewsOfTwoVersions, AStraightRouteOfTheOldViewIsRoutedAfreshToItsSlotAtAStackOfTheNewOne)
{
    TwoViews views;
    const TwoPortSymbol level{views.old, {100, -80}};
    const ZemIOrvRoute_var straight = AddRoute(views.old, level.left, views.far.right);
    DescriptionOf(straight)->SetVisuMode(OrvVisuMode::Automatic);
    DescriptionOf(straight)->ApplyModification();
    const ZemIOrvStackingManager_var stacking = MainPointOf(views.far.right);
    stacking->SetStack(1);
    stacking->SetStackingDistance(8);
    const Points before = PointsOf(straight);
    ASSERT_EQ(before, (Points{{90, -80}, {10, -80}}));

    EXPECT_EQ(views.fresh.Step([&] { return Services::BuildStacking(stacking); }), S_OK);

    const Points path = PointsOf(straight);
    EXPECT_EQ(path.First(), (Point{90, -80}));
    EXPECT_EQ(path.Last(), (Point{18, -85}));
    EXPECT_TRUE(IsAxisParallel(path));
    EXPECT_EQ(PointsOf(views.route), (Points{{90, -40}, {45, -40}, {45, -80}, {18, -80}}));
    EXPECT_TRUE(views.fresh.reports.Take().empty());
    ASSERT_TRUE(views.fresh.Undo());
    EXPECT_EQ(PointsOf(straight), before);
}

// A merge rebuilds the route that it keeps from both and deletes the other, which a view of the older kind does not
// take of its routes, whichever end is named first.
TEST(ViewsOfTwoVersions, RefuseToMergeARouteOfTheOldView)
{
    for (const bool isNewFirst : {true, false}) {
        SCOPED_TRACE(isNewFirst ? "the new view's first" : "the old view's first");
        Sheet old{{.version = kOld}};
        Sheet fresh;
        JoinDocumentOf(old, fresh, kCurrent);
        const ZemIOrvRoute_var ofNew = DrawRoute(fresh, {{0, 0}, {40, 0}}, OrvVisuMode::Automatic);
        const ZemIOrvRoute_var ofOld = DrawRoute(old, {{100, 0}, {60, 0}}, OrvVisuMode::Automatic);
        const std::string before = fresh.Dump();

        const HRESULT merged = isNewFirst ? Services::MergeRoutes(ofNew->GetExtremityB(), ofOld->GetExtremityB())
                                          : Services::MergeRoutes(ofOld->GetExtremityB(), ofNew->GetExtremityB());

        EXPECT_TRUE(IsRefused(fresh, merged, E_INVALIDARG));
        EXPECT_EQ(fresh.Dump(), before);
    }
}

} // namespace
