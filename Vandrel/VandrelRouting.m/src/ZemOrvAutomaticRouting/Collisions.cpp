#include "Contacts.h"
#include "Operations.h"
#include "Traces.h"

namespace routing {
namespace {

/// The side of a stub box through which its stub leaves it.
constexpr int kStubExitSide = 3;

/// A contact of the tested segment with a side of a box, or its overlap with a segment of a reference route.
struct Hit {
    Obstacle obstacle;
    int side;
    Contact contact;
};

/// Follows a candidate, segment by segment, up to its first collision.
class Examiner {
public:
    Examiner(const Router& router, int route) : _router{router}, _trace{router.trace}, _points{router.PointsOf(route)}
    {
    }

    Examination Run()
    {
        for (_segment = 1; _segment <= LastSegment() && !_found.collision && !_found.startsInCollision; ++_segment)
            ExamineSegment({_points[_segment - 1], _points[_segment]});
        if (_found.collision) _found.startsInCollision = false;
        return _found;
    }

private:
    int LastSegment() const { return static_cast<int>(_points.size()) - 1; }
    bool IsFirst() const { return _segment == 1; }
    bool IsLast() const { return _segment == LastSegment(); }

    void ExamineSegment(const Segment& segment)
    {
        _trace.Debug(kOperations, "====================check segment ", _segment);
        _length = segment.Span().Norm();
        if (_length <= kCoarse) return;
        const Vector direction = segment.Span() / _length;
        if (IsFirst() && !LeavesStartProperly(direction)) {
            _found.startsInCollision = true;
            return;
        }

        _tested = WithoutStubs(segment, direction);
        if (IsFirst() && IsInForeignBox(_tested.from)) _found.startsInCollision = true;
        if (Coincide(_tested.from, _tested.to)) return;

        CollectHits();
        for (std::size_t hit = 0; hit < _hits.size() && !_found.collision; ++hit)
            if (_hits[hit].obstacle.kind == Obstacle::kRefRoute || EntersBoxAt(hit))
                _found.collision = CollisionAt(_hits[hit]);
    }

    bool FollowsLineOf(const Vector& direction, const Vector& extremityDirection) const
    {
        return std::abs(Cross(direction, extremityDirection)) <= kCoarse * _length;
    }

    bool LeavesStartProperly(const Vector& direction) const
    {
        // The first segment is never tested against the start box, so it must not turn back into it.
        const bool hasSymbol = _router._AutoStartBox != 0 && !_router.boxes[_router._AutoStartBox].IsErased();
        if (hasSymbol && Dot(direction, _router._AutoStartDir) < 0) return false;
        return FollowsLineOf(direction, _router._AutoStartDir) && _length >= _router._AutoStartClearance - kCoarse;
    }

    Segment WithoutStubs(Segment segment, const Vector& direction) const
    {
        if (IsFirst()) segment.from += _router._AutoStartClearance * Dot(direction, _router._AutoStartDir) * direction;
        if (IsLast() && FollowsLineOf(direction, _router._AutoEndDir))
            segment.to += _router._AutoEndClearance * Dot(direction, _router._AutoEndDir) * direction;
        return segment;
    }

    bool IsInForeignBox(const Point& stubEnd) const
    {
        for (const int box : BoxesNear(_router, stubEnd))
            if (box != _router._AutoStartStubBox && box != _router._AutoStartBox && IsInternal(_router, stubEnd, box))
                return true;
        return false;
    }

    void CollectHits()
    {
        _hits.clear();
        const Rectangle area = Rectangle::Around(_tested.from, _tested.to);
        for (const int box : BoxesNear(_router, area))
            if (AreWithin(_router.boxBounds[box], area, kCoarse) && IsInTheWay(box)) CollectHitsOnBox(box);
        for (const int ref : RefRoutesNear(_router, area))
            if (AreWithin(_router.refBounds[ref].Grown(_router._AutoWidth), area, kCoarse)) CollectHitsOnRefRoute(ref);
        if (_trace.Dumps()) DumpHits();
    }

    bool IsInTheWay(int box) const
    {
        return !(IsFirst() && box == _router._AutoStartBox) && !(IsLast() && box == _router._AutoEndBox) &&
               !_router.boxes[box].IsErased();
    }

    void CollectHitsOnBox(int box)
    {
        _trace.Debug(kOperations, "-----check box ", box);
        // The segment next to a stub may run through the clearance of the stub's own symbol.
        const bool followsStub = (_segment == 2 && box == _router._AutoStartBox) ||
                                 (_segment == LastSegment() - 1 && box == _router._AutoEndBox);
        const bool isOwnStubBox =
            (IsFirst() && box == _router._AutoStartStubBox) || (IsLast() && box == _router._AutoEndStubBox);
        const Contour contour = _router.ContourOf(box, followsStub ? Outline::Own : Outline::Offset);
        for (int side = 1; side <= contour.Size(); ++side) {
            if (isOwnStubBox && side == kStubExitSide) continue;
            const Contact contact = AutoIntersectSegments(_trace, _tested, contour.Side(side));
            if (MayEnterAt(contact)) Record({{Obstacle::kBox, box}, side, contact});
        }
    }

    bool MayEnterAt(const Contact& contact) const
    {
        if (contact.Diag1 != ContactKind::AtEnd) return contact && !contact.IsOverlap();
        const double width = _router._AutoWidth;
        return !_router._AutoParallelMode || (IsFirst() && contact.w1Min > (_length - width) / _length) ||
               (IsLast() && contact.w1Min < width / _length);
    }

    void CollectHitsOnRefRoute(int ref)
    {
        _trace.Debug(kOperations, "-----check ref route ", ref);
        const PointSpan refPoints = _router.PointsOfRef(ref);
        for (int refSegment = 1; refSegment < std::ssize(refPoints); ++refSegment) {
            const Contact contact = ContactWithRefRoute(_router, _tested, refPoints, refSegment);
            if (contact.IsOverlap())
                Record({{Obstacle::kRefRoute, ref}, refSegment, contact});
            else if (contact)
                ++_found.crossings;
        }
    }

    /// Keeps the hits in their order along the segment, and equal ones in the order they were found.
    void Record(const Hit& hit)
    {
        const auto isLater = [&](const Hit& other) { return other.contact.w1Min > hit.contact.w1Min; };
        _hits.insert(std::ranges::find_if(_hits, isLater), hit);
    }

    /// The end of the segment closes the list of hits.
    double ParameterOf(std::size_t hit) const { return hit < _hits.size() ? _hits[hit].contact.w1Min : 1.0; }

    /// Probes the stretch after a hit. Hits at one place, as at a corner, enclose no stretch, so the probe moves on.
    bool EntersBoxAt(std::size_t hit) const
    {
        for (std::size_t next = hit + 1; next <= _hits.size(); ++next) {
            const Point probe = _tested.At((ParameterOf(hit) + ParameterOf(next)) / 2);
            if (IsInternal(_router, probe, _hits[hit].obstacle.number)) return true;
            const Vector halfStretch = (ParameterOf(next) - ParameterOf(next - 1)) / 2 * _tested.Span();
            if (halfStretch.SquareNorm() > kCoincident) break;
        }
        return false;
    }

    Collision CollisionAt(const Hit& hit) const
    {
        const auto& [obstacle, side, contact] = hit;
        const Point point = _tested.At(contact.w1Min);
        if (obstacle.kind == Obstacle::kBox) {
            const Contour corners = _router.ContourOf(obstacle.number);
            return {_segment, point, obstacle, corners[side], corners[side - 1], corners[side + 1], corners[side + 2]};
        }
        const PointSpan refPoints = _router.PointsOfRef(obstacle.number);
        const Segment followed{refPoints[side - 1], refPoints[side]};
        const Point begin = followed.At(contact.w2Min);
        const Point end = followed.At(contact.w2Max);
        const Vector aside = _router._AutoWidth * LeftNormal(Direction(begin, end));
        return {_segment, point, obstacle, begin - aside, end - aside, begin + aside, end + aside};
    }

    void DumpHits() const
    {
        PrintLine("Seg ", _segment, " Interference elements ", _hits.size());
        for (const auto& [obstacle, side, contact] : _hits)
            PrintLine(" ", NameOf(obstacle), obstacle.number, "  seg ", side, "  w ", contact.w1Min);
    }

    const Router& _router;
    const Tracer& _trace;
    PointSpan _points;
    Examination _found;

    int _segment = 0;
    double _length = 0; ///< Of the whole segment.
    Segment _tested;    ///< The segment without the stubs that it holds.
    std::vector<Hit> _hits;
};

} // namespace

Examination AutoCheckCollision(const Router& router, int route)
{
    router.trace.Enter(kOperations, "AutoCheckCollision  route ", route);
    const Examination examination = Examiner{router, route}.Run();
    if (router.trace.Debugs()) PrintExaminationExit(router, route, examination);
    return examination;
}

} // namespace routing
