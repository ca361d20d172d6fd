// Dragging a point or a segment of a route.

#include "ExplicitEdits.h"

namespace edition {
namespace {

constexpr OutcomeTexts kPointOutcome{"----- SlidePoint OUTPUT -----", " no impacted object after slide point",
                                     "----DUMP OF ALL THE ELEMENTS AFTER SLIDE POINT----"};
constexpr OutcomeTexts kSegmentOutcome{"----- SlideSegment OUTPUT ----- ", " no impacted object after slide segment",
                                       "----DUMP OF ALL THE ELEMENTS AFTER SLIDE SEGMENT----"};
constexpr const char* kStartSymbolFault = " ERROR issue in start symbol sliding ";
constexpr const char* kEndSymbolFault = " ERROR issue in end symbol sliding ";

// An end with port 0 is free and counts as any other point, so it may be dragged.
bool IsAtPort(const RouteRow& route, int index)
{
    return std::ranges::any_of(kRouteEnds, [&](RouteEnd end) {
        return index == IndexFromEnd(end, route._EditRouteNbPoint) && route.Port(end) != 0;
    });
}

/// A held segment keeps its direction when one of its ends is dragged.
bool IsHeld(const Sheet& sheet, int route, int segment)
{
    const PointRange points = sheet.RoutePoints(route);
    // SlidePoint asks about the segments on both sides of a point without looking at the route's
    // ends. On a route of 4 points, index 1 asks for segments 0 and 1, and index 4 for 3 and 4;
    // the two that do not exist answer false here.
    if (segment < 1 || segment > points.SegmentCount()) return false;

    // A segment in a direction that the angle mode allows is held even without a constraint, since
    // moving one of its ends freely would tilt it. Other segments are held only when a constraint
    // names them.
    if (sheet.IsRegular(points.Direction(segment))) return true;
    return std::ranges::any_of(sheet.ConstraintsOf(route),
                               [&](int id) { return sheet.constraints[id]._EditCstSegment == segment; });
}

// Used twice for one slide: on the points as the caller sees them, and again once the transaction
// has begun, when the same index may lie beyond the last point.
HRESULT CheckPointIndex(const Sheet& sheet, int route, int index)
{
    if (index >= 1 && index <= sheet.RoutePoints(route).Size()) return S_OK;
    return Refuse(sheet, " ERROR invalid point on route ", route, " index ", index);
}

// A point between free segments is simply put at the target. If a neighbouring segment is held,
// that segment is moved as a whole instead, so that it keeps its direction.
HRESULT SlidePoint(Sheet& sheet, int route, int index, const Point& target, Ids& impactedIds, ZemRawCollint& errorDiags,
                   int& error)
{
    // The transaction has taken off the chamfers, and some points with them.
    if (FAILED(CheckPointIndex(sheet, route, index))) return E_FAIL;
    if (IsAtPort(sheet.Route(route), index)) {
        TraceError(sheet, " ERROR try to move an extremity linked to a port ", route, " index ", index);
        // This refusal is reported through `error` while the result stays S_OK, so callers have to
        // look at both.
        error = kErrorHeldByPort;
        return S_OK;
    }

    ZemRawCollint heldSegments;
    for (const int segment : {index - 1, index})
        if (IsHeld(sheet, route, segment)) heldSegments.Append(segment);

    // Works on a copy because storing the points appends to the shared list, and the range read
    // here must not change under its reader.
    Points points = sheet.RoutePoints(route).Copy();
    if (heldSegments.IsEmpty()) {
        points[index] = target;
        sheet.StoreRoutePoints(route, points);
        sheet.MarkChanged(route);
        return S_OK;
    }

    // Stays in scope until the move has returned, so the move works on this nested selection,
    // which holds just the route and its held segments.
    const NestedSelection selection{sheet};
    EditAddSelectedElement(sheet, route);
    EditAddSelectedSegments(sheet, route, heldSegments);
    // The move is given as a translation, not as a target: a point dragged from (10, 5) to (10, 9)
    // moves the held segments by (0, 4).
    return EditApplyMove(sheet, Transformation{target - points[index]}, impactedIds, errorDiags);
}

/// Drags one segment: through the symbol at its end when that can slide, or else through a line constraint.
class SegmentSlide {
public:
    // Keeps references to the sheet and to the caller's lists, so it must not outlive them. Grab
    // has to succeed before Drag, which relies on the shift and the end flags that it sets, and
    // Error is meaningful after Drag.
    SegmentSlide(Sheet& sheet, int route, const Point& target, Ids& impactedIds, ZemRawCollint& errorDiags)
        : _sheet{sheet}, _route{route}, _target{target}, _impactedIds{impactedIds}, _errorDiags{errorDiags}
    {
    }

    int Error() const { return _error; }

    /// Finds or makes the constraint of the segment; given segment 0, finds the segment of the constraint.
    HRESULT Grab(int& segment, int& constraint)
    {
        // A segment other than 0 wins over a constraint given with it. When both are 0, the range
        // test below refuses the call.
        const bool byConstraint = segment == 0 && constraint >= 1;
        if (byConstraint && !IsLineOfRoute(constraint))
            return Refuse(_sheet, " ERROR invalid constraint on route ", _route, " constraint ", constraint);
        const PointRange points = _sheet.RoutePoints(_route);
        if (!byConstraint && (segment < 1 || segment > points.SegmentCount()))
            return Refuse(_sheet, " ERROR invalid segment on route ", _route, " segment ", segment);

        // Comes before the constraints' segment numbers are read, both for a given constraint and
        // in the search of ConstraintOn.
        EditConstraintsUpdate(_sheet, _route, Unmatched::Unmap);
        if (byConstraint) {
            const ConstraintRow& line = _sheet.constraints[constraint];
            segment = line._EditCstSegment;
            // Measured from the line of the constraint itself, as that is the line that
            // ShiftConstraint will move.
            _shift = ShiftFrom(line._EditCstPoint, line._EditCstDirection);
        } else {
            constraint = ConstraintOn(segment);
            _shift = ShiftFrom(points[segment], points.Direction(segment));
        }
        // Both flags are set on a route of one segment, and Drag then looks at the symbols at both
        // ends.
        _isFirst = segment == 1;
        _isLast = segment == points.SegmentCount();
        TraceDetail(_sheet, " Edition of constraint ", constraint, " on segment ", segment);
        return S_OK;
    }

    /// `segment` becomes the one that the constraint holds afterwards, unless a symbol slides instead.
    HRESULT Drag(int& segment, int constraint)
    {
        TraceDetail(_sheet, " Translation to apply (", XY{_shift}, ")");
        HRESULT result = _isFirst ? SlideSymbolAt(RouteEnd::Start) : S_OK;
        // The end symbol is tried only if the start raised no failure and no error. Once a symbol
        // has slid, the line of the constraint stays where it is and `segment` keeps its value.
        if (_isLast && SUCCEEDED(result) && _error == 0) result = SlideSymbolAt(RouteEnd::End);
        return _symbolSlid ? result : ShiftConstraint(segment, constraint);
    }

private:
    bool IsLineOfRoute(int constraint) const
    {
        // The chain is searched first, so a number that is no constraint of this route never
        // reaches the table.
        return Ids{_sheet.ConstraintsOf(_route)}.Contains(constraint) && _sheet.constraints[constraint].IsLine();
    }

    Vector ShiftFrom(const Point& origin, const Vector& direction) const
    {
        // Drops the part of the drag that runs along the segment. With direction (1, 0), origin
        // (0, 0) and target (3, 4), the cross product is 4 and the shift (0, 4). The direction
        // must be a unit vector, or its length would scale the shift twice.
        return Cross(direction, _target - origin) * LeftNormal(direction);
    }

    /// A new constraint goes where it keeps the chain in the order of the segments, before the first constraint that
    /// holds a later segment or a point after the segment's start.
    int ConstraintOn(int segment)
    {
        // Counts the constraints that stay ahead of the new one. With lines on segments 1 and 4, a
        // new line on segment 3 passes the first, stops at the second and goes to position 2. A
        // point constraint on vertex 3 stays ahead of it, as that vertex is the segment's start.
        // The early stop relies on the chain being in segment order.
        int position = 1;
        for (const int id : _sheet.ConstraintsOf(_route)) {
            const ConstraintRow& constraint = _sheet.constraints[id];
            if (constraint.IsLine() && constraint._EditCstSegment == segment) return id;
            if (constraint.IsLine() && constraint._EditCstSegment > segment) break;
            if (constraint.IsPoint() && constraint._EditCstVertex > segment) break;
            ++position;
        }
        const PointRange points = _sheet.RoutePoints(_route);
        return _sheet.InsertConstraint({._EditCstRoute = _route,
                                        ._EditCstSegment = segment,
                                        ._EditCstPoint = points[segment],
                                        ._EditCstDirection = points.Direction(segment)},
                                       position);
    }

    // Leaves `_symbolSlid` false and answers S_OK when the end is free or its symbol cannot slide,
    // so that Drag turns to the constraint. E_FAIL is kept for a call that failed.
    HRESULT SlideSymbolAt(RouteEnd end)
    {
        const int symbol = _sheet.OwnerOf(_sheet.Route(_route).Port(end));
        if (symbol == 0) return S_OK;
        bool canSlide = false;
        if (FAILED(EditCheckSlideSymbol(_sheet, symbol, _shift, canSlide))) return E_FAIL;
        if (!canSlide) return S_OK;

        // The shift lies across the segment, so the symbol is sent sideways to it even when the
        // target also lies further along.
        const Vector direction = _shift.Normalized();
        if (FAILED(EditApplySlideSymbol(_sheet, symbol, _target, direction, _impactedIds, _errorDiags, _error)))
            return E_FAIL;
        if (_error == 0)
            _symbolSlid = true;
        else
            TraceError(_sheet, AtEnd(end, kStartSymbolFault, kEndSymbolFault), symbol, " error ", _error);
        return S_OK;
    }

    HRESULT ShiftConstraint(int& segment, int constraint)
    {
        ConstraintRow& line = _sheet.constraints[constraint];
        // Only the point of the line moves; its direction is kept, so the segment is dragged
        // parallel to itself.
        line._EditCstPoint += _shift;
        const HRESULT result = MoveAlone(_sheet, _route, {}, _impactedIds, _errorDiags);
        segment = line._EditCstSegment;
        // A number below 1 means that the constraint holds no segment after the move. This is told
        // through the error, while the move's own result is passed on.
        if (segment < 1) {
            _error = kErrorSegmentVanished;
            TraceError(_sheet, " ERROR degenerated selected segment on route ", _route, " seg ", segment);
        }
        return result;
    }

    Sheet& _sheet;
    int _route;
    Point _target;
    Ids& _impactedIds;
    ZemRawCollint& _errorDiags;

    Vector _shift; ///< Across the segment, to the target.
    // Set by Grab from the caller's numbering of the segments, before the transaction takes off
    // the chamfers.
    bool _isFirst = false;
    bool _isLast = false;
    // Set when either end's symbol has slid, which keeps Drag from shifting the constraint as
    // well.
    bool _symbolSlid = false;
    // Tells why a slide was turned down, apart from the HRESULT; 0 for none.
    int _error = 0;
};

} // namespace

HRESULT EditApplySlidePoint(Sheet& sheet, int route, int index, const Point& target, Ids& impactedIds,
                            ZemRawCollint& errorDiags, int& error)
{
    const CallTrace trace{sheet, "EditApplySlidePoint"};
    error = 0;
    if (sheet.IsImplicit()) return Refuse(sheet, kSlideNeedsExplicitMode);
    TraceSheet(sheet, "----DUMP OF ALL THE ELEMENTS BEFORE SLIDE POINT----");
    if (!sheet.IsRoute(route) || !AreWithinReach(target)) return Refuse(sheet, " ERROR invalid route ", route);
    // Checked here so that a bad index is refused before a transaction is opened.
    if (FAILED(CheckPointIndex(sheet, route, index))) return E_FAIL;

    Transaction transaction{sheet, impactedIds, errorDiags};
    const HRESULT result = SlidePoint(sheet, route, index, target, impactedIds, errorDiags, error);
    // Closed by hand, with the error of the slide, before the outcome is traced, as the trace
    // prints the lists that the transaction was given.
    transaction.Close(error);

    TraceOutcome(sheet, kPointOutcome, result, impactedIds, errorDiags);
    return trace.Exit(result, " error ", error);
}

// Both numbers serve as input and output. Segment 3 comes back with the constraint that was found
// or made for it; segment 0 with constraint 7 drags whatever that constraint holds and returns its
// segment number.
HRESULT EditApplySlideSegment(Sheet& sheet, int route, int& segment, const Point& target, int& constraint,
                              Ids& impactedIds, ZemRawCollint& errorDiags, int& error)
{
    const CallTrace trace{sheet, "EditApplySlideSegment"};
    error = 0;
    // Emptied before the first test, so a refused call does not hand back the diagnostics of an
    // earlier one.
    errorDiags.RemoveAll();
    if (sheet.IsImplicit()) return Refuse(sheet, kSlideNeedsExplicitMode);
    TraceSheet(sheet, "----DUMP OF ALL THE ELEMENTS BEFORE SLIDE SEGMENT----");
    if (!sheet.IsRoute(route) || !AreWithinReach(target)) return Refuse(sheet, " ERROR invalid route ", route);

    // The caller counts the segments as it sees them, so the segment is grabbed before the chamfers come off.
    SegmentSlide slide{sheet, route, target, impactedIds, errorDiags};
    if (FAILED(slide.Grab(segment, constraint))) return E_FAIL;

    Transaction transaction{sheet, impactedIds, errorDiags};
    const HRESULT result = slide.Drag(segment, constraint);
    // Fetched ahead of the close, which needs it.
    error = slide.Error();
    transaction.Close(error);

    TraceOutcome(sheet, kSegmentOutcome, result, impactedIds, errorDiags);
    return trace.Exit(result, " error ", error);
}

} // namespace edition
