#include "ZemGraphicAttributeSet.h"
#include "ZemIOrvGapManagerFactory.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvRouteIntersectionsAccess.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIVisProperties.h"
#include "ZemMathBox2D.h"
#include "ZemOrvChecks.h"
#include "ZemOrvMathematicServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemOrvViewPositioningServices.h"
#include "geometry/BoxIndex.h"
#include "placement/BoxCorners.h"
#include "services/Polylines.h"

#include <optional>
#include <span>

namespace {

using Points = ZemListValZemMathPoint2D;
using Objects = ZemListValZemBaseUnknown_var;

constexpr double kDefaultGapSpacing = 3;

/// The polyline of a route, or the closed outline of a symbol or text, in view coordinates.
struct ZemOrvPolylineItem {
    ZemBaseUnknown_var object;
    Points points;
};

/// A polyline of `Cutters`, read in place.
struct Cutter {
    const ZemBaseUnknown_var& object;
    std::span<const ZemMathPoint2D> points;
};

/// The room that a crossed object asks for, which is the number of its line type; nothing when it is not drawn.
std::optional<double> LineRoomOf(const ZemIVisProperties_var& object)
{
    if (!object) return std::nullopt;
    ZemGraphicAttributeSet look;
    object->GetGraphicAttributSet(look, ZemVisGeomType::Line);
    return look.GetLineType();
}

/// The segments of a polyline, from 1, along which `keep` holds.
template <class Keep>
std::vector<int> SegmentsWhere(const Points& polyline, Keep keep)
{
    std::vector<int> segments;
    for (int segment = 1; segment < polyline.Size(); ++segment)
        if (keep(polyline[segment + 1] - polyline[segment])) segments.push_back(segment);
    return segments;
}

/// Polylines that may cut a route, and the means to find those that come near one. They share one list of points:
/// thousands of small lists would lie scattered over the heap, and be slow to make and to free.
class Cutters {
public:
    void Add(const ZemOrvPolylineItem& item)
    {
        _objects.Append(item.object);
        _points.insert(_points.end(), item.points.begin(), item.points.end());
        _starts.Append(static_cast<int>(_points.size()));
        _boxes.Add(Size(), ZemMathBox2D::Around(item.points));
        _rooms.emplace_back();
    }

    int Size() const { return _objects.Size(); }

    Cutter At(int position) const
    {
        const auto first = _points.begin() + _starts[position];
        return {_objects[position], {first, _points.begin() + _starts[position + 1]}};
    }

    /// That of the polyline at `position`, asked of its object once.
    std::optional<double> LineRoomAt(int position)
    {
        std::optional<std::optional<double>>& room = _rooms[position - 1];
        if (!room) room = LineRoomOf(_objects[position]);
        return *room;
    }

    /// The positions of all that can cross those segments of the polyline, in rising order.
    std::vector<int> Near(const Points& polyline, std::span<const int> segments)
    {
        std::vector<int> found;
        for (const int segment : segments) {
            const auto box = ZemMathBox2D::Around(polyline[segment], polyline[segment + 1]).Grown(Crossings::kReach);
            _boxes.CollectOverlapping(box, found);
        }
        std::ranges::sort(found);
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

private:
    Objects _objects;
    std::vector<ZemMathPoint2D> _points;
    ZemRawCollint _starts{0}; ///< The offset of each polyline's first point, and then that of the end.
    geometry::BoxIndex _boxes;
    std::vector<std::optional<std::optional<double>>> _rooms; ///< Unset until asked for.
};

/// A point of a route, with the length of the route up to it.
struct Station {
    ZemMathPoint2D point;
    int segment;
    double abscissa;
};

/// On the first segment that has the point strictly inside.
std::optional<Station> FindStation(const Points& route, const ZemMathPoint2D& point)
{
    double lengthBefore = 0;
    for (int segment = 1; segment < route.Size(); ++segment) {
        if (ZemOrvMathematicServices::IsPointOnSegment(point, route[segment], route[segment + 1]))
            return Station{point, segment, lengthBefore + route[segment].DistanceTo(point)};
        lengthBefore += route[segment].DistanceTo(route[segment + 1]);
    }
    return std::nullopt;
}

/// A gap with the stretch of the route that it takes, its spacing on both sides included.
struct ZemOrvCrossingItem {
    OrvGapIntersection gap;
    Station start;
    Station end;
};

/// Collects the gaps of one route.
class RouteGaps {
public:
    RouteGaps(const ZemOrvPolylineItem& route, double spacing)
        : _route{route}, _spacing{spacing}, _segments{SegmentsWhere(route.points, [](auto&&) { return true; })}
    {
    }

    /// Only the segments that yield to the others are cut, so only routes near them are visited.
    void CutByRoutes(Cutters& routes, int priority)
    {
        if (priority != OrvGapOnVertical && priority != OrvGapOnHorizontal) return;
        const ZemMathVector2D yielding = priority == OrvGapOnVertical ? ZemMathVector2D{0, 1} : ZemMathVector2D{1, 0};
        const std::vector<int> yieldingSegments = SegmentsWhere(
            _route.points, [&](const ZemMathVector2D& direction) { return direction.IsParallel(yielding); });
        for (const int position : routes.Near(_route.points, yieldingSegments)) {
            const Cutter other = routes.At(position);
            if (other.object == _route.object) continue;
            const Crossings crossings{Span(), yieldingSegments, other.points};
            for (int crossing = 1; crossing <= crossings.points.Size(); ++crossing)
                if (const std::optional<double> room = routes.LineRoomAt(position))
                    Add(crossings.points[crossing], *room, crossings.segments[crossing]);
        }
    }

    void CutBySymbols(Cutters& symbols)
    {
        for (const int position : symbols.Near(_route.points, _segments))
            if (const std::optional<double> room = symbols.LineRoomAt(position))
                CutByOutline(symbols.At(position).points, *room);
    }

    void CutByTexts(Cutters& texts)
    {
        for (const int position : texts.Near(_route.points, _segments)) CutByOutline(texts.At(position).points, 0);
    }

    HRESULT Store()
    {
        const ZemIOrvRouteIntersectionsAccess_var stored = _route.object;
        ORV_CHECK_HANDLE(stored, S_OK);
        for (const ZemOrvCrossingItem& item : Merged()) ORV_CHECK_CALL(stored->AddGap(item.gap), E_UNEXPECTED);
        return S_OK;
    }

private:
    ZemMathVector2D DirectionOf(int segment) const { return _route.points[segment + 1] - _route.points[segment]; }
    std::span<const ZemMathPoint2D> Span() const { return {_route.points.begin(), _route.points.end()}; }

    /// The gap spans the first two crossings; a route that ends inside the outline has none.
    void CutByOutline(std::span<const ZemMathPoint2D> outline, double room)
    {
        const Crossings crossings{Span(), _segments, outline};
        if (crossings.points.Size() < 2) return;
        const ZemMathPoint2D& entry = crossings.points[1];
        const ZemMathPoint2D& exit = crossings.points[2];
        Add(Midpoint(entry, exit), entry.DistanceTo(exit) + 2 * room, crossings.segments[1]);
    }

    /// Drops a gap that, with its spacing, does not fit on one segment.
    void Add(const ZemMathPoint2D& center, double size, int segment)
    {
        const ZemMathVector2D along = DirectionOf(segment).Normalized();
        const auto middle = FindStation(_route.points, center);
        const auto start = FindStation(_route.points, center - _spacing * along - size / 2 * along);
        const auto end = FindStation(_route.points, center + _spacing * along + size / 2 * along);
        if (middle && start && end && start->segment == middle->segment && end->segment == middle->segment)
            _items.push_back({{center.x, center.y, size, segment}, *start, *end});
    }

    /// In route order, with each chain of overlapping gaps made one.
    std::vector<ZemOrvCrossingItem> Merged()
    {
        std::ranges::stable_sort(_items, {}, [](const ZemOrvCrossingItem& item) { return item.start.abscissa; });
        std::vector<ZemOrvCrossingItem> merged;
        for (const ZemOrvCrossingItem& item : _items) {
            if (merged.empty() || merged.back().end.abscissa <= item.start.abscissa)
                merged.push_back(item);
            else if (merged.back().end.abscissa < item.end.abscissa)
                Extend(merged.back(), item.end);
        }
        return merged;
    }

    void Extend(ZemOrvCrossingItem& item, const Station& end) const
    {
        const ZemMathPoint2D center = Midpoint(item.start.point, end.point);
        item.gap = {center.x, center.y, item.start.point.DistanceTo(end.point) - 2 * _spacing, item.gap.segment};
        item.end = end;
    }

    const ZemOrvPolylineItem& _route;
    double _spacing;
    std::vector<int> _segments; ///< All of them.
    std::vector<ZemOrvCrossingItem> _items;
};

/// Clockwise from the lower left.
Points ClosedOutlineOf(const BoxCorners& box)
{
    const auto& [lowerLeft, lowerRight, upperLeft, upperRight] = box;
    return {lowerLeft, upperLeft, upperRight, lowerRight, lowerLeft};
}

/// A route that cannot be read is reported, and takes part in nothing.
Cutters CollectRoutes(const Objects& routes)
{
    Cutters polylines;
    for (const ZemBaseUnknown_var& route : routes)
        if (Points points; SUCCEEDED(ReadPolyline(route, points))) polylines.Add({route, std::move(points)});
    return polylines;
}

HRESULT CollectTexts(const Objects& texts, const ZemMathTransformation2D& toView, Cutters& outlines)
{
    for (const ZemIOrvBoundingBoxAccess_var text : texts) {
        ORV_CHECK_HANDLE(text, E_UNEXPECTED);
        outlines.Add({text, ClosedOutlineOf(CornersOf(*text, toView))});
    }
    return S_OK;
}

/// A turned symbol cuts with the axis-parallel box around it.
HRESULT CollectOutline(const ZemIOrvBoundingBoxAccess_var& symbol, const ZemMathTransformation2D& toView,
                       Cutters& outlines)
{
    ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
    const auto [low, high] = ZemMathBox2D::Around(CornersOf(*symbol, toView));
    outlines.Add({symbol, ClosedOutlineOf({low, {high.x, low.y}, {low.x, high.y}, high})});
    return S_OK;
}

/// Collects the outlines of symbols and of their texts; what is not wanted is null.
HRESULT CollectSymbols(const Objects& symbols, Cutters* outlines, Cutters* textOutlines)
{
    for (const ZemIOrvSymbolAccess_var symbol : symbols) {
        if (!symbol) {
            ORV_REPORT_NULL_HANDLE();
            continue;
        }
        ZemMathTransformation2D toView;
        ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(symbol, toView), E_UNEXPECTED);
        if (textOutlines) {
            Objects texts;
            ORV_CHECK_CALL(symbol->GetTexts(texts), E_UNEXPECTED);
            ORV_PASS_FAILURE(CollectTexts(texts, toView, *textOutlines));
        }
        if (outlines) ORV_PASS_FAILURE(CollectOutline(symbol, toView, *outlines));
    }
    ORV_CHECK_POINTER(!outlines || outlines->Size() == symbols.Size(), E_UNEXPECTED);
    return S_OK;
}

} // namespace

HRESULT ZemOrvRoutingToolbox::ComputeRoutesIntersections(const Objects& routes, const Objects& symbols,
                                                         const Objects& annotations, bool withRoutes, bool withSymbols,
                                                         bool withTexts, const ZemIOrvGapProperties_var& gapProperties)
{
    ORV_CHECK_HANDLE(gapProperties, E_UNEXPECTED);
    Cutters polylines = CollectRoutes(routes);
    Cutters symbolOutlines;
    Cutters textOutlines;
    if (withTexts) ORV_PASS_FAILURE(CollectTexts(annotations, {}, textOutlines));
    ORV_PASS_FAILURE(
        CollectSymbols(symbols, withSymbols ? &symbolOutlines : nullptr, withTexts ? &textOutlines : nullptr));

    const double spacing = gapProperties->GetGapSpacing();
    const int priority = gapProperties->GetGapPriority();
    for (int position = 1; position <= polylines.Size(); ++position) {
        const Cutter cutter = polylines.At(position);
        const ZemOrvPolylineItem route{cutter.object, Points(cutter.points.begin(), cutter.points.end())};
        RouteGaps gaps{route, spacing};
        if (withRoutes) gaps.CutByRoutes(polylines, priority);
        gaps.CutBySymbols(symbolOutlines);
        gaps.CutByTexts(textOutlines);
        ORV_PASS_FAILURE(gaps.Store());
    }
    return S_OK;
}

HRESULT ZemOrvRoutingToolbox::InitializeGapManager(const ZemIOrvSymbolSet_var& view)
{
    ORV_CHECK_HANDLE(view, E_UNEXPECTED);
    if (ZemIOrvGapPropertiesAccess_var{view->GetGapManager()}) return S_OK;

    const ZemIOrvGapManagerFactory_var factory = view;
    ORV_CHECK_HANDLE(factory, E_UNEXPECTED);
    const ZemIOrvGapPropertiesAccess_var manager = factory->CreateGapManager();
    ORV_CHECK_HANDLE(manager, E_UNEXPECTED);
    manager->SetGapVisuMode(OrvGapOpening);
    manager->SetGapSpacing(kDefaultGapSpacing);
    manager->SetGapPriority(OrvGapOnVertical);
    return S_OK;
}
