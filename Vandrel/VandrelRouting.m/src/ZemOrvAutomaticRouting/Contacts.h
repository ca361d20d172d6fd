#pragma once

// The questions that the router asks about obstacles.

#include "Router.h"

namespace routing {

/// Where a contact lies on one of its two segments.
enum class ContactKind { None = 0, Inside = 1, AtStart = 2, AtEnd = 3, Overlap = 4 };

/// The contact of a segment A (1) with a segment B (2); false when there is none. The parameters run from 0 to 1 along
/// each segment. A crossing has only the two minima; in an overlap `w2Min` exceeds `w2Max` when B runs against A.
struct Contact {
    ContactKind Diag1 = ContactKind::None;
    ContactKind Diag2 = ContactKind::None;
    double w1Min = 0;
    double w1Max = 0;
    double w2Min = 0;
    double w2Max = 0;

    explicit operator bool() const { return Diag1 != ContactKind::None; }
    bool IsOverlap() const { return Diag1 == ContactKind::Overlap; }
};

/// The room that segment B takes up for a segment parallel to it.
struct Band {
    double width = 0;  ///< To either side.
    bool Ext1 = false; ///< Whether it also reaches that far before the start of B,
    bool Ext2 = false; ///< and beyond its end.
};

/// A degenerate segment has no contacts.
Contact AutoIntersectSegments(const Tracer& trace, const Segment& a, const Segment& b, const Band& band = {});
Contact AutoIntersectSegments(const Tracer& trace, const Measured& a, const Segment& b, const Band& band = {});
Contact AutoIntersectSegments(const Tracer& trace, const Measured& a, const Measured& b, const Band& band = {});

/// The contact with a segment of a reference route, whose band is lengthened at the route's inner corners.
Contact ContactWithRefRoute(const Router& router, const Measured& segment, PointSpan refPoints, int refSegment);

/// The same, with the segment of the reference route by its number in `Router::StoredSegmentAt`.
Contact ContactWithRefSegment(const Router& router, const Measured& segment, int number);

/// Whether the contact of two segments may be an overlap: only segments on one band overlap, and a segment lengthened
/// for its band is tested so only when it runs more parallel still. The others can only cross.
inline bool MayOverlap(const Measured& a, const Measured& b)
{
    return std::abs(Cross(a.direction, b.direction)) < kCoarse;
}

/// Whether two segments that run along one axis lie too far apart across it for the band of `width` around the
/// second to hold the first, so that they have no contact: the test of their contact answers the same, but measures
/// them first.
bool AreApartAcross(const Segment& a, const Segment& b, double width);

/// Whether two segments run along one axis, so that neither diverges from the other and their contact can only be an
/// overlap, or none: a test of entry into a box, which a crossing of one of its sides alone makes, passes over them.
inline bool RunAlongOneAxis(const Segment& a, const Segment& b)
{
    return (a.from.y == a.to.y && b.from.y == b.to.y) || (a.from.x == a.to.x && b.from.x == b.to.x);
}

enum class Position { Internal = -1, Boundary = 0, External = 1 };

/// Where a point lies against a box. A point early on the contour, such as on its first side, counts as external. A
/// number that names no box is a failure, which gives the boundary.
Position AutoTestInternalPoint(const Router& router, const Point& point, int box, Outline outline = Outline::Offset);

/// Whether `AutoTestInternalPoint` finds the point internal.
bool IsInternal(const Router& router, const Point& point, int box, Outline outline = Outline::Offset);

/// The boxes and the reference routes that may matter to an area, in rising order; a few more do no harm.
BoxSearch BoxesNear(const Router& router, const Rectangle& area);
RefSearch RefRoutesNear(const Router& router, const Rectangle& area);

/// The segments of reference routes in `index` that may be in contact with a segment that `area` bounds, by their
/// numbers in `RefRoutes::refSegments`, in rising order; a few more do no harm. Not for a traced router, whose traces
/// show the others.
RefSearch RefSegmentsNear(const Router& router, const Rectangle& area, SegmentIndex index);

/// The axis along which a segment runs exactly, if any.
enum class Axis { X, Y, None };

inline Axis AxisOf(const Measured& segment)
{
    if (segment.direction.y == 0 && std::abs(segment.direction.x) == 1) return Axis::X;
    if (segment.direction.x == 0 && std::abs(segment.direction.y) == 1) return Axis::Y;
    return Axis::None;
}

/// Tells whether `ContactWithRefSegment` finds a contact of one segment with segments of reference routes, in fewer
/// steps for those that run along the other axis, measuring the one segment once.
class RefCrossings {
public:
    /// The segment must outlive the tests.
    RefCrossings(const Router& router, const Measured& segment);

    /// Whether the segment has a contact with the segment of a reference route by its number in
    /// `Router::StoredSegmentAt`.
    bool Crosses(int number) const;

private:
    const Router& _router;
    const Measured& _segment;
    Axis _axis; ///< None while a trace runs, which shows every test.
    bool _isDegenerate;
    Rectangle _bounds;
};

/// Some of the indexes of the segments of reference routes.
struct SegmentIndexes {
    std::array<SegmentIndex, 2> indexes{};
    int count = 0;

    void Add(SegmentIndex index) { indexes[static_cast<std::size_t>(count++)] = index; }
    const SegmentIndex* begin() const { return indexes.data(); }
    const SegmentIndex* end() const { return indexes.data() + count; }
};

/// The indexes that hold the segments of reference routes that `MayOverlap` may let overlap a segment, and those
/// that hold only others, of which it lets none: a segment exactly along an axis runs across all those near the other
/// axis and all those far from both, whose direction across it is the whole of their cross product.
SegmentIndexes IndexesThatMayOverlap(const Router& router, const Measured& segment);
SegmentIndexes IndexesOnlyAcross(const Router& router, const Measured& segment);

inline BoxSearch BoxesNear(const Router& router, const Point& point)
{
    return BoxesNear(router, Rectangle{point, point});
}

/// Whether a polyline of at least two points enters no box and follows no reference route.
bool AutoCheckBBox(const Router& router, PointSpan polyline);

} // namespace routing
