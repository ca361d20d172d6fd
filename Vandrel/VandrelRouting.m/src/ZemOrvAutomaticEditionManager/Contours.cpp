/*
 * Brings polylines and contours into the form in which the sheet stores them, and builds the
 * offset contours of symbols. EditCheckPolyline removes needless points, turns contours
 * counterclockwise and appends the result to the sheet's points. PlaceContour maps a symbol's own
 * contour through its placement, then refreshes the box and the offset contour that depend on it.
 * EditBuildOffsetSymbol fixes the orientation before it offsets, and reuses an earlier result or
 * its room where it can.
 */
#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

/// The end of a segment that keeps its length and, when it is nearly along an axis, becomes exactly so.
Point SnappedToAxis(const Point& from, const Point& to)
{
    const Vector direction = DirectionBetween(from, to);
    const double length = from.DistanceTo(to);
    if (direction.x == 0 || direction.y == 0 || !IsAlongAxis(direction)) return to;
    // A segment of length 5 that heads down from (2, 0) with a slight drift in x ends at exactly
    // (2, -5).
    if (std::abs(direction.x) < _EditAngularTolerance) return {from.x, from.y + std::copysign(length, direction.y)};
    return {from.x + std::copysign(length, direction.x), from.y};
}

bool AreTooClose(const Point& a, const Point& b)
{
    return a.DistanceTo(b) <= _EditLengthTolerance;
}

bool IsCorner(const Point& point, const Point& previous, const Vector& chord)
{
    return std::abs(Cross(chord, point - previous)) > _EditLengthTolerance;
}

void AppendLastPoint(Points& kept, const Point& last, int type)
{
    if (AreTooClose(last, kept.Last())) return;
    // A closed contour does not repeat its first point, so the square (0, 0), (4, 0), (4, 4), (0,
    // 4), (0, 0) keeps four points. A route may end where it began.
    if (type != _EditRouteType && AreTooClose(last, kept.First())) return;
    if (type != _EditSymbolType)
        kept.Append(last);
    else if (IsCorner(last, kept.Last(), DirectionBetween(kept.First(), last)))
        kept.Append(SnappedToAxis(kept.Last(), last));
}

Points Cleaned(const Points& points, int type)
{
    if (points.Size() < 2) return points;
    Points kept{points.First()};
    for (int index = 2; index < points.Size(); ++index) {
        const Point previous = kept.Last();
        const Point point = points[index];
        // Judged against the last kept point and the next given one: of (0, 0), (5, 0), (10, 0)
        // the middle point lies on the chord and is dropped.
        if (!AreTooClose(point, previous) && IsCorner(point, previous, DirectionBetween(previous, points[index + 1])))
            kept.Append(SnappedToAxis(previous, point));
    }
    AppendLastPoint(kept, points.Last(), type);
    return kept;
}

/// A port's contour is judged in its own frame, a symbol's on the sheet.
bool RunsCounterClockwise(const Sheet& sheet, int id, const Points& contour)
{
    // A mirroring placement reverses the sense of rotation, so such a symbol needs a clockwise
    // contour of its own to run counterclockwise on the sheet.
    const bool mirrored = sheet.IsSymbol(id) && sheet.Symbol(id).Placement().GetMatrix().Determinant() < 0;
    return mirrored ? DoubledArea(contour) < 0 : DoubledArea(contour) > 0;
}

Point OffsetVertex(const PointRange& contour, int index, double width)
{
    const Point vertex = contour[index];
    return OffsetCorner(vertex, DirectionBetween(contour.Before(index), vertex),
                        DirectionBetween(vertex, contour.After(index)), width);
}

void MakeCounterClockwise(Sheet& sheet, int symbol)
{
    if (!(DoubledArea(sheet.SymbolContour(symbol)) < 0)) return;
    Points contour = sheet.SymbolContour(symbol).Copy();
    std::ranges::reverse(contour);
    // The reversed copy is appended and the symbol redirected to it; the former points stay in
    // place.
    sheet.Element(symbol)._EditElementFirstPoint = sheet.AppendPoints(contour);
}

/// Routes of different widths ask for the same offsets in turn, so their range is reused wherever it is large enough.
void WriteOffsetContour(Sheet& sheet, int symbol, double width)
{
    SymbolRow& row = sheet.Symbol(symbol);
    const PointRange contour = sheet.SymbolContour(symbol);
    // The appended contour only reserves room, as the loop below overwrites each point. A later
    // contour that fits is written into the same range.
    if (row.offsetRoom < contour.Size()) {
        row._EditSymbolOffsetFirstPoint = sheet.AppendPoints(contour.Copy());
        row.offsetRoom = contour.Size();
    }
    for (int index = 1; index <= contour.Size(); ++index)
        sheet._EditPoints[row._EditSymbolOffsetFirstPoint + index - 1] = OffsetVertex(contour, index, width);
    row._EditSymbolOffsetWidth = width;
}

} // namespace

PointRange EditCheckPolyline(Sheet& sheet, const Points& points, int id)
{
    const CallTrace trace{kVerboseExit, sheet, "EditCheckPolyline", id};
    Points kept = sheet.IsInternal(id) ? points : Cleaned(points, sheet.TypeOf(id));
    // Internal elements skip the cleaning but not this step. Routes are left alone, since their
    // order runs from start to end.
    if (!sheet.IsRoute(id) && !RunsCounterClockwise(sheet, id, kept)) std::ranges::reverse(kept);

    const PointRange stored{sheet._EditPoints, sheet.AppendPoints(kept), kept.Size()};
    trace.Exit(S_OK, " first ", stored.FirstPosition(), " nb ", stored.Size());
    return stored;
}

void PlaceContour(Sheet& sheet, int symbol)
{
    const SymbolRow& row = sheet.Symbol(symbol);
    const PointRange ownContour{sheet._EditPoints, row._EditSymbolFirstPoint, row._EditSymbolNbPoint};
    sheet.Element(symbol)._EditElementFirstPoint = sheet.AppendPoints(Mapped(ownContour, row.Placement()));
    sheet.RefreshBox(symbol);
    // The width may be unchanged although the contour has moved, so comparing widths would keep an
    // outdated offset.
    EditBuildOffsetSymbol(sheet, symbol, Rebuild::Always, row._EditSymbolClearance);
}

void EditBuildOffsetSymbol(Sheet& sheet, int symbol, Rebuild rebuild, double width)
{
    const CallTrace trace{sheet, "EditBuildOffsetSymbol", symbol, " width ", width};
    MakeCounterClockwise(sheet, symbol);

    SymbolRow& row = sheet.Symbol(symbol);
    if (std::abs(width) < _EditLengthTolerance) {
        // Without an offset the symbol's contour itself serves, which is why its orientation had
        // to be settled first.
        row._EditSymbolOffsetFirstPoint = sheet.Element(symbol)._EditElementFirstPoint;
        row._EditSymbolOffsetWidth = width;
        // The range now belongs to the contour. With no room left on record, the next real offset
        // gets a new range instead of overwriting the contour.
        row.offsetRoom = 0;
    } else if (rebuild == Rebuild::Always || std::abs(width - row._EditSymbolOffsetWidth) > _EditLengthTolerance) {
        WriteOffsetContour(sheet, symbol, width);
    }
    trace.ExitAs(S_OK, "EditBuildOffsetSymbol  hr ", S_OK);
}

} // namespace edition
