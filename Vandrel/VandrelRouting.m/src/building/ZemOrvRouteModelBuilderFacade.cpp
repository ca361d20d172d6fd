#include "ZemOrvRouteModelBuilderFacade.h"

#include "ZemIAlias.h"
#include "ZemIContainer.h"
#include "ZemIOrvConnectionPoint.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemIOrvViewRoutingProperties.h"
#include "ZemMathBox2D.h"
#include "ZemOrvAutomaticRouting/RectangleIndex.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRouteBuilderFacade.h"
#include "building/ConstraintLines.h"
#include "building/ContextRoute.h"
#include "building/Obstacles.h"
#include "building/Rebuilding.h"
#include "building/ViewContext.h"
#include "routes/ZemEOrvRouteDescriptionAccess/ZemEOrvRouteDescriptionAccess.h"
#include "services/EndGeometry.h"
#include "services/Polylines.h"
#include "support/Views.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using Points = ZemListValZemMathPoint2D;

/// Ends that are nearer than this need no path between them.
constexpr double kLeastRouteSpan = 0.1;

/// An end of the route to build, in view coordinates.
struct Terminal {
    ZemMathPoint2D position;
    ZemMathVector2D direction;
    ZemBaseUnknown_var symbol; ///< Null for a free end.
    SymbolBox box;

    const SymbolBox* Box() const { return symbol ? &box : nullptr; }

    /// The box of the symbol is that which the context of the view knows, when it has one.
    HRESULT Read(const RouteEnd& end, ViewContext* context)
    {
        const ZemIOrvConnectionPointAccess_var point = end.GetConnectionPoint();
        if (const ZemIOrvPort_var port = PortOf(point)) {
            symbol = port->GetOwner();
            ORV_PASS_FAILURE(context ? context->ReadBox(symbol, box) : box.Read(symbol));
        }
        ORV_CHECK_CALL(ReadEndInView(end, point, position, direction), E_UNEXPECTED);
        return S_OK;
    }

    /// The port that the route is connected to there, as `ZemIOrvRoute` gives it; null for a free end.
    static ZemIOrvPort_var PortOf(const ZemIOrvConnectionPointAccess_var& point)
    {
        const ZemIOrvConnectionPoint_var connected = point;
        return connected ? connected->GetPort() : nullptr;
    }
};

/// What the model says about the route to build.
struct Request {
    ZemBaseUnknown_var route;
    Terminal start;
    Terminal end;
    ConstraintLines lines;
    RoutingValues values;

    bool EndsOn(const ZemBaseUnknown* symbol) const
    {
        return symbol && (symbol == start.symbol.GetImpl() || symbol == end.symbol.GetImpl());
    }

    /// The route itself, and those that leave one of its ends as it does: asked to part them, the router finds no path.
    bool Ignores(ContextRoute& other) const
    {
        return other.Is(route) || other.Leaves(start.position, start.direction) ||
               other.Leaves(end.position, end.direction);
    }
};

/// A symbol of the context, whose box is read when it is first needed, from the context of the view when it has one.
struct ContextElement {
    ZemBaseUnknown_var symbol; ///< The object itself, none of its extensions.
    std::shared_ptr<const SymbolBounds> box{};

    HRESULT Read(double margin, ViewContext* context)
    {
        if (box && box->margin == margin) return S_OK;
        if (context) return context->ReadBox(symbol, margin, box);
        auto read = std::make_shared<SymbolBounds>();
        ORV_PASS_FAILURE(read->box.Read(symbol));
        read->margin = margin;
        read->bounds = ZemMathBox2D::Around(read->box.Outline(margin)).Grown(Crossings::kReach);
        box = std::move(read);
        return S_OK;
    }
};

/// The boxes of the elements as obstacles, widened and indexed once for all the routes that go round them, numbered as
/// the elements are. The box of an element that is not read yet, which only a route that ends on it leaves unread,
/// holds its number empty until it is read: no computation sees it.
class ElementObstacles {
public:
    bool AreMadeFor(double clearance, double width) const
    {
        return _router && _clearance == clearance && _width == width;
    }

    void Forget()
    {
        _router.reset();
        _empty.clear();
        _bySymbol.clear();
    }

    /// From the boxes of the elements at `margin`.
    void Make(const std::vector<ContextElement>& elements, double margin, double clearance, double width)
    {
        Forget();
        _clearance = clearance;
        _width = width;
        _router = std::make_shared<ZemOrvAutomaticRouting>();
        _router->AutoSetInputParameters({}, {}, {}, {}, {}, {}, 0, 0, width);
        const auto isRead = [&](const ContextElement& element) { return element.box && element.box->margin == margin; };
        // An unread box takes the place of a read one, so that the index spans the elements alone.
        const auto read = std::ranges::find_if(elements, isRead);
        const Points standIn =
            read == elements.end() ? Points{{0, 0}, {1, 0}, {1, 1}, {0, 1}} : read->box->box.Outline();
        _bySymbol.reserve(elements.size());
        for (std::size_t element = 0; element < elements.size(); ++element) {
            const ContextElement& known = elements[element];
            const int number = static_cast<int>(element + 1);
            _bySymbol.push_back({known.symbol.GetImpl(), number});
            if (!isRead(known)) _empty.push_back(number);
            _router->AutoSetBoundingBox(ZemOrvAutomaticRouting::OuterLoop,
                                        isRead(known) ? known.box->box.Outline() : standIn, clearance);
        }
        _router->AutoIndexInputs();
        for (const int number : _empty) _router->AutoEmptySharedBox(number);
        std::ranges::sort(_bySymbol);
    }

    /// The box of an element that was not read when these were made, and is now.
    void Fill(int number, const SymbolBox& box)
    {
        const auto empty = std::ranges::lower_bound(_empty, number);
        if (!_router || empty == _empty.end() || *empty != number) return;
        // Those handed out keep what they had.
        if (_router.use_count() > 1) _router = std::make_shared<ZemOrvAutomaticRouting>(*_router);
        _router->AutoReplaceSharedBox(number, box.Outline(), _clearance);
        _empty.erase(empty);
    }

    std::shared_ptr<const ZemOrvAutomaticRouting> Router() const { return _router; }

    /// Appends the numbers of the elements that are the symbol.
    void ListElementsOf(const ZemBaseUnknown* symbol, std::vector<int>& numbers) const
    {
        if (!symbol) return;
        const auto first = std::ranges::lower_bound(_bySymbol, std::pair{symbol, 0});
        for (auto known = first; known != _bySymbol.end() && known->first == symbol; ++known)
            numbers.push_back(known->second);
    }

    /// The numbers that the computations see of elements, given in rising order: those of the empty ones are left out.
    std::vector<int> SeenNumbersOf(const std::vector<int>& numbers) const
    {
        std::vector<int> seen;
        auto empty = _empty.begin();
        for (const int number : numbers) {
            empty = std::lower_bound(empty, _empty.end(), number);
            if (empty != _empty.end() && *empty == number) continue;
            seen.push_back(number - static_cast<int>(empty - _empty.begin()));
        }
        return seen;
    }

private:
    std::shared_ptr<ZemOrvAutomaticRouting> _router; ///< Null until made.
    double _clearance = 0;
    double _width = 0;
    std::vector<int> _empty; ///< The numbers of the elements not read yet, in rising order.
    std::vector<std::pair<const ZemBaseUnknown*, int>> _bySymbol; ///< Each element's symbol and number, in order.
};

/// The places of the two ends of routes, in square cells, so that those that may leave a place are found without a
/// visit to each route.
class EndPlaces {
public:
    void Clear()
    {
        _cells.clear();
        _uncelled.clear();
    }

    void Add(std::size_t route, const std::array<RoutePath::Tip, 2>& tips)
    {
        for (const RoutePath::Tip& tip : tips) {
            const End end{tip.position, route};
            if (const auto cell = CellOf(tip.position))
                _cells[*cell].push_back(end);
            else
                _uncelled.push_back(end);
        }
    }

    /// Twice the distance, so that rounding cannot leave out an end that is within it.
    static constexpr double kReach = 2 * ContextRoute::kSameStart;

    /// Appends, in rising order and once each, all those with an end within `ContextRoute::kSameStart` of one of the
    /// places, and some more.
    void Near(const ZemMathPoint2D& first, const ZemMathPoint2D& second, std::vector<std::size_t>& found) const
    {
        const auto isNear = [](const ZemMathPoint2D& end, const ZemMathPoint2D& place) {
            return std::abs(end.x - place.x) < kReach && std::abs(end.y - place.y) < kReach;
        };
        const std::size_t from = found.size();
        const auto take = [&](const std::vector<End>& ends) {
            for (const auto& [position, route] : ends)
                if (isNear(position, first) || isNear(position, second)) found.push_back(route);
        };
        take(_uncelled);
        const auto takeAround = [&](const ZemMathPoint2D& place) {
            // A cell is as wide as the square within two reaches of the place, which so meets four cells at most.
            const auto low = CellOf({place.x - 2 * kReach, place.y - 2 * kReach});
            const auto high = CellOf({place.x + 2 * kReach, place.y + 2 * kReach});
            if (!low || !high) {
                for (const auto& [cell, ends] : _cells) take(ends);
                return false;
            }
            for (std::int64_t x = low->x; x <= high->x; ++x)
                for (std::int64_t y = low->y; y <= high->y; ++y)
                    if (const auto ends = _cells.find({x, y}); ends != _cells.end()) take(ends->second);
            return true;
        };
        if (takeAround(first) && !(second == first)) takeAround(second);
        std::sort(found.begin() + static_cast<std::ptrdiff_t>(from), found.end());
        found.erase(std::unique(found.begin() + static_cast<std::ptrdiff_t>(from), found.end()), found.end());
    }

private:
    struct End {
        ZemMathPoint2D position;
        std::size_t route;
    };

    struct Cell {
        std::int64_t x;
        std::int64_t y;
        bool operator==(const Cell&) const = default;
    };

    struct CellHash {
        std::size_t operator()(const Cell& cell) const
        {
            return std::hash<std::int64_t>{}(cell.x * 0x9E3779B97F4A7C15ULL ^ cell.y);
        }
    };

    static constexpr double kCellSide = 4 * kReach;

    /// None for a place too far out, or not finite: its ends are looked at for every request.
    static std::optional<Cell> CellOf(const ZemMathPoint2D& place)
    {
        constexpr double kFarthest = 1e15;
        const double x = std::floor(place.x / kCellSide);
        const double y = std::floor(place.y / kCellSide);
        if (!(std::abs(x) < kFarthest && std::abs(y) < kFarthest)) return std::nullopt;
        return Cell{static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)};
    }

    std::unordered_map<Cell, std::vector<End>, CellHash> _cells; ///< Each in the order of its routes.
    std::vector<End> _uncelled;
};

/// The routes of the context, with a builder that avoids them. That builder serves route after route: it takes in
/// the newcomers, and leaves out for each route those that it has to ignore, so that the paths are copied and indexed
/// once for all.
///
/// The first routes may be those that the view keeps for routers, all but a few left out: they are then neither
/// copied nor indexed, and the others are numbered after them.
class RoutesToAvoid {
public:
    /// Takes as its first routes the automatic routes of the view but `excluded`, as the view keeps them. Before any
    /// other. False, with nothing taken, when the view keeps none.
    bool TakeRoutesOfView(ViewContext* context, const ZemListValZemBaseUnknown_var& excluded)
    {
        AvoidedRoutes* avoided = context ? context->Avoided() : nullptr;
        if (!avoided || !_routes.empty()) return false;
        _context = context;
        _kept = avoided->Share();
        _excluded.clear();
        for (const ZemBaseUnknown_var& route : excluded) {
            const int place = context->PlaceOf(route);
            if (place == 0) continue;
            InsertOnce(_excluded, place);
            if (place <= _kept->Size() && _kept->RouteAt(place).GetImpl() == route.GetImpl())
                _keptPlaces.emplace(route.GetImpl(), place);
        }
        // Each route left out still costs every search near it a skip of its segments, so when many are, as for a
        // symbol that holds many routes, the others are better copied. A place that no route holds costs nothing.
        constexpr int kManyLeftOut = 16;
        constexpr int kFewestKeptPerLeftOut = 8;
        const int vacant = _kept->VacantCount();
        const auto leftOut = std::ssize(_kept->PlacesWithoutPath()) - vacant +
                             std::ranges::count_if(_excluded, [&](int place) { return !_kept->IsWithoutPath(place); });
        if (leftOut > kManyLeftOut && leftOut * kFewestKeptPerLeftOut > _kept->Size() - vacant) {
            _kept.reset();
            _excluded.clear();
            _keptPlaces.clear();
            return false;
        }
        _isBuilderCurrent = false;
        return true;
    }

    void Add(ContextRoutes routes, ViewContext* context)
    {
        for (ContextRoute& route : routes) route.ReadFrom(context);
        _routes.insert(_routes.end(), std::move_iterator{routes.begin()}, std::move_iterator{routes.end()});
    }

    /// The caller is about to store a new one.
    void ForgetPathOf(const ZemBaseUnknown_var& route)
    {
        if (_kept && IsKeptAndAvoided(route)) CopyKeptRoutes();
        // A facade that builds one route looks at each route once, and needs no index.
        if (!std::exchange(_hasLookedForPaths, true)) {
            for (ContextRoute& known : _routes) {
                if (!known.Is(route)) continue;
                known.ForgetPath();
                _isBuilderCurrent = false;
            }
            return;
        }
        for (; _indexedRoutes < _routes.size(); ++_indexedRoutes)
            _placesOfRoutes[_routes[_indexedRoutes].GetRoute().Get()].push_back(_indexedRoutes);
        const auto known = _placesOfRoutes.find(route.GetImpl());
        if (known == _placesOfRoutes.end()) return;
        for (const std::size_t place : known->second) _routes[place].ForgetPath();
        _isBuilderCurrent = false;
    }

    ZemOrvRouteBuilderFacade& BuilderFor(const Request& request)
    {
        // A route under constraints avoids no other.
        if (!request.lines.IsEmpty()) return _bareBuilder = {};
        if (!_isBuilderCurrent) {
            _builder = {};
            if (_kept) _builder.AvoidRoutesOf(_kept->Router());
            _positions.clear();
            _ends.Clear();
            _added = _kept ? _kept->Size() : 0;
            _isBuilderCurrent = true;
        }
        for (std::size_t next = _positions.size(); next < _routes.size(); ++next) TakeIn(next, request);
        _builder.LeaveOutRoutesToAvoid(IgnoredBy(request));
        return _builder;
    }

private:
    void TakeIn(std::size_t known, const Request& request)
    {
        ContextRoute& route = _routes[known];
        // The path of the route to build is about to change, so it is taken in only after that.
        if (route.Is(request.route)) {
            _isBuilderCurrent = false;
            _positions.push_back(0);
        } else if (SUCCEEDED(_builder.AddRouteToAvoid(route.Path()))) {
            _positions.push_back(++_added);
            _ends.Add(known, route.Tips());
        } else {
            _positions.push_back(0);
        }
    }

    /// The positions in the builder of the routes that the request ignores or that are left out, in rising order.
    std::vector<int> IgnoredBy(const Request& request)
    {
        std::vector<int> ignored;
        if (_kept) {
            std::vector<int> near;
            _kept->ListEndingNear(request.start.position, request.end.position, EndPlaces::kReach, near);
            std::vector<int> ignoredKept;
            for (const int place : near) {
                if (IsLeftOut(place)) continue;
                ContextRoute kept{_kept->RouteAt(place), nullptr, _kept->PathAt(place)};
                if (request.Ignores(kept)) ignoredKept.push_back(place);
            }
            // A place without a path is an empty route to the router, which it need not be told to leave out.
            std::ranges::set_union(_excluded, ignoredKept, std::back_inserter(ignored));
        }
        std::vector<std::size_t> near;
        _ends.Near(request.start.position, request.end.position, near);
        for (const std::size_t known : near)
            if (_positions[known] != 0 && request.Ignores(_routes[known])) ignored.push_back(_positions[known]);
        return ignored;
    }

    static void InsertOnce(std::vector<int>& places, int place)
    {
        const auto known = std::ranges::lower_bound(places, place);
        if (known == places.end() || *known != place) places.insert(known, place);
    }

    bool IsKeptAndAvoided(const ZemBaseUnknown_var& route)
    {
        const int place = KeptPlaceOf(route);
        return place != 0 && !IsLeftOut(place);
    }

    /// Of the routes that the view keeps, those excluded and those without a path are left out.
    bool IsLeftOut(int place) const
    {
        return std::ranges::binary_search(_excluded, place) || _kept->IsWithoutPath(place);
    }

    /// The place of a route among those that the view keeps; 0 for none. The view's order may have changed since the
    /// routes were taken, or the route may not be the view's: the places of the routes left out are known from then,
    /// and the others are looked up once they are all indexed, the first time that the view does not tell.
    int KeptPlaceOf(const ZemBaseUnknown_var& route)
    {
        const int place = _context->PlaceOf(route);
        if (place >= 1 && place <= _kept->Size() && _kept->RouteAt(place).GetImpl() == route.GetImpl()) return place;
        if (const auto known = _keptPlaces.find(route.GetImpl()); known != _keptPlaces.end()) return known->second;
        if (std::exchange(_areKeptPlacesIndexed, true)) return 0;
        // A route of the view has one place at most.
        for (int other = 1; other <= _kept->Size(); ++other)
            if (const ZemBaseUnknown* held = _kept->RouteAt(other).GetImpl()) _keptPlaces.emplace(held, other);
        const auto known = _keptPlaces.find(route.GetImpl());
        return known == _keptPlaces.end() ? 0 : known->second;
    }

    /// Turns the routes that the view keeps into routes of its own, before the others, for a route among them whose
    /// path is about to change: it is then taken in afresh, at its place.
    void CopyKeptRoutes()
    {
        ContextRoutes copied;
        for (int place = 1; place <= _kept->Size(); ++place)
            if (!IsLeftOut(place)) copied.emplace_back(_kept->RouteAt(place), nullptr, _kept->PathAt(place));
        _routes.insert(_routes.begin(), std::move_iterator{copied.begin()}, std::move_iterator{copied.end()});
        _placesOfRoutes.clear();
        _indexedRoutes = 0;
        _kept.reset();
        _excluded.clear();
        _keptPlaces.clear();
        _areKeptPlacesIndexed = false;
        _isBuilderCurrent = false;
    }

    ViewContext* _context = nullptr;
    std::shared_ptr<const AvoidedRoutes::Paths> _kept; ///< The first routes, when the view keeps them.
    std::vector<int> _excluded; ///< The places of those that the caller excludes, in rising order.
    /// The places among `_kept` of the routes left out that the view named, and of all once indexed.
    std::unordered_map<const ZemBaseUnknown*, int> _keptPlaces;
    bool _areKeptPlacesIndexed = false;
    ContextRoutes _routes;
    /// The places in `_routes` of each route, in rising order, for the first `_indexedRoutes` of them.
    std::unordered_map<const ZemBaseUnknown*, std::vector<std::size_t>> _placesOfRoutes;
    std::size_t _indexedRoutes = 0;
    bool _hasLookedForPaths = false;
    ZemOrvRouteBuilderFacade _builder;
    ZemOrvRouteBuilderFacade _bareBuilder;
    std::vector<int> _positions; ///< For each of `_routes` offered to the builder, its position there, or 0.
    EndPlaces _ends;             ///< Of those that the builder holds, by their places in `_routes`.
    int _added = 0;              ///< The paths that the builder holds, those of `_kept` included.
    bool _isBuilderCurrent = true;
};

/// A name as it can stand in the one line of a report: each control character, and the backslash, as \xNN; and when
/// there is no room for all of it, cut after a whole character, with "..." to show it.
std::string ReportableName(std::string_view name, std::size_t room)
{
    constexpr std::string_view kCut = "...";
    std::string shown;
    std::size_t fitting = 0; ///< The length of `shown` at the last start of a character that leaves room for `kCut`.
    for (const char character : name) {
        if (shown.size() > room) break;
        const auto byte = static_cast<unsigned char>(character);
        if ((byte & 0xC0) != 0x80 && shown.size() + kCut.size() <= room) fitting = shown.size();
        if (byte >= 0x20 && byte != 0x7F && character != '\\') {
            shown += character;
            continue;
        }
        char escape[sizeof "\\xFF"];
        std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        shown += escape;
    }
    return shown.size() <= room ? shown : shown.substr(0, fitting).append(kCut);
}

/// The route is left straight between its ends, as the router leaves it, and is named in the log.
HRESULT ReportNoPath(const ZemIAlias_var& route)
{
    constexpr std::string_view kOpening = "no path found for ";
    const std::string name = route ? route->GetAlias() : std::string{"a route"};
    const std::string text = std::string{kOpening} + ReportableName(name, kOrvReportTextLength - kOpening.size());
    ORV_REPORT_FALSE(text.c_str());
    return S_FALSE;
}

/// Null stands for the box that a free end does not have.
using Boxes = std::vector<const SymbolBox*>;

/// The symbols to route around in a second pass, and whether the first path meets any of them: `boxes`, then, when
/// they are set, the obstacles that routers share but those that a computation sees at the numbers `leftOut`.
struct Obstacles {
    Boxes boxes;
    bool areInTheWay = false;
    std::shared_ptr<const ZemOrvAutomaticRouting> kept{};
    std::vector<int> leftOut{};
};

/// How a path passes a symbol. A symbol that a constrained segment runs through is no obstacle: the user has led the
/// route there.
enum class Passage { Clear, LedThrough, Blocked };

/// The segments of a path, made once for the many symbols that it passes, with the box around each.
struct PathSegments {
    explicit PathSegments(const Points& path) : segments{geometry::Segment::AllOf({path.begin(), path.end()})}
    {
        boxes.reserve(segments.size());
        for (int segment = 1; segment < path.Size(); ++segment)
            boxes.push_back(ZemMathBox2D::Around(path[segment], path[segment + 1]));
    }

    std::vector<std::optional<geometry::Segment>> segments;
    std::vector<ZemMathBox2D> boxes;
};

/// Only the segments of the path near the box of the symbol are tested: its bounds reach as far beyond its outline
/// as a crossing may lie, whatever the rounding.
Passage PassageBy(const PathSegments& path, const SymbolBounds& box, double margin,
                  const ZemRawCollint& constrainedSegments)
{
    std::vector<int> near;
    for (std::size_t segment = 0; segment < path.boxes.size(); ++segment)
        if (box.margin != margin || path.boxes[segment].Overlaps(box.bounds))
            near.push_back(static_cast<int>(segment) + 1);
    if (near.empty()) return Passage::Clear;
    const Points outline = Closed(box.box.Outline(margin));
    const ZemRawCollint crossed =
        Crossings{path.segments, near, geometry::Segment::AllOf({outline.begin(), outline.end()})}.segments;
    if (std::ranges::any_of(crossed, [&](int segment) { return constrainedSegments.Contains(segment); }))
        return Passage::LedThrough;
    return crossed.IsEmpty() ? Passage::Clear : Passage::Blocked;
}

} // namespace

/// Routing takes two passes, because most routes meet no symbol: the first knows only the symbols at the two ends.
class ZemOrvRouteModelBuilderFacade::Implementation {
public:
    explicit Implementation(ZemBaseUnknown_var view) : _view{std::move(view)}, _context{ViewContext::Of(_view)} {}

    HRESULT InitContext(const ZemListValZemBaseUnknown_var& elements, const ZemListValZemBaseUnknown_var& routes)
    {
        ORV_PASS_FAILURE(ReadScaleOfView(_view, _viewScale));
        // The boxes that the view keeps serve without a copy of those it knows, which takes as long as the routing.
        if (_elements.empty() && !_keptBoxes && _context && _context->KnowsBoxesOf(elements) &&
            TakeKeptBoxesOf(elements)) {
            AddRoutes(ContextOf(AutomaticRoutesAmong(routes)));
            return S_OK;
        }
        std::vector<std::shared_ptr<const SymbolBounds>> boxes;
        if (_context) _context->ListKnownBoxes(elements, boxes);
        _elements.reserve(_elements.size() + elements.Size());
        for (int position = 1; position <= elements.Size(); ++position)
            _elements.push_back({elements[position].GetImpl(), boxes.empty() ? nullptr : boxes[position - 1]});
        _isElementIndexCurrent = false;
        AddRoutes(ContextOf(AutomaticRoutesAmong(routes)));
        return S_OK;
    }

    /// The boxes that the view keeps serve, when there are any at the margin that the routing properties give; the
    /// symbols are read otherwise, as by `InitContext`.
    HRESULT AvoidSymbolsOfView()
    {
        RoutingValues values;
        if (_context && ReadRoutingValuesQuietly(values)) {
            const HRESULT kept = _context->KeptBoxes(values.SymbolMargin(), _keptBoxes);
            ORV_PASS_FAILURE(kept);
            if (kept == S_OK) {
                ORV_CHECK_CALL(ReadScaleOfView(_view, _viewScale), E_UNEXPECTED);
                return S_OK;
            }
        }
        ZemListValZemBaseUnknown_var symbols;
        ORV_PASS_FAILURE(_context ? _context->ReadSymbols(symbols) : ReadSymbolsOfView(_view, symbols));
        ORV_CHECK_CALL(InitContext(symbols, {}), E_UNEXPECTED);
        return S_OK;
    }

    void AddRoutes(ContextRoutes routes) { _routes.Add(std::move(routes), _context); }

    void AvoidRoutesOfViewBut(const ZemListValZemBaseUnknown_var& routes)
    {
        if (_routes.TakeRoutesOfView(_context, routes)) return;
        std::unordered_set<const ZemBaseUnknown*> excluded;
        for (const ZemBaseUnknown_var& route : routes) excluded.insert(route.GetImpl());
        ContextRoutes others = _context ? _context->AutomaticContextRoutes() : ContextOf(AutomaticRoutesOf(_view));
        std::erase_if(others, [&](const ContextRoute& other) { return excluded.contains(other.GetRoute().GetImpl()); });
        AddRoutes(std::move(others));
    }

    HRESULT Build(const ZemBaseUnknown_var& route, ZemRawColldouble& description, ZemRawCollint& mapping)
    {
        _routes.ForgetPathOf(route);
        const std::optional<std::uint64_t> changesBefore = ChangeCountOf(route);
        Request request;
        ORV_PASS_FAILURE(ReadRequest(route, request));
        const Terminal& start = request.start;
        const Terminal& end = request.end;
        _endsRead = EndsRead{route,
                             {start.position, start.direction},
                             {end.position, end.direction},
                             _context ? _context->ReadUpTo() : std::nullopt,
                             changesBefore};
        if (start.position.DistanceTo(end.position) < kLeastRouteSpan) return S_FALSE;

        ZemOrvRouteBuilderFacade& builder = _routes.BuilderFor(request);
        RouteAround(builder, request, {.boxes = {end.Box(), start.Box()}}, description, mapping);

        Obstacles obstacles{.boxes = {start.Box(), end.Box()}};
        const Points firstPath = PolylineBetween(start.position, description, end.position);
        ORV_PASS_FAILURE(FindObstacles(request, firstPath, mapping, obstacles));
        if (obstacles.areInTheWay) RouteAround(builder, request, obstacles, description, mapping);
        return builder.HasFoundPath() ? S_OK : ReportNoPath(route);
    }

    void ForgetEndsRead() { _endsRead.reset(); }

    void PassEndsTo(const ZemBaseUnknown_var& route)
    {
        if (!_endsRead || _endsRead->route != route || !IsAsRead(*_endsRead)) return;
        if (ZemEOrvRouteDescriptionAccess* description = ZemEOrvRouteDescriptionAccess::Of(route))
            description->KeepEnds(_endsRead->start, _endsRead->end);
        if (_endsRead->readUpTo) _context->TakeAsPathStored(*_endsRead->readUpTo, route);
    }

private:
    /// The ends of the route last built, in view coordinates, as its build read them.
    struct EndsRead {
        ZemBaseUnknown_var route;
        ZemEOrvRouteDescriptionAccess::End start;
        ZemEOrvRouteDescriptionAccess::End end;
        /// The changes that the context had read then, when it had read all: the storing of the path comes after them.
        std::optional<std::uint64_t> readUpTo;
        /// The change count of the route's document before the ends were read.
        std::optional<std::uint64_t> changesBefore;
    };

    static ZemIContainer_var DocumentOf(const ZemBaseUnknown_var& route)
    {
        const ZemISpecObject_var feature = route;
        return feature ? feature->GetFeatContainer() : nullptr;
    }

    static std::optional<std::uint64_t> ChangeCountOf(const ZemBaseUnknown_var& route)
    {
        const ZemIContainer_var document = DocumentOf(route);
        return document ? std::optional{document->GetChangeCount()} : std::nullopt;
    }

    /// Whether the ends read are still those of the route. Storing its path changes only the route and constraints,
    /// but those told of the change may have edited the document meanwhile, moving the ends or what they are on: the
    /// route then reads its ends again.
    static bool IsAsRead(const EndsRead& read)
    {
        const ZemIContainer_var document = DocumentOf(read.route);
        std::vector<ZemISpecObject_var> changed;
        if (!read.changesBefore || !document || !document->ListChangedSince(*read.changesBefore, changed)) return false;
        return std::ranges::all_of(changed, [&](const ZemISpecObject_var& feature) {
            return feature == read.route || ZemIOrvRouteVectorConstraint_var{feature};
        });
    }

    HRESULT ReadRequest(const ZemIOrvRoute_var& route, Request& request) const
    {
        ORV_CHECK_HANDLE(route, E_UNEXPECTED);
        request.route = route;
        ORV_PASS_FAILURE(request.start.Read(RouteEnd::A(route), _context));
        ORV_PASS_FAILURE(request.end.Read(RouteEnd::B(route), _context));
        ORV_PASS_FAILURE(ReadConstraintLines(route, request.lines));
        return ReadRoutingValues(_view, request.values);
    }

    void RouteAround(ZemOrvRouteBuilderFacade& builder, const Request& request, const Obstacles& obstacles,
                     ZemRawColldouble& description, ZemRawCollint& mapping) const
    {
        const auto& [route, start, end, lines, values] = request;
        builder.KeepOnlyRoutes();
        builder.InitRoutingProperties(values.boxClearance, values.routeWidth, values.extremityClearance);
        for (const SymbolBox* box : obstacles.boxes)
            if (box) builder.AddElementToAvoid(box->Outline());
        if (obstacles.kept) builder.AvoidObstaclesOf(obstacles.kept, obstacles.leftOut);
        builder.BuildRoute(start.position, start.direction, end.position, end.direction, OriginsOf(lines, _viewScale),
                           DirectionsOf(lines));

        description.RemoveAll();
        builder.GetRouteDescription(description);
        mapping.RemoveAll();
        builder.GetConstraintMapping(mapping);
    }

    /// The boxes that the view keeps, for elements that are the symbols of the view in its order. False, with nothing
    /// taken, otherwise.
    bool TakeKeptBoxesOf(const ZemListValZemBaseUnknown_var& elements)
    {
        RoutingValues values;
        std::shared_ptr<const SymbolBoxes> kept;
        if (!ReadRoutingValuesQuietly(values) || _context->KeptBoxes(values.SymbolMargin(), kept) != S_OK ||
            !_context->AreKeptBoxesOf(*kept, elements))
            return false;
        _keptBoxes = std::move(kept);
        return true;
    }

    /// Without a report when they cannot be read: the request reads them again, and reports.
    bool ReadRoutingValuesQuietly(RoutingValues& values) const
    {
        const ZemIOrvViewRoutingProperties_var properties = _view;
        return properties && SUCCEEDED(properties->GetRouteWidth(values.routeWidth)) &&
               SUCCEEDED(properties->GetStartClearance(values.extremityClearance)) &&
               SUCCEEDED(properties->GetBoxClearance(values.boxClearance));
    }

    /// Those that a constrained segment runs through are left out.
    HRESULT FindObstacles(const Request& request, const Points& path, const ZemRawCollint& constrainedSegments,
                          Obstacles& obstacles)
    {
        if (_keptBoxes && _keptBoxes->Margin() == request.values.SymbolMargin() && _elements.empty()) {
            FindKeptObstacles(request, path, constrainedSegments, obstacles);
            return S_OK;
        }
        TakeKeptBoxesAsElements();
        const double margin = request.values.SymbolMargin();
        const ZemMathBox2D pathBounds = ZemMathBox2D::Around(path);
        // A facade that builds one route looks at each element once, and needs no index.
        if (std::exchange(_hasLookedAtElements, true)) {
            ORV_PASS_FAILURE(IndexElements(request, margin));
            FindIndexedObstacles(request, path, constrainedSegments, obstacles);
            return S_OK;
        }
        const PathSegments segments{path};
        for (ContextElement& element : _elements) {
            if (request.EndsOn(element.symbol.Get())) continue;
            ORV_PASS_FAILURE(element.Read(margin, _context));
            const SymbolBox& box = element.box->box;
            if (element.box->bounds.Overlaps(pathBounds)) {
                const Passage passage = PassageBy(segments, *element.box, margin, constrainedSegments);
                if (passage == Passage::LedThrough) continue;
                if (passage == Passage::Blocked) obstacles.areInTheWay = true;
            }
            obstacles.boxes.push_back(&box);
        }
        return S_OK;
    }

    /// Reads the boxes of the elements at `margin` that are not read yet, in their order, but those on which the
    /// request ends, as a look at every element does, and indexes their bounds for all the routes that this builds.
    HRESULT IndexElements(const Request& request, double margin)
    {
        if (_isElementIndexCurrent && _indexedMargin == margin) return IndexUnreadElements(request, margin);
        _isElementIndexCurrent = false;
        for (std::size_t element = 0; element < _elements.size(); ++element)
            ORV_PASS_FAILURE(ReadElement(request, margin, element));
        IndexAllElements(margin);
        return S_OK;
    }

    /// S_FALSE for one on which the request ends, which is left unread.
    HRESULT ReadElement(const Request& request, double margin, std::size_t element)
    {
        ContextElement& known = _elements[element];
        if (known.box && known.box->margin == margin) return S_OK;
        return request.EndsOn(known.symbol.Get()) ? S_FALSE : known.Read(margin, _context);
    }

    /// The elements not read yet are indexed with empty bounds, which are never found, until they are read.
    HRESULT IndexUnreadElements(const Request& request, double margin)
    {
        std::vector<int> unread;
        for (const int number : _unreadElements) {
            const HRESULT outcome = ReadElement(request, margin, static_cast<std::size_t>(number - 1));
            ORV_PASS_FAILURE(outcome);
            if (outcome == S_FALSE) {
                unread.push_back(number);
                continue;
            }
            const ZemMathBox2D& bounds = _elements[number - 1].box->bounds;
            _elementIndex.Set(number, bounds);
            _elementObstacles.Fill(number, _elements[number - 1].box->box);
            if (bounds.IsEmpty())
                _elementsOutOfIndex.insert(std::ranges::upper_bound(_elementsOutOfIndex, number), number);
        }
        _unreadElements = std::move(unread);
        return S_OK;
    }

    void IndexAllElements(double margin)
    {
        routing::RectangleIndex index;
        index.Reserve(static_cast<int>(_elements.size()));
        _elementsOutOfIndex.clear();
        _unreadElements.clear();
        for (std::size_t element = 0; element < _elements.size(); ++element) {
            const ContextElement& known = _elements[element];
            const int number = static_cast<int>(element + 1);
            if (!known.box || known.box->margin != margin) {
                _unreadElements.push_back(number);
                index.Append(ZemMathBox2D{});
                continue;
            }
            // The index never finds empty bounds, which `ZemMathBox2D::Overlaps` may still find.
            if (known.box->bounds.IsEmpty()) _elementsOutOfIndex.push_back(number);
            index.Append(known.box->bounds);
        }
        index.Build();
        _elementIndex = std::move(index);
        _elementObstacles.Forget();
        _indexedMargin = margin;
        _isElementIndexCurrent = true;
    }

    /// The same as among all elements, from those near the path: the others are listed only for a second pass.
    void FindIndexedObstacles(const Request& request, const Points& path, const ZemRawCollint& constrainedSegments,
                              Obstacles& obstacles)
    {
        const double margin = _indexedMargin;
        const ZemMathBox2D pathBounds = ZemMathBox2D::Around(path);
        std::vector<int> near;
        for (const int element : _elementIndex.Overlapping(pathBounds)) near.push_back(element);
        if (!_elementsOutOfIndex.empty()) {
            std::vector<int> found;
            std::ranges::set_union(near, _elementsOutOfIndex, std::back_inserter(found));
            near = std::move(found);
        }
        std::vector<int> ledThrough;
        const PathSegments segments{path};
        for (const int number : near) {
            const ContextElement& element = _elements[number - 1];
            if (request.EndsOn(element.symbol.Get()) || !element.box->bounds.Overlaps(pathBounds)) continue;
            const Passage passage = PassageBy(segments, *element.box, margin, constrainedSegments);
            if (passage == Passage::LedThrough)
                ledThrough.push_back(number);
            else if (passage == Passage::Blocked)
                obstacles.areInTheWay = true;
        }
        if (!obstacles.areInTheWay) return;
        // All others are read now, so they are widened and indexed once for all the routes that go round them.
        const RoutingValues& values = request.values;
        if (!_elementObstacles.AreMadeFor(values.boxClearance, values.routeWidth))
            _elementObstacles.Make(_elements, margin, values.boxClearance, values.routeWidth);
        obstacles.kept = _elementObstacles.Router();
        std::vector<int> leftOut = std::move(ledThrough);
        _elementObstacles.ListElementsOf(request.start.symbol.GetImpl(), leftOut);
        _elementObstacles.ListElementsOf(request.end.symbol.GetImpl(), leftOut);
        std::ranges::sort(leftOut);
        leftOut.erase(std::unique(leftOut.begin(), leftOut.end()), leftOut.end());
        obstacles.leftOut = _elementObstacles.SeenNumbersOf(leftOut);
    }

    /// The same among the boxes that the view keeps, which are looked at all only for a second pass: the first looks
    /// at those near the path.
    void FindKeptObstacles(const Request& request, const Points& path, const ZemRawCollint& constrainedSegments,
                           Obstacles& obstacles)
    {
        const double margin = request.values.SymbolMargin();
        std::vector<int> near;
        _keptBoxes->ListOverlapping(ZemMathBox2D::Around(path), near);
        std::vector<int> ledThrough;
        const PathSegments segments{path};
        for (const int place : near) {
            if (request.EndsOn(_keptBoxes->SymbolAt(place).GetImpl())) continue;
            const Passage passage = PassageBy(segments, *_keptBoxes->BoxAt(place), margin, constrainedSegments);
            if (passage == Passage::LedThrough)
                ledThrough.push_back(place);
            else if (passage == Passage::Blocked)
                obstacles.areInTheWay = true;
        }
        if (!obstacles.areInTheWay) return;
        // The others are widened and indexed once for all the routes that go round them.
        obstacles.kept = KeptObstacles(request.values);
        std::vector<int> endPlaces;
        for (const Terminal* terminal : {&request.start, &request.end})
            if (const int place = PlaceOfSymbol(terminal->symbol.GetImpl(), terminal->position); place != 0)
                endPlaces.push_back(place);
        std::ranges::sort(endPlaces);
        std::ranges::set_union(ledThrough, endPlaces, std::back_inserter(obstacles.leftOut));
        obstacles.leftOut.erase(std::unique(obstacles.leftOut.begin(), obstacles.leftOut.end()),
                                obstacles.leftOut.end());
    }

    /// The view brings them up to date with its boxes, which do not change while this holds them, so they are asked
    /// for once for all the routes that this builds.
    std::shared_ptr<const ZemOrvAutomaticRouting> KeptObstacles(const RoutingValues& values)
    {
        if (!_keptObstacles || _keptObstaclesOf != _keptBoxes || _keptObstaclesClearance != values.boxClearance ||
            _keptObstaclesWidth != values.routeWidth) {
            _keptObstacles = _keptBoxes->Obstacles(values.boxClearance, values.routeWidth);
            _keptObstaclesOf = _keptBoxes;
            _keptObstaclesClearance = values.boxClearance;
            _keptObstaclesWidth = values.routeWidth;
        }
        return _keptObstacles;
    }

    /// The place of a symbol among the boxes that the view keeps, looked for near a point of it first; 0 for none.
    int PlaceOfSymbol(const ZemBaseUnknown* symbol, const ZemMathPoint2D& near) const
    {
        if (!symbol) return 0;
        std::vector<int> places;
        _keptBoxes->ListOverlapping(ZemMathBox2D::Around(near, near), places);
        for (const int place : places)
            if (_keptBoxes->SymbolAt(place).GetImpl() == symbol) return place;
        for (int place = 1; place <= _keptBoxes->Size(); ++place)
            if (_keptBoxes->SymbolAt(place).GetImpl() == symbol) return place;
        return 0;
    }

    /// Before other elements, or for a margin other than theirs.
    void TakeKeptBoxesAsElements()
    {
        if (!_keptBoxes) return;
        std::vector<ContextElement> kept;
        kept.reserve(_keptBoxes->Size() + _elements.size());
        for (int place = 1; place <= _keptBoxes->Size(); ++place)
            kept.push_back({_keptBoxes->SymbolAt(place).GetImpl(), _keptBoxes->BoxAt(place)});
        kept.insert(kept.end(), _elements.begin(), _elements.end());
        _elements = std::move(kept);
        _keptBoxes.reset();
        _isElementIndexCurrent = false;
    }

    ZemBaseUnknown_var _view;
    ViewContext* _context; ///< Null for a view that has none; it lives as long as the view's root.
    double _viewScale = 1;
    std::shared_ptr<const SymbolBoxes> _keptBoxes; ///< The first elements, when the view keeps their boxes.
    std::shared_ptr<const ZemOrvAutomaticRouting> _keptObstacles; ///< Those that `_keptObstaclesOf` make.
    std::shared_ptr<const SymbolBoxes> _keptObstaclesOf;
    double _keptObstaclesClearance = 0;
    double _keptObstaclesWidth = 0;
    std::vector<ContextElement> _elements;
    routing::RectangleIndex _elementIndex; ///< Over the bounds of `_elements`, numbered from 1, while current.
    std::vector<int> _elementsOutOfIndex;  ///< Those of them whose bounds are empty, in rising order.
    std::vector<int> _unreadElements;      ///< Those of them whose boxes are not read yet, in rising order.
    bool _hasLookedAtElements = false;
    double _indexedMargin = 0;
    bool _isElementIndexCurrent = false;
    ElementObstacles _elementObstacles; ///< Of `_elements` at `_indexedMargin`, while the index is current.
    RoutesToAvoid _routes;
    std::optional<EndsRead> _endsRead;
};

ZemOrvRouteModelBuilderFacade::ZemOrvRouteModelBuilderFacade(const ZemBaseUnknown_var& view)
    : _implementation{std::make_unique<Implementation>(view)}
{
}

ZemOrvRouteModelBuilderFacade::~ZemOrvRouteModelBuilderFacade() = default;

HRESULT ZemOrvRouteModelBuilderFacade::InitContext(const ZemListValZemBaseUnknown_var& elements,
                                                   const ZemListValZemBaseUnknown_var& routes)
{
    return _implementation->InitContext(elements, routes);
}

HRESULT ZemOrvRouteModelBuilderFacade::AddRouteInContext(const ZemBaseUnknown_var& route)
{
    const ZemIOrvRouteDescriptionAccess_var stored = route;
    ORV_CHECK_HANDLE(stored, E_UNEXPECTED);
    if (stored->GetVisuMode() != OrvVisuMode::Automatic) return S_FALSE;
    AddRoutesInContext({ContextRoute{route}});
    return S_OK;
}

void ZemOrvRouteModelBuilderFacade::AddRoutesInContext(ContextRoutes routes)
{
    _implementation->AddRoutes(std::move(routes));
}

HRESULT ZemOrvRouteModelBuilderFacade::AvoidSymbolsOfView()
{
    return _implementation->AvoidSymbolsOfView();
}

void ZemOrvRouteModelBuilderFacade::AvoidRoutesOfViewBut(const ZemListValZemBaseUnknown_var& routes)
{
    _implementation->AvoidRoutesOfViewBut(routes);
}

HRESULT ZemOrvRouteModelBuilderFacade::Build(const ZemBaseUnknown_var& route, ZemRawColldouble& description,
                                             ZemRawCollint& mapping)
{
    _implementation->ForgetEndsRead();
    const ZemIOrvRouteDescriptionAccess_var stored = route;
    ORV_CHECK_HANDLE(stored, E_UNEXPECTED);
    if (stored->GetVisuMode() != OrvVisuMode::Automatic) return S_FALSE;
    return _implementation->Build(route, description, mapping);
}

void ZemOrvRouteModelBuilderFacade::PassEndsTo(const ZemBaseUnknown_var& route)
{
    _implementation->PassEndsTo(route);
}
