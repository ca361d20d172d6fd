#include "ZemOrvWayPointLinkRep.h"

#include "ZemViewer.h"
#include "linkpaths/WayPoints.h"

using namespace linkpaths;

namespace {

/// Coordinates that differ by less are taken as equal.
constexpr float kNegligible = 0.1f;

/// At scale 1, segments that are shorter or closer together than this are cleaned away.
constexpr float kSnapTolerance = 3;

enum class Change { None, Moved, Turned, Reversed };

Change Classify(const OrvLinkEnd& before, const OrvLinkEnd& after)
{
    if (after.direction == before.direction) return after.point == before.point ? Change::None : Change::Moved;
    return after.direction == Opposite(before.direction) ? Change::Reversed : Change::Turned;
}

/// The user holds a key down to have tiny steps removed while dragging an end.
bool IsCleanUpKeyPressed()
{
    ZemViewer* viewer = ZemViewer::GetCurrentViewer();
    const ZemKeyboardEvent* event = viewer ? viewer->GetVizViewer().GetKeyboardEvent() : nullptr;
    return event && event->keyState == ZemKeyboardEvent::kPressed;
}

/// Gives the path a stub out of a turned end. `tip` is the former end point and `corner` its neighbour.
void BendIntoStub(Point& tip, Point& corner, const OrvLinkEnd& end)
{
    const Axis axis = AxisOf(end.direction);
    tip = Advanced(end.point, end.direction, kStubLength);
    corner[axis] = tip[axis];
}

/// Brings the segment between two corners in front of an end that the path leaves the wrong way.
void PullInFront(Point& near, Point& far, const OrvLinkEnd& end, float wrongLength)
{
    const Axis axis = AxisOf(end.direction);
    near[axis] = far[axis] = Advanced(end.point, end.direction, wrongLength < kStubLength ? 0 : kStubLength)[axis];
}

} // namespace

ZemOrvWayPointLinkRep::ZemOrvWayPointLinkRep()
{
    const OrvLinkEnd origin{.point = {}, .isFixed = false};
    SetExtremities(origin, origin);
    ComputePath();
}

void ZemOrvWayPointLinkRep::SetNbWayPoints(int count)
{
    _wayPoints.assign(std::max(count, 0), Point{});
    _state = count > 0 ? State::WayPointsGiven : State::Fresh;
}

void ZemOrvWayPointLinkRep::SetScales(float x, float y)
{
    if (x != 0 && y != 0) _scales = {x, y};
}

// Until there is a polyline, the laid-out segments stand in for it.

int ZemOrvWayPointLinkRep::CountSegments() const
{
    return static_cast<int>(HasPolyline() ? _polyline.size() - 1 : _segments.size());
}

std::pair<Point, Point> ZemOrvWayPointLinkRep::GetSegmentPoints(int segment) const
{
    if (HasPolyline()) return {_polyline[segment - 1], _polyline[segment]};
    return {_segments[segment - 1].GetStartPoint(), _segments[segment - 1].GetEndPoint()};
}

Direction ZemOrvWayPointLinkRep::GetSegmentDirection(int segment) const
{
    if (segment < 1 || segment > CountSegments()) return Direction::None;
    if (!HasPolyline()) return _segments[segment - 1].GetDirection();
    if (GetSegmentLength(segment) == 0) return Direction::None;
    const auto [from, to] = GetSegmentPoints(segment);
    return Towards(from, to, Span(from, to, Axis::X) >= kNegligible ? Axis::X : Axis::Y);
}

float ZemOrvWayPointLinkRep::GetSegmentLength(int segment) const
{
    if (segment < 1 || segment > CountSegments()) return 0;
    if (!HasPolyline()) return _segments[segment - 1].GetLength();
    const auto [from, to] = GetSegmentPoints(segment);
    for (const Axis axis : {Axis::X, Axis::Y})
        if (Span(from, to, axis) > kNegligible) return Span(from, to, axis);
    return 0;
}

/// Whether the path is a Z between ends in line, whose middle segment has shrunk to a corner.
bool ZemOrvWayPointLinkRep::IsStraightZ() const
{
    return CountSegments() == 3 && GetSegmentLength(2) == 0;
}

int ZemOrvWayPointLinkRep::CountOwnHandles() const
{
    return IsStraightZ() ? 1 : std::max(2 * CountSegments() - 3, 0);
}

int ZemOrvWayPointLinkRep::GetNbHandles() const
{
    return CountOwnHandles() + HasExtraStartHandle() + HasExtraEndHandle();
}

bool ZemOrvWayPointLinkRep::GetHandlePosition(int handle, float& x, float& y) const
{
    if (handle < 0 || handle >= CountOwnHandles()) return false;
    const auto [from, to] = GetSegmentPoints(handle / 2 + 2);
    const Point position = handle % 2 == 0 ? from : Middle(from, to);
    x = position.x;
    y = position.y;
    return true;
}

int ZemOrvWayPointLinkRep::GetNbSegmentHandles() const
{
    return std::max(CountSegments() - 2, 0);
}

bool ZemOrvWayPointLinkRep::GetSegmentHandlePosition(int handle, float& x, float& y) const
{
    if (handle < 0 || handle >= GetNbSegmentHandles()) return false;
    return GetHandlePosition(IsStraightZ() ? 0 : 2 * handle + 1, x, y);
}

void ZemOrvWayPointLinkRep::MoveHandle(int handle, float x, float y)
{
    Point middle;
    if (handle % 2 == 1 && GetHandlePosition(handle, middle.x, middle.y))
        MoveSegment(handle / 2 + 2, x - middle.x, y - middle.y);
}

void ZemOrvWayPointLinkRep::MoveSegment(int segment, float dx, float dy)
{
    if (!HasPolyline()) return;
    const Axis across = Across(GetSegmentAxis(segment));
    for (Point* point : {&_polyline[segment - 1], &_polyline[segment]}) (*point)[across] += Point{dx, dy}[across];
}

/// A segment that has shrunk to a point still runs across the segments beside it: the steps of the path alternate
/// between the axes from the direction of the start on. Moved along the wrong axis, it would slant them.
Axis ZemOrvWayPointLinkRep::GetSegmentAxis(int segment) const
{
    const auto [from, to] = GetSegmentPoints(segment);
    if (Span(from, to, Axis::X) >= kNegligible) return Axis::X;
    if (Span(from, to, Axis::Y) >= kNegligible) return Axis::Y;
    const Axis first = AxisOf(_start.direction);
    return segment % 2 == 1 ? first : Across(first);
}

HRESULT ZemOrvWayPointLinkRep::ComputePath()
{
    if (_state == State::WayPointsGiven) {
        _polyline = PointsFromWayPoints(_start, _wayPoints, _end.point);
        FixEnds();
        _state = State::Reset;
    }
    if (_state == State::Reset) {
        _rememberedStart = _start.direction;
        _rememberedEnd = _end.direction;
        _state = State::Editing;
    }
    RebuildSegments();
    return ZemOrvOrthogonalLinkRep::ComputePath();
}

void ZemOrvWayPointLinkRep::RebuildSegments()
{
    if (!HasPolyline()) return;
    _segments.clear();
    for (int segment = 1; segment <= CountSegments(); ++segment) {
        const auto [from, to] = GetSegmentPoints(segment);
        const Axis axis = from.x != to.x ? Axis::X : Axis::Y;
        if (segment == 1 || segment == CountSegments())
            AddSegment(ZemOrvLinkSegment::Kind::FixedLength, Towards(from, to, axis), 1, Span(from, to, axis));
        else
            AddSegment(ZemOrvLinkSegment::Kind::Aligned, Towards(from, to, axis), 1, 0);
        _segments.back().SetStartPoint(from);
        _segments.back().SetEndPoint(to);
    }
}

void ZemOrvWayPointLinkRep::SetExtremities(OrvLinkEnd start, OrvLinkEnd end)
{
    if (_state == State::Fresh || _polyline.size() < 3) return StartAfresh(start, end);
    if (Classify(_start, start) == Change::None && Classify(_end, end) == Change::None) return;
    if (RestoreShape(start, end)) return;

    FollowCommonMove(start, end);
    const bool hasTurned = FollowTurns(start, end);
    ZemOrvBaseLinkRep::SetExtremities(start, end);
    Normalize();

    const Point tolerance{kSnapTolerance * _scales.x, kSnapTolerance * _scales.y};
    RemoveLoops(_polyline, AxisOf(start.direction), tolerance);
    if (hasTurned || IsCleanUpKeyPressed()) RemoveShortSegments(_polyline, AxisOf(start.direction), tolerance);
    FixEnds();
}

void ZemOrvWayPointLinkRep::StartAfresh(const OrvLinkEnd& start, const OrvLinkEnd& end)
{
    _polyline.clear();
    _segments.clear();
    ZemOrvOrthogonalLinkRep::SetExtremities(start, end);
}

void ZemOrvWayPointLinkRep::RememberShape(State state)
{
    _wayPoints = WayPointsFromPoints(_polyline);
    _rememberedStart = _start.direction;
    _rememberedEnd = _end.direction;
    _state = state;
}

/// Goes back to the remembered shape, when there is one and the ends have its directions again.
bool ZemOrvWayPointLinkRep::RestoreShape(const OrvLinkEnd& start, const OrvLinkEnd& end)
{
    const bool hasShape = _state == State::StartTurned || _state == State::EndTurned || _state == State::FellBack;
    if (!hasShape || start.direction != _rememberedStart || end.direction != _rememberedEnd) return false;

    ZemOrvBaseLinkRep::SetExtremities(start, end);
    _polyline = PointsFromWayPoints(start, _wayPoints, end.point);
    FixEnds();
    if (_state != State::FellBack) _state = State::Editing;
    return true;
}

/// Takes the corners along with ends that move together along an axis.
void ZemOrvWayPointLinkRep::FollowCommonMove(const OrvLinkEnd& start, const OrvLinkEnd& end)
{
    if (Classify(_start, start) != Change::Moved || Classify(_end, end) != Change::Moved) return;

    const Point shift{start.point.x - _start.point.x, start.point.y - _start.point.y};
    const Point endShift{end.point.x - _end.point.x, end.point.y - _end.point.y};
    const auto isCommon = [&](Axis axis) {
        return shift[axis] != 0 && endShift[axis] != 0 && Span(shift, endShift, axis) < kNegligible;
    };
    if (!isCommon(Axis::X) && !isCommon(Axis::Y)) return;
    for (std::size_t i = 1; i + 1 < _polyline.size(); ++i)
        _polyline[i] = {_polyline[i].x + shift.x, _polyline[i].y + shift.y};
}

/// Adds a segment at each end that has made a quarter turn; false when neither has.
bool ZemOrvWayPointLinkRep::FollowTurns(const OrvLinkEnd& start, const OrvLinkEnd& end)
{
    const bool hasStartTurned = Classify(_start, start) == Change::Turned;
    const bool hasEndTurned = Classify(_end, end) == Change::Turned;
    if (!hasStartTurned && !hasEndTurned) return false;

    if (_state == State::Editing || (hasStartTurned && _state == State::EndTurned) ||
        (hasEndTurned && _state == State::StartTurned))
        RememberShape(hasEndTurned ? State::EndTurned : State::StartTurned);

    if (hasStartTurned) {
        BendIntoStub(_polyline[0], _polyline[1], start);
        _polyline.insert(_polyline.begin(), start.point);
    }
    if (hasEndTurned) {
        BendIntoStub(_polyline.rbegin()[0], _polyline.rbegin()[1], end);
        _polyline.push_back(end.point);
    }
    return true;
}

/// Makes the path leave both ends in their directions.
void ZemOrvWayPointLinkRep::FixEnds()
{
    const int last = CountSegments();
    const bool fitsStart = GetSegmentDirection(1) == _start.direction;
    const bool fitsEnd = GetSegmentDirection(last) != _end.direction;
    if (fitsStart && fitsEnd) {
        if (_state == State::FellBack) _state = State::Editing;
    } else if (_polyline.size() < kLeastPointsToReshape) {
        return FallBack();
    }

    if (!fitsStart) PullInFront(_polyline[1], _polyline[2], _start, GetSegmentLength(1));
    if (!fitsEnd) PullInFront(_polyline[last - 1], _polyline[last - 2], _end, GetSegmentLength(last));
    Normalize();
}

/// Replaces a shape that no longer fits its ends by a fresh path.
void ZemOrvWayPointLinkRep::FallBack()
{
    if (_state == State::Editing) RememberShape(State::FellBack);
    StartAfresh(_start, _end);

    // Rounding in the layout may leave a segment slightly slanted.
    for (std::size_t i = 0; i + 1 < _segments.size(); ++i) {
        const Axis across = Across(AxisOf(_segments[i].GetDirection()));
        Point corner = _segments[i].GetEndPoint();
        corner[across] = _segments[i].GetStartPoint()[across];
        _segments[i].SetEndPoint(corner);
        _segments[i + 1].SetStartPoint(corner);
    }
}

/// Joins the inner segments, where they lie, to the present ends.
void ZemOrvWayPointLinkRep::Normalize()
{
    _polyline = PointsFromWayPoints(_start, WayPointsFromPoints(_polyline), _end.point);
}
