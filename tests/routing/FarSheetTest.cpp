/*
 * Plays one fixed list of route edits on a sheet, records all routes and their gaps after each
 * step, and checks that the record is the same wherever the sheet lies. PlayEdits hands each
 * result to Film::Take, which subtracts the shift before it stores positions. Compare then pairs
 * two films by index. The test plays a reference film without a shift for each scale and holds the
 * shifted films against it.
 */
#include "Fixture.h"
#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvSpreadTransformation.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemOrvMoveOperator.h"
#include "ZemOrvRoutingServices.h"
#include "support/Groups.h"

#include <numbers>
#include <sstream>

namespace {

using enum OrvPositionMode;
using enum OrvSegmentAnchor;
using Services = ZemOrvRoutingServices;
using Move = ZemMathTransformation2D;

/// What an edit answered, and every route and gap after it, taken back by the shift of the sheet.
struct Shot {
    std::string edit;
    HRESULT result;
    std::vector<Points> routes;
    // Entry i belongs to routes[i]. Each gap adds four numbers in a row, x, y, size and segment,
    // so a route with two gaps has eight.
    std::vector<std::vector<double>> gaps;
};

struct Film {
    Vector shift;
    std::vector<Shot> shots;

    // Reads the routes as they stand when the body runs. Where the edit itself is passed as the
    // argument for `result`, it has already run by then, so the shot shows the sheet after the
    // edit.
    void Take(const char* edit, HRESULT result, const Sheet& sheet)
    {
        Shot& shot = shots.emplace_back(Shot{edit, result, {}, {}});
        for (const ZemIOrvRoute_var route : RoutesOf(sheet)) {
            Points& points = shot.routes.emplace_back();
            for (const Point& point : PointsOf(route)) points.Append(point - shift);
            std::vector<double>& gaps = shot.gaps.emplace_back();
            const ZemIOrvRouteIntersections_var crossings = route;
            for (int index = 1; index <= crossings->GetNumberOfGaps(); ++index) {
                const OrvGapIntersection gap = crossings->GetGap(index);
                gaps.insert(gaps.end(), {gap.x - shift.x, gap.y - shift.y, gap.size, static_cast<double>(gap.segment)});
            }
        }
    }
};

// If loading the elements fails, that failure is the answer and nothing is moved.
HRESULT MoveWithOperator(const Move& move, const Objects& elements)
{
    ZemOrvMoveOperator mover;
    mover.SetMoveTransformation(move);
    const HRESULT loaded = mover.SetElementsToMove(elements);
    return FAILED(loaded) ? loaded : mover.Move();
}

/// Builds a small sheet whose symbols stand at `shift` and around it in the view, and edits it in every way that
/// builds, rebuilds, moves, breaks, merges, stacks, cuts, groups or copies routes. Positions given to the host are in
/// view coordinates divided by the scale, as it takes them, except the lines that routes follow.
Film PlayEdits(const SheetOptions& options, Vector shift)
{
    const Sheet sheet{options};
    const double scale = options.scale;
    // At scale 2 without a shift, at(120, 30) is {60, 15}, and at scale 0.3 it is {400, 100}; both
    // mean {120, 30} in the view.
    const auto at = [&](double x, double y) { return Point{(shift.x + x) / scale, (shift.y + y) / scale}; };
    const TwoPortSymbol pump{sheet, at(0, 0)}, upper{sheet, at(120, 30)}, lower{sheet, at(120, -30)},
        spare{sheet, at(0, 80)};
    Film film{shift, {}};

    BuildRoute(sheet, pump.right, upper.left, {Vertical(shift.x + 60.5)});
    const ZemIOrvRoute_var lowerPipe = BuildRoute(sheet, pump.right, lower.left);
    BuildRoute(sheet, spare.right, upper.right);
    const ZemIOrvRoute_var loose = DrawRoute(sheet, {at(95.25, -60), at(95.25, 60)});
    const ZemIOrvRoute_var drawn = DrawRoute(sheet, {at(30, 110), at(30, -90)}, OrvVisuMode::Automatic);
    film.Take("build", S_OK, sheet);

    StackCutAndPlaceOnRoute(sheet, pump.right, loose,
                            [&](const char* edit, HRESULT result) { film.Take(edit, result, sheet); });

    // Read after the stacking, which may have changed the pipe. Points count from 1, so the break
    // falls 37 percent along the second segment, and the pipe needs at least three points.
    const Points pipe = PointsOf(lowerPipe);
    ZemIOrvRoute_var rest;
    film.Take("break", Services::BreakRoute(lowerPipe, pipe[2] + 0.37 * (pipe[3] - pipe[2]), rest), sheet);
    // Without a second piece there is nothing to merge and no shot is taken. If that happens in
    // one film alone, Compare reports a different number of edits.
    if (rest)
        film.Take("merge", Services::MergeRoutes(AccessOf(lowerPipe)->GetExtremityB(), AccessOf(rest)->GetExtremityA()),
                  sheet);

    film.Take("move", upper->SetPosition(at(130.3, 45.7)), sheet);
    film.Take("turn", lower->SetAngle(90), sheet);
    film.Take("stretch", ZemIOrvStretchSymbol_var(lower.symbol)->Stretch(ZemIOrvStretchSymbol::OrvRightArea, 6), sheet);
    // A displacement is divided by the scale but takes no shift, unlike a position: at scale 2 it
    // is {3.75, -1.625}.
    film.Take("carry", MoveWithOperator(Move{Vector{7.5, -3.25} / scale}, {spare.symbol, drawn}), sheet);
    film.Take(
        "turn by 30",
        MoveWithOperator(Move::About(at(120, 30), ZemMath2x2Matrix::Rotation(std::numbers::pi / 6)), {upper.symbol}),
        sheet);

    const ZemIOrvGroup_var group = Group(sheet, {spare.symbol, pump.symbol});
    Point groupAt;
    group->GetPosition(groupAt);
    film.Take("group", group->SetPosition(groupAt + Vector{5, 10}), sheet);
    film.Take("turn group", group->SetAngle(std::numbers::pi / 2), sheet);

    // The caller writes the placement, and then the routes follow.
    const ZemIOrvContextAccess_var placement = lower.symbol;
    const ZemMath2x2Matrix quarterTurn = ZemMath2x2Matrix::Rotation(std::numbers::pi / 2);
    // The turn is multiplied onto the present transformation instead of replacing it, so what
    // earlier edits did to the placement is kept.
    placement->SetTransformation(Move::About(at(120, -30), quarterTurn) * placement->GetTransformation());
    // The same turn about the same centre, now in view coordinates, so the division in at() is
    // undone: at scale 2 without a shift, {60, -15} becomes {120, -30} again.
    const Move inView = Move::About(at(120, -30) * scale, quarterTurn);
    film.Take("spread", ZemIOrvSpreadTransformation_var(lower.symbol)->Transform(inView), sheet);
    film.Take("gaps again", Services::EvaluateGaps(sheet.root, true, true, false), sheet);

    ZemHost::Clipboard clipboard;
    clipboard.Copy({upper.symbol, lower.symbol});
    // The number of pasted objects is turned into a result, so that Compare can check it like any
    // other.
    film.Take("paste", clipboard.Paste(sheet.view).Size() == 2 ? S_OK : E_FAIL, sheet);
    film.Take("delete", ZemHost::Delete({spare.symbol}), sheet);
    return film;
}

/// The differences, one per line.
std::string Compare(const Film& actual, const Film& expected, double tolerance)
{
    std::ostringstream differences;
    differences.precision(17);
    const auto alike = [&](const std::vector<double>& first, const std::vector<double>& second) {
        return std::ranges::equal(first, second, [&](double a, double b) { return std::abs(a - b) <= tolerance; });
    };
    // Stops at the shorter film; a difference in length is reported at the end. Pairing by index
    // needs both films to take the edits, and RoutesOf to list the routes, in the same order.
    for (std::size_t index = 0; index < std::min(actual.shots.size(), expected.shots.size()); ++index) {
        const Shot& shot = actual.shots[index];
        const Shot& wanted = expected.shots[index];
        if (shot.result != wanted.result) differences << shot.edit << ": result " << shot.result << '\n';
        if (shot.routes.size() != wanted.routes.size())
            differences << shot.edit << ": " << shot.routes.size() << " routes\n";
        for (std::size_t route = 0; route < std::min(shot.routes.size(), wanted.routes.size()); ++route) {
            if (!Near(shot.routes[route], wanted.routes[route], tolerance))
                differences << shot.edit << ": route " << route << ' ' << shot.routes[route] << " in place of "
                            << wanted.routes[route] << '\n';
            if (!alike(shot.gaps[route], wanted.gaps[route]))
                differences << shot.edit << ": the gaps of route " << route << " differ\n";
        }
    }
    if (actual.shots.size() != expected.shots.size()) differences << actual.shots.size() << " edits\n";
    return differences.str();
}

/// A sheet drawn far from the origin, or in a view that stands far out on its sheet, is the sheet drawn at the
/// origin moved there, but for the rounding of coordinates that far out.
TEST(FarSheet, EditsGiveWhatTheyGiveAtTheOriginMovedThere)
{
    const Vector shifts[] = {{1e4, 0}, {-1e6, 1e6}, {1e8, -1e8}, {1e4 + 0.3, -1e4 - 0.7}, {-1e8 - 0.25, 12345.678}};
    const Point viewPlaces[] = {{0, 0}, {1e8 + 0.5, -3.25}};
    for (const double scale : {1.0, 2.0, 0.3}) {
        const Film atOrigin = PlayEdits({.scale = scale}, {});
        for (const Point& viewPlace : viewPlaces)
            for (const Vector& shift : shifts) {
                const Film there = PlayEdits({.scale = scale, .position = viewPlace}, shift);
                // Doubles lie farther apart away from the origin, about 1.5e-8 near 1e8, so the
                // tolerance grows with the distance. For shift {1e8, -1e8} and a view at {0, 0},
                // reach is 2e8, which adds 2e-6 to kNear.
                const double reach =
                    std::abs(shift.x) + std::abs(shift.y) + std::abs(viewPlace.x) + std::abs(viewPlace.y);
                EXPECT_EQ(Compare(there, atOrigin, kNear + 1e-14 * reach), "")
                    << "scale " << scale << ", view at " << viewPlace << ", shift " << shift;
            }
    }
}

} // namespace
