#include "services/GapCutting.h"

#include "ZemGraphicAttributeSet.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvRouteIntersectionsAccess.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemISpecObject.h"
#include "ZemIVisProperties.h"
#include "ZemOrvChecks.h"
#include "ZemOrvMathematicServices.h"
#include "ZemOrvViewPositioningServices.h"
#include "placement/BoxCorners.h"
#include "representations/Representations.h"
#include "services/Polylines.h"
#include "support/Features.h"
#include "support/Views.h"

#include <algorithm>

namespace gaps {
namespace {

LineRoom LineRoomOf(const ZemIVisProperties_var& object)
{
    if (!object) return std::nullopt;
    ZemGraphicAttributeSet look;
    object->GetGraphicAttributSet(look, ZemVisGeomType::Line);
    return look.GetLineType();
}

/// The segments of a polyline, from 1, along which `keep` holds.
template <class Keep>
std::vector<int> SegmentsWhere(std::span<const ZemMathPoint2D> polyline, Keep keep)
{
    std::vector<int> segments;
    for (std::size_t segment = 1; segment < polyline.size(); ++segment)
        if (keep(polyline[segment] - polyline[segment - 1])) segments.push_back(static_cast<int>(segment));
    return segments;
}

/// A point of a route, with the length of the route up to it.
struct Station {
    ZemMathPoint2D point;
    int segment;
    double abscissa;
};

/// On the first segment that has the point strictly inside.
std::optional<Station> FindStation(std::span<const ZemMathPoint2D> route, const ZemMathPoint2D& point)
{
    double lengthBefore = 0;
    for (std::size_t segment = 1; segment < route.size(); ++segment) {
        if (ZemOrvMathematicServices::IsPointOnSegment(point, route[segment - 1], route[segment]))
            return Station{point, static_cast<int>(segment), lengthBefore + route[segment - 1].DistanceTo(point)};
        lengthBefore += route[segment - 1].DistanceTo(route[segment]);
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
    RouteGaps(const ZemBaseUnknown_var& route, std::span<const ZemMathPoint2D> points, double spacing)
        : _route{route}, _points{points}, _spacing{spacing},
          _segments{SegmentsWhere(points, [](auto&&) { return true; })}, _ownSegments{geometry::Segment::AllOf(points)}
    {
    }

    /// Only the segments that yield to the others are cut, so only routes near them are visited.
    void CutByRoutes(Cutters& routes, int priority)
    {
        if (priority != OrvGapOnVertical && priority != OrvGapOnHorizontal) return;
        const ZemMathVector2D yielding = priority == OrvGapOnVertical ? ZemMathVector2D{0, 1} : ZemMathVector2D{1, 0};
        const std::vector<int> yieldingSegments =
            SegmentsWhere(_points, [&](const ZemMathVector2D& direction) { return direction.IsParallel(yielding); });
        for (const int position : routes.Near(_points, yieldingSegments)) {
            if (routes.ObjectAt(position) == _route) continue;
            const Crossings crossings = CrossingsWith(routes.PointsAt(position), yieldingSegments);
            for (int crossing = 1; crossing <= crossings.points.Size(); ++crossing)
                if (const LineRoom room = routes.LineRoomAt(position))
                    Add(crossings.points[crossing], *room, crossings.segments[crossing]);
        }
    }

    /// The room of a symbol is asked for only when the route passes through its outline, so that one never asked
    /// for has cut nothing.
    void CutBySymbols(Cutters& symbols)
    {
        for (const int position : symbols.Near(_points, _segments)) {
            const Crossings crossings = CrossingsWith(symbols.PointsAt(position), _segments);
            if (!PassesThrough(crossings)) continue;
            if (const LineRoom room = symbols.LineRoomAt(position)) CutByOutline(crossings, *room);
        }
    }

    void CutByTexts(Cutters& texts)
    {
        for (const int position : texts.Near(_points, _segments)) {
            const Crossings crossings = CrossingsWith(texts.PointsAt(position), _segments);
            if (PassesThrough(crossings)) CutByOutline(crossings, 0);
        }
    }

    /// In route order, with each chain of overlapping gaps made one.
    std::vector<OrvGapIntersection> Merged()
    {
        std::ranges::stable_sort(_items, {}, [](const ZemOrvCrossingItem& item) { return item.start.abscissa; });
        std::vector<ZemOrvCrossingItem> merged;
        for (const ZemOrvCrossingItem& item : _items) {
            if (merged.empty() || merged.back().end.abscissa <= item.start.abscissa)
                merged.push_back(item);
            else if (merged.back().end.abscissa < item.end.abscissa)
                Extend(merged.back(), item.end);
        }
        std::vector<OrvGapIntersection> gaps;
        gaps.reserve(merged.size());
        for (const ZemOrvCrossingItem& item : merged) gaps.push_back(item.gap);
        return gaps;
    }

private:
    ZemMathVector2D DirectionOf(int segment) const { return _points[segment] - _points[segment - 1]; }

    /// Where those segments of the route cross `other`.
    Crossings CrossingsWith(std::span<const ZemMathPoint2D> other, std::span<const int> segments)
    {
        geometry::Segment::AllOf(other, _otherSegments);
        return {_ownSegments, segments, _otherSegments};
    }

    /// A route that ends inside an outline crosses it once at most.
    static bool PassesThrough(const Crossings& crossings) { return crossings.points.Size() >= 2; }

    /// The gap spans the first two crossings.
    void CutByOutline(const Crossings& crossings, double room)
    {
        const ZemMathPoint2D& entry = crossings.points[1];
        const ZemMathPoint2D& exit = crossings.points[2];
        Add(Midpoint(entry, exit), entry.DistanceTo(exit) + 2 * room, crossings.segments[1]);
    }

    /// Drops a gap that, with its spacing, does not fit on one segment.
    void Add(const ZemMathPoint2D& center, double size, int segment)
    {
        const ZemMathVector2D along = DirectionOf(segment).Normalized();
        const auto middle = FindStation(_points, center);
        const auto start = FindStation(_points, center - _spacing * along - size / 2 * along);
        const auto end = FindStation(_points, center + _spacing * along + size / 2 * along);
        if (middle && start && end && start->segment == middle->segment && end->segment == middle->segment)
            _items.push_back({{center.x, center.y, size, segment}, *start, *end});
    }

    void Extend(ZemOrvCrossingItem& item, const Station& end) const
    {
        const ZemMathPoint2D center = Midpoint(item.start.point, end.point);
        item.gap = {center.x, center.y, item.start.point.DistanceTo(end.point) - 2 * _spacing, item.gap.segment};
        item.end = end;
    }

    const ZemBaseUnknown_var& _route;
    std::span<const ZemMathPoint2D> _points;
    double _spacing;
    std::vector<int> _segments;                                   ///< All of them.
    std::vector<std::optional<geometry::Segment>> _ownSegments;   ///< Made once for all that it meets.
    std::vector<std::optional<geometry::Segment>> _otherSegments; ///< Of the one it meets now.
    std::vector<ZemOrvCrossingItem> _items;
};

/// Clockwise from the lower left.
Points ClosedOutlineOf(const BoxCorners& box)
{
    const auto& [lowerLeft, lowerRight, upperLeft, upperRight] = box;
    return {lowerLeft, upperLeft, upperRight, lowerRight, lowerLeft};
}

std::span<const ZemMathPoint2D> SpanOf(const Points& points)
{
    return {points.begin(), points.end()};
}

/// A turned symbol cuts with the axis-parallel box around it.
Points AxisParallelOutlineOf(const BoxCorners& corners)
{
    const auto [low, high] = ZemMathBox2D::Around(corners);
    return ClosedOutlineOf({low, {high.x, low.y}, {low.x, high.y}, high});
}

HRESULT CollectTexts(const Objects& texts, const ZemMathTransformation2D& toView, std::vector<Outline>& outlines)
{
    for (const ZemIOrvBoundingBoxAccess_var text : texts) {
        ORV_CHECK_HANDLE(text, E_UNEXPECTED);
        outlines.push_back({text, ClosedOutlineOf(CornersOf(*text, toView))});
    }
    return S_OK;
}

/// A text of the view has its box in the frame of the view root, which the view's scale takes whole into the view, as
/// it takes a group and as the text is drawn. A text held by anything else keeps its box as it is.
ZemMathTransformation2D HolderInView(const ZemBaseUnknown_var& text)
{
    const ZemISpecObject_var holder = FatherOf(text);
    return ZemIOrvSymbolSet_var{holder} ? FrameOfMembersInView(holder) : ZemMathTransformation2D{};
}

HRESULT CollectViewTexts(const Objects& texts, std::vector<Outline>& outlines)
{
    for (const ZemBaseUnknown_var& text : texts) ORV_PASS_FAILURE(CollectTexts({text}, HolderInView(text), outlines));
    return S_OK;
}

/// Where a symbol stands in the view, unless `isPlaced`, and the outlines of its texts there when they are wanted.
HRESULT ReadPlaceAndTexts(const ZemIOrvSymbolAccess_var& symbol, std::vector<Outline>* textOutlines,
                          ZemMathTransformation2D& toView, bool isPlaced = false)
{
    ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
    if (!isPlaced)
        ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(symbol, toView), E_UNEXPECTED);
    if (textOutlines) {
        Objects texts;
        ORV_CHECK_CALL(symbol->GetTexts(texts), E_UNEXPECTED);
        ORV_PASS_FAILURE(CollectTexts(texts, toView, *textOutlines));
    }
    return S_OK;
}

} // namespace

int Cutters::Add(ZemBaseUnknown_var object, std::span<const ZemMathPoint2D> points)
{
    const int slot = TakeSlot();
    _objects[slot - 1] = std::move(object);
    Place(slot, points);
    _boxes.Set(slot - 1, ZemMathBox2D::Around(points));
    _isKept.Set(slot - 1, true);
    _ranks.Set(slot - 1, slot);
    _arrivals.Set(slot - 1, ++_arrived);
    _rooms.Set(slot - 1, std::nullopt);
    _index.Set(slot, _boxes[slot - 1]);
    return slot;
}

int Cutters::TakeSlot()
{
    if (_free.empty()) {
        _objects.emplace_back();
        _spans.Append({nullptr, 0, 0, _generation});
        _boxes.Append(ZemMathBox2D{});
        _isKept.Append(false);
        _ranks.Append(0);
        _arrivals.Append(0);
        _rooms.Append(std::nullopt);
        return Size();
    }
    const int slot = _free.back();
    _free.pop_back();
    return slot;
}

void Cutters::Place(int slot, std::span<const ZemMathPoint2D> points)
{
    Span span = _spans[slot - 1];
    if (points.size() > span.room) {
        if (span.generation == _generation) _unusedPoints += span.room;
        span = {TakeRoom(points.size()), 0, points.size(), _generation};
    }
    std::ranges::copy(points, span.first);
    span.size = points.size();
    _spans.Set(slot - 1, span);
    PackSome();
}

ZemMathPoint2D* Cutters::TakeRoom(std::size_t count)
{
    if (count == 0) return nullptr;
    _takenPoints += count;
    if (count >= kBlockPoints)
        return _blocks.emplace_back(std::make_unique_for_overwrite<ZemMathPoint2D[]>(count)).get();
    if (!_block || count > kBlockPoints - _blockFill) {
        if (_block) {
            _unusedPoints += kBlockPoints - _blockFill;
            _takenPoints += kBlockPoints - _blockFill;
            _blocks.push_back(std::move(_block));
        }
        _block = std::make_unique_for_overwrite<ZemMathPoint2D[]>(kBlockPoints);
        _blockFill = 0;
    }
    ZemMathPoint2D* const room = _block.get() + _blockFill;
    _blockFill += count;
    return room;
}

void Cutters::PackSome()
{
    if (_formerBlocks.empty()) {
        if (_unusedPoints <= kFewestUnusedPoints || 2 * _unusedPoints <= _takenPoints) return;
        _formerBlocks = std::move(_blocks);
        _formerBlocks.push_back(std::move(_block));
        _blocks.clear();
        ++_generation;
        _takenPoints = 0;
        _unusedPoints = 0;
        _packedSlots = 0;
    }
    // A slot that came or was placed anew since the packing began has its points in the current blocks already.
    const int last = std::min(Size(), _packedSlots + static_cast<int>(kPackedPerPlaced));
    for (; _packedSlots < last; ++_packedSlots) {
        Span span = _spans[static_cast<std::size_t>(_packedSlots)];
        if (span.generation == _generation) continue;
        ZemMathPoint2D* const room = TakeRoom(span.room);
        std::copy_n(span.first, span.size, room);
        span.first = room;
        span.generation = _generation;
        _spans.Set(static_cast<std::size_t>(_packedSlots), span);
    }
    if (_packedSlots == Size()) _formerBlocks.clear();
}

std::span<const ZemMathPoint2D> Cutters::PointsAt(int slot) const
{
    const Span& span = _spans[slot - 1];
    return {span.first, span.size};
}

LineRoom Cutters::LineRoomAt(int slot)
{
    if (!_rooms[slot - 1]) _rooms.Set(slot - 1, LineRoomOf(_objects[slot - 1]));
    return *_rooms[slot - 1];
}

std::vector<int> Cutters::Near(std::span<const ZemMathPoint2D> polyline, std::span<const int> segments)
{
    const auto reachOf = [&](int segment) {
        return ZemMathBox2D::Around(polyline[segment - 1], polyline[segment]).Grown(Crossings::kReach);
    };
    // One search around all the segments, less what comes near none of them, finds what a search around each would.
    std::vector<int> found;
    if (segments.empty()) return found;
    ZemMathBox2D around;
    for (const int segment : segments) around.Include(reachOf(segment));
    CollectOverlapping(around, found);
    std::erase_if(found, [&](int slot) {
        return std::ranges::none_of(segments, [&](int segment) { return reachOf(segment).Overlaps(BoxAt(slot)); });
    });
    // No two kept ones share a rank, so this order does not hang on the one in which the index gives them.
    std::ranges::sort(found, {}, [&](int slot) { return _ranks[slot - 1]; });
    return found;
}

void Cutters::CollectOverlapping(const ZemMathBox2D& box, std::vector<int>& found)
{
    _index.CollectOverlapping(box, found);
}

void Cutters::Replace(int slot, std::span<const ZemMathPoint2D> points)
{
    Place(slot, points);
    _boxes.Set(slot - 1, ZemMathBox2D::Around(points));
    _rooms.Set(slot - 1, std::nullopt);
    _index.Set(slot, _boxes[slot - 1]);
}

void Cutters::Remove(int slot)
{
    if (!_isKept[slot - 1]) return;
    _isKept.Set(slot - 1, false);
    // Now, while it is near at hand, rather than when its slot is taken again.
    _objects[slot - 1] = nullptr;
    Span span = _spans[slot - 1];
    span.size = 0;
    _spans.Set(slot - 1, span);
    _boxes.Set(slot - 1, ZemMathBox2D{});
    _index.Remove(slot);
    _removed.push_back(slot);
}

void Cutters::ReleaseRemoved()
{
    // The first removed is taken first.
    _free.insert(_free.end(), _removed.rbegin(), _removed.rend());
    _removed.clear();
}

std::vector<OrvGapIntersection> CutGaps(const ZemBaseUnknown_var& route, std::span<const ZemMathPoint2D> points,
                                        Cutters& routes, Cutters& symbols, Cutters& texts, bool withRoutes,
                                        double spacing, int priority)
{
    RouteGaps gaps{route, points, spacing};
    if (withRoutes) gaps.CutByRoutes(routes, priority);
    gaps.CutBySymbols(symbols);
    gaps.CutByTexts(texts);
    return gaps.Merged();
}

HRESULT StoreGaps(const ZemBaseUnknown_var& route, std::span<const OrvGapIntersection> gaps)
{
    const ZemIOrvRouteIntersectionsAccess_var stored = route;
    ORV_CHECK_HANDLE(stored, S_OK);
    for (const OrvGapIntersection& gap : gaps) ORV_CHECK_CALL(stored->AddGap(gap), E_UNEXPECTED);
    return S_OK;
}

Cutters CollectRoutes(const Objects& routes)
{
    Cutters polylines;
    for (const ZemBaseUnknown_var& route : routes)
        if (Points points; SUCCEEDED(ReadPolyline(route, points))) polylines.Add(route, SpanOf(points));
    return polylines;
}

std::vector<ZemBaseUnknown_var> ReadFromOthers(const ZemBaseUnknown_var& symbol)
{
    const ZemIOrvRepresentationSetAccess_var representations = symbol;
    const ZemIOrvApplicativeDataOwner_var owner = symbol;
    std::vector<ZemBaseUnknown_var> read;
    for (ZemBaseUnknown_var feature : {representations ? representations->GetCurrentRepresentation() : nullptr,
                                       owner ? owner->GetApplicativeMetadata() : nullptr})
        if (feature && !IsBelow(feature, symbol)) read.push_back(std::move(feature));
    return read;
}

HRESULT ReadOutline(const ZemBaseUnknown_var& text, Points& outline)
{
    std::vector<Outline> outlines;
    ORV_PASS_FAILURE(CollectViewTexts({text}, outlines));
    outline = std::move(outlines.front().points);
    return S_OK;
}

HRESULT ReadOutlines(const ZemBaseUnknown_var& symbol, Points* outline, std::vector<Outline>* textOutlines,
                     std::optional<ZemMathBox2D>* ownBox, const ZemMathTransformation2D* placement)
{
    if (ownBox) ownBox->reset();
    ZemMathTransformation2D toView = placement ? *placement : ZemMathTransformation2D{};
    ORV_PASS_FAILURE(ReadPlaceAndTexts(symbol, textOutlines, toView, placement != nullptr));
    if (!outline) return S_OK;
    // A box of representations is mapped here as the symbol's box access maps it, which gives four times (0, 0)
    // when there is none.
    if (TakesBoxOfRepresentations(symbol)) {
        const std::optional<ZemMathBox2D> own = BoxOfRepresentations(symbol);
        if (ownBox) *ownBox = own;
        *outline = AxisParallelOutlineOf(own ? CornersOf(*own, toView) : BoxCorners{});
        return S_OK;
    }
    const ZemIOrvBoundingBoxAccess_var box = symbol;
    ORV_CHECK_HANDLE(box, E_UNEXPECTED);
    *outline = AxisParallelOutlineOf(CornersOf(*box, toView));
    return S_OK;
}

HRESULT ReadPlacedOutlines(const ZemBaseUnknown_var& symbol, const ZemMathBox2D& ownBox,
                           const ZemMathTransformation2D* toView, Points* outline, std::vector<Outline>* textOutlines)
{
    ZemMathTransformation2D placement = toView ? *toView : ZemMathTransformation2D{};
    ORV_PASS_FAILURE(ReadPlaceAndTexts(symbol, textOutlines, placement, toView != nullptr));
    if (outline) *outline = AxisParallelOutlineOf(CornersOf(ownBox, placement));
    return S_OK;
}

HRESULT CollectOutlines(const Objects& annotations, const Objects& symbols, Cutters* symbolOutlines,
                        Cutters* textOutlines, std::vector<int>* textCounts,
                        std::vector<std::optional<ZemMathBox2D>>* ownBoxes, const PlacementFinder& findPlacement)
{
    std::vector<Outline> texts;
    if (textOutlines) ORV_PASS_FAILURE(CollectViewTexts(annotations, texts));
    for (const ZemBaseUnknown_var& symbol : symbols) {
        if (!ZemIOrvSymbolAccess_var{symbol}) {
            ORV_REPORT_NULL_HANDLE();
            continue;
        }
        Points outline;
        const std::size_t textsBefore = texts.size();
        std::optional<ZemMathBox2D> ownBox;
        ZemMathTransformation2D toView;
        const bool isPlaced = findPlacement && findPlacement(symbol, toView);
        ORV_PASS_FAILURE(ReadOutlines(symbol, symbolOutlines ? &outline : nullptr, textOutlines ? &texts : nullptr,
                                      &ownBox, isPlaced ? &toView : nullptr));
        if (ownBoxes) ownBoxes->push_back(ownBox);
        if (textCounts) textCounts->push_back(static_cast<int>(texts.size() - textsBefore));
        if (symbolOutlines) symbolOutlines->Add(symbol, SpanOf(outline));
    }
    ORV_CHECK_POINTER(!symbolOutlines || symbolOutlines->Size() == symbols.Size(), E_UNEXPECTED);
    if (textOutlines)
        for (const Outline& text : texts) textOutlines->Add(text.object, SpanOf(text.points));
    return S_OK;
}

} // namespace gaps
