// Objects deleted, or whose making is undone, and others of the same kind made at once in their places, over and over,
// in views of scale 1 and 2: the new ones may take the memory, the place in the view's lists and among the routers'
// obstacles and routes to avoid of the old ones, and yet the path that the route builder shows, the routes and their
// gaps, what the view keeps for its routers and the drawing kept meanwhile are those of the same sheet made afresh, as
// are the route built next and a move after it.

#include "ZemHostDelete.h"
#include "ZemHostDrawing.h"
#include "ZemHostShapes.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteBuilder.h"
#include "ZemIOrvRouteIntersectionsAccess.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvPortExtremityInfo.h"
#include "ZemOrvRouteModelBuilderFacade.h"
#include "ZemOrvRoutingServices.h"
#include "support/Ports.h"
#include "support/Routes.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

using Reals = ZemRawColldouble;
using Integers = ZemRawCollint;

/// Replacements of each case in turn, each followed by a look at the sheet.
constexpr int kRounds = 10;

/// What a case replaces.
enum class Kind { Symbol, Route, Port, Group, Note, SymbolOnRoute };

/// The symbol, route, group, note and symbol on a route that the cases replace are the last of their kinds, so that
/// the sheet made afresh lists them where the replacements come. Each but the group comes in two shapes, which the
/// replacements take in turn, so that a new one taken for the old one shows; a group of other members would list its
/// view's symbols in another order than a sheet made afresh.
struct Yard : Sheet {
    /// The objects of `replaced` kind come in `shape`, the others in their first shape.
    Yard(double scale, Kind replaced, int shape)
        : Sheet{{.scale = scale}}, scale{scale}, replaced{replaced}, shape{shape}
    {
        Look();
    }

    const double scale;
    const Kind replaced;
    int shape;

    ZemBaseUnknown_var reference = TwoPortReference(*this);
    TwoPortSymbol a{*this, {0, 0}, reference};
    TwoPortSymbol b{*this, {140, 0}, reference};
    TwoPortSymbol d{*this, {140, 70}, reference};
    TwoPortSymbol c = MakeSymbol();
    ZemIOrvPort_var top = MakePort();
    ZemIOrvGroupManager_var groups = view;
    ZemBaseUnknown_var group = MakeGroup();
    ZemIOrvRoute_var crossing = DrawRoute(*this, {{50, -40}, {50, 90}}, OrvVisuMode::Automatic);
    /// Rebuilt among the others, it runs along the replaced route in its second shape, but for the routes to avoid.
    ZemIOrvRoute_var probe = DrawRoute(*this, {{20, -20}, {60, -20}}, OrvVisuMode::Automatic);
    ZemIOrvRoute_var ab = MakeRoute();
    ZemBaseUnknown_var note = MakeNote();
    ZemIOrvSymbolOnRoute_var onRoute = MakeSymbolOnRoute();
    ZemHost::Drawing screen{view};

    int ShapeOf(Kind kind) const { return kind == replaced ? shape : 0; }

    TwoPortSymbol MakeSymbol() const
    {
        return {*this, ShapeOf(Kind::Symbol) == 0 ? Point{70, 50} : Point{80, 35}, reference};
    }

    ZemIOrvPort_var MakePort() const
    {
        return ZemHost::AddPort(a.symbol, {ShapeOf(Kind::Port) == 0 ? 0.0 : -5.0, 5}, kUp);
    }

    ZemBaseUnknown_var MakeGroup() const { return groups->CreateGroup({d.symbol}); }

    ZemIOrvRoute_var MakeRoute() const
    {
        return BuildRoute(*this, a.right, b.left,
                          ShapeOf(Kind::Route) == 0 ? ZemList<ZemMathLine2D>{}
                                                    : ZemList{ZemMathLine2D{{0, -20 * scale}, kRight}});
    }

    ZemBaseUnknown_var MakeNote() const
    {
        const ZemBaseUnknown_var label =
            ZemHost::CreateText(document, "Pump", ShapeOf(Kind::Note) == 0 ? Point{50, 70} : Point{50, 20}, 3);
        EXPECT_EQ(ZemHost::AddText(root, label), S_OK);
        return label;
    }

    ZemIOrvSymbolOnRoute_var MakeSymbolOnRoute() const
    {
        return ZemIOrvSymbolOnRouteFactory_var(crossing)->CreateSymbolOnRouteFromSymbol(
            reference, ShapeOf(Kind::SymbolOnRoute) == 0 ? 2 : 8, 0, OrvPositionMode::FirstSegment,
            OrvSegmentAnchor::Free, 0);
    }

    /// What the host does after each edit.
    void Look()
    {
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(root, true, true, true), S_OK);
        screen.GetRep();
    }

    void Delete(const ZemBaseUnknown_var& object) { ASSERT_EQ(ZemHost::Delete({object}), S_OK); }

    void ReplaceSymbol()
    {
        Delete(c.symbol);
        c = MakeSymbol();
    }

    /// Deletes `held` and makes another in its place with `make`.
    template <class Held>
    void Replace(Held& held, Held (Yard::*make)() const)
    {
        Delete(held);
        held = (this->*make)();
    }

    /// Deletes what `held` names and makes another with `make`, each in a step of its own; undoes both, which brings
    /// the deleted one back, and redoes both, which brings the new one back.
    template <class Held>
    void BringBackAfterAnother(Held& held, Held (Yard::*make)() const, auto objectOf)
    {
        const Held old = held;
        Step([&] { Delete(objectOf(held)); });
        Step([&] { held = (this->*make)(); });
        const Held made = held;
        Look();
        Undo();
        Undo();
        held = old;
        Look();
        Redo();
        Redo();
        held = made;
    }
};

std::string Svg(ZemHost::Drawing& drawing)
{
    const std::filesystem::path file = testing::TempDir() + "vandrel-replaced-" + std::to_string(getpid());
    EXPECT_EQ(drawing.WriteSvg(file), S_OK);
    const std::string text = (std::stringstream{} << std::ifstream{file}.rdbuf()).str();
    std::filesystem::remove(file);
    // Each picture numbers its surface.
    return std::regex_replace(text, std::regex{"surface[0-9]+"}, "surface");
}

void Write(std::ostream& out, const Points& points)
{
    for (const Point& point : points) out << point.GetX() << ',' << point.GetY() << ' ';
    out << '\n';
}

/// The path that the view's route builder shows, the routes with their gaps, and the drawing kept meanwhile, which is
/// that of a drawing made afresh; a route rebuilt among the symbols and routes that the view keeps for its routers is
/// rebuilt as among those read afresh.
std::string State(Yard& yard)
{
    std::ostringstream out;
    out.precision(17);
    const ZemIOrvRouteBuilder_var builder = yard.view;
    ZemOrvPortExtremityInfo start{yard.top};
    ZemOrvPortExtremityInfo end{yard.c.left};
    EXPECT_EQ(builder->SetStartExtremity(&start), S_OK);
    EXPECT_EQ(builder->SetEndExtremity(&end), S_OK);
    Points preview;
    EXPECT_EQ(builder->GetRoutePath(preview), S_OK);
    Write(out << "preview ", preview);
    for (const ZemBaseUnknown_var& route : RoutesOf(yard)) {
        Write(out << "route ", PointsOf(route));
        const ZemIOrvRouteIntersectionsAccess_var gaps = route;
        for (int index = 1; index <= gaps->GetNumberOfGaps(); ++index) {
            const OrvGapIntersection gap = gaps->GetGap(index);
            out << '[' << gap.x << ',' << gap.y << ',' << gap.size << ',' << gap.segment << ']';
        }
        out << '\n';
    }
    ZemListValZemBaseUnknown_var symbols;
    ZemListValZemBaseUnknown_var others;
    ZemIOrvSymbolSet_var(yard.root)->GetSymbols(symbols, true);
    for (const ZemBaseUnknown_var& known : RoutesOf(yard))
        if (known.GetImpl() != yard.probe.GetImpl()) others.Append(known);
    ZemOrvRouteModelBuilderFacade afresh{yard.view};
    EXPECT_EQ(afresh.InitContext(symbols, others), S_OK);
    ZemOrvRouteModelBuilderFacade kept{yard.view};
    EXPECT_EQ(kept.AvoidSymbolsOfView(), S_OK);
    kept.AvoidRoutesOfViewBut({yard.probe});
    Reals expected;
    Reals found;
    Integers mapping;
    EXPECT_EQ(kept.Build(yard.probe, found, mapping), afresh.Build(yard.probe, expected, mapping));
    EXPECT_EQ(found, expected);
    ZemHost::Drawing fresh{yard.view};
    const std::string drawn = Svg(yard.screen);
    EXPECT_EQ(drawn, Svg(fresh));
    return out.str() + drawn;
}

/// The state once the view's route builder has built the route that it showed, and once the symbol at its end has
/// moved, each time with the gaps evaluated again.
std::string Outcome(Yard& yard)
{
    const ZemIOrvRouteBuilder_var builder = yard.view;
    ZemOrvPortExtremityInfo start{yard.top};
    ZemOrvPortExtremityInfo end{yard.c.left};
    EXPECT_EQ(builder->SetStartExtremity(&start), S_OK);
    EXPECT_EQ(builder->SetEndExtremity(&end), S_OK);
    EXPECT_TRUE(yard.Step([&] { return builder->CreateRoute(); }));
    yard.Look();
    const std::string built = State(yard);
    yard.Step([&] {
        ZemOrvMoveOperator mover;
        mover.SetMoveTransformation({ZemMath2x2Matrix::Scaling(1), {0, 10}});
        EXPECT_EQ(mover.SetElementsToMove({yard.c.symbol}), S_OK);
        EXPECT_EQ(mover.Move(), S_OK);
    });
    yard.Look();
    return built + State(yard);
}

struct Case {
    const char* name;
    Kind kind;
    std::function<void(Yard&)> replace;
};

const Case kCases[] = {
    {"a symbol deleted and another placed in one step", Kind::Symbol,
     [](Yard& yard) { yard.Step([&] { yard.ReplaceSymbol(); }); }},
    {"a symbol deleted and another placed in two steps", Kind::Symbol,
     [](Yard& yard) {
         yard.Step([&] { yard.Delete(yard.c.symbol); });
         yard.Look();
         yard.Step([&] { yard.c = yard.MakeSymbol(); });
     }},
    {"a symbol deleted and another placed outside any step", Kind::Symbol, [](Yard& yard) { yard.ReplaceSymbol(); }},
    {"a symbol's placing undone and another placed", Kind::Symbol,
     [](Yard& yard) {
         yard.Step([&] { yard.Delete(yard.c.symbol); });
         yard.Step([&] { yard.c = yard.MakeSymbol(); });
         yard.Look();
         yard.Undo();
         yard.Look();
         yard.Step([&] { yard.c = yard.MakeSymbol(); });
     }},
    {"the symbol brought back by undo after another came, and that one by redo", Kind::Symbol,
     [](Yard& yard) {
         yard.BringBackAfterAnother(yard.c, &Yard::MakeSymbol, [](const TwoPortSymbol& made) { return made.symbol; });
     }},
    {"a route deleted and built again between the same ports", Kind::Route,
     [](Yard& yard) { yard.Step([&] { yard.Replace(yard.ab, &Yard::MakeRoute); }); }},
    {"a route deleted and built again outside any step", Kind::Route,
     [](Yard& yard) { yard.Replace(yard.ab, &Yard::MakeRoute); }},
    {"a route taken up by the route builder, deleted and built again between the same ports", Kind::Route,
     [](Yard& yard) {
         ASSERT_EQ(ZemIOrvRouteBuilder_var(yard.view)->InitFromRoute(yard.ab), S_OK);
         yard.Step([&] { yard.Delete(yard.ab); });
         yard.Step([&] { yard.ab = yard.MakeRoute(); });
     }},
    {"a route's building undone and another built", Kind::Route,
     [](Yard& yard) {
         yard.Step([&] { yard.Delete(yard.ab); });
         yard.Step([&] { yard.ab = yard.MakeRoute(); });
         yard.Look();
         yard.Undo();
         yard.Look();
         yard.Step([&] { yard.ab = yard.MakeRoute(); });
     }},
    {"the route brought back by undo after another was built, and that one by redo", Kind::Route,
     [](Yard& yard) {
         yard.BringBackAfterAnother(yard.ab, &Yard::MakeRoute, [](const ZemIOrvRoute_var& made) { return made; });
     }},
    {"a port deleted and another added", Kind::Port,
     [](Yard& yard) { yard.Step([&] { yard.Replace(yard.top, &Yard::MakePort); }); }},
    {"a port deleted and another added outside any step", Kind::Port,
     [](Yard& yard) { yard.Replace(yard.top, &Yard::MakePort); }},
    {"a group deleted and another made", Kind::Group,
     [](Yard& yard) {
         yard.Step([&] {
             ASSERT_EQ(yard.groups->Ungroup(yard.group), S_OK);
             yard.group = yard.MakeGroup();
         });
     }},
    {"a group deleted and another made outside any step", Kind::Group,
     [](Yard& yard) {
         ASSERT_EQ(yard.groups->Ungroup(yard.group), S_OK);
         yard.group = yard.MakeGroup();
     }},
    {"a note deleted and another written", Kind::Note,
     [](Yard& yard) { yard.Step([&] { yard.Replace(yard.note, &Yard::MakeNote); }); }},
    {"a note deleted and another written outside any step", Kind::Note,
     [](Yard& yard) { yard.Replace(yard.note, &Yard::MakeNote); }},
    {"a symbol on a route deleted and another placed", Kind::SymbolOnRoute,
     [](Yard& yard) { yard.Step([&] { yard.Replace(yard.onRoute, &Yard::MakeSymbolOnRoute); }); }},
    {"a symbol on a route deleted and another placed outside any step", Kind::SymbolOnRoute,
     [](Yard& yard) { yard.Replace(yard.onRoute, &Yard::MakeSymbolOnRoute); }},
};

} // namespace

TEST(ReplacedObjects, LeaveWhatIsBuiltEvaluatedAndDrawnNextAsOnASheetMadeAfresh)
{
    for (const double scale : {1.0, 2.0}) {
        for (const Case& replaced : kCases) {
            SCOPED_TRACE(testing::Message() << replaced.name << " at scale " << scale);
            std::string expectedStates[2];
            std::string expected[2];
            for (const int shape : {0, 1}) {
                Yard fresh{scale, replaced.kind, shape};
                expectedStates[shape] = State(fresh);
                expected[shape] = Outcome(fresh);
            }
            Yard yard{scale, replaced.kind, 0};
            for (int round = 1; round <= kRounds; ++round) {
                yard.shape = round % 2;
                replaced.replace(yard);
                yard.Look();
                EXPECT_EQ(State(yard), expectedStates[yard.shape]) << "after round " << round;
            }
            EXPECT_EQ(Outcome(yard), expected[yard.shape]);
        }
    }
}

// A document closed and another opened may take its memory, and that of its view and what it holds.
TEST(ReplacedObjects, DocumentsClosedAndOthersOpenedLeaveTheirSheetsAsMadeAfresh)
{
    std::string expected[2];
    for (int round = 0; round < kRounds; ++round) {
        const int kind = round % 2;
        Yard yard{kind == 0 ? 1.0 : 2.0, Kind::Symbol, 0};
        yard.shape = 1;
        yard.Step([&] { yard.ReplaceSymbol(); });
        yard.Look();
        if (round < 2)
            expected[kind] = State(yard);
        else
            EXPECT_EQ(State(yard), expected[kind]) << "in round " << round;
    }
}
