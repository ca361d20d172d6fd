/*
 * Works out the extremity of a route or a port as a point with a unit direction on the sheet, and
 * tells on which side of a contour a point lies. A route end tied to a port takes that port's
 * extremity, moved along its stack when the shift calls for it; a free end is read from the
 * route's own points. Both lookups answer with an empty optional on failure, so the result must be
 * tested before use. The contour test shares no state with them.
 */
#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

/// Seen from inside, a contour turns by 2 pi; from outside, by 0.
constexpr double kInsideWinding = 2.0;

std::optional<Extremity> FreeExtremity(const Sheet& sheet, int route, RouteEnd end)
{
    const PointRange points = sheet.RoutePoints(route);
    if (points.Size() >= 2)
        return Extremity{points[IndexFromEnd(end, points.Size())], EndSegment(points, end).Normalized()};
    TraceError(sheet, " ERROR free extremity of a non computed route ", route);
    return {};
}

ContourSide SideOf(const Point& point, const PointRange& contour)
{
    double winding = 0;
    for (int edge = 1; edge <= contour.Size(); ++edge) {
        const Vector toStart = contour[edge] - point;
        const Vector toEnd = contour.After(edge) - point;
        const double length = (toEnd - toStart).Norm();
        // A side this short is passed over, because the distance below is divided by its length.
        if (length <= _EditLengthTolerance) continue;
        // The first term is the distance from the point to the line of the side; a negative dot
        // product puts its foot between the two ends. For (5, 0.05) and a side from (0, 0) to (10,
        // 0) they are 0.05 and about -25, hence Border.
        if (std::abs(Cross(toStart, toEnd)) / length < _EditLengthTolerance && Dot(toStart, toEnd) < 0)
            return ContourSide::Border;
        winding += toStart.GetAngleTo(toEnd);
    }
    return winding < kInsideWinding ? ContourSide::Outside : ContourSide::Inside;
}

double FarthestCrossing(const Point& point, const Vector& direction, const PointRange& contour)
{
    double farthest = 0;
    for (int index = 1; index <= contour.Size(); ++index) {
        const Vector edge = contour.After(index) - contour[index];
        const Vector toEdge = contour[index] - point;
        const double determinant = Cross(edge, direction);
        if (std::abs(determinant) <= _EditLengthTolerance) continue;
        // Solves point + t * direction = contour[index] + s * edge, with s here and t below. From
        // (2, 5) along (1, 0), the edge from (10, 0) to (10, 10) gives s = 0.5 and t = 8. As t
        // counts lengths of the direction, it is a distance only for a unit vector; crossings
        // behind the point lose to the initial 0.
        const double alongEdge = Cross(direction, toEdge) / determinant;
        if (alongEdge >= 0 && alongEdge <= 1) farthest = std::max(farthest, Cross(edge, toEdge) / determinant);
    }
    return farthest;
}

} // namespace

std::optional<Extremity> EditElementExtremity(const Sheet& sheet, int port)
{
    const CallTrace trace{sheet, "EditElementExtremity", port};
    if (!sheet.IsPort(port)) return {};
    const PortRow& row = sheet.Port(port);
    if (!row.HasDirection()) {
        TraceError(sheet, " ERROR port direction not set ", port);
        return {};
    }

    const Transformation toSymbol = row.Placement();
    const Transformation toSheet = sheet.Symbol(row._EditPortSymbol).Placement();
    trace.Exit();
    return Extremity{toSheet * (toSymbol * row._EditPortPoint),
                     (toSheet * (toSymbol * row._EditPortDirection)).Normalized()};
}

std::optional<Extremity> EditElementExtremity(const Sheet& sheet, int route, RouteEnd end, StackShift shift)
{
    const CallTrace trace{sheet, "EditElementExtremity", route};
    if (!sheet.IsRoute(route)) return {};
    const RouteRow& row = sheet.Route(route);
    const int port = row.Port(end);
    auto extremity = port == 0 ? FreeExtremity(sheet, route, end) : EditElementExtremity(sheet, port);
    if (!extremity) return {};

    // Without StackShift::Always, only the end with the lower port number is shifted: between
    // ports 7 and 12 that is the end at 7. If the other end is free its port is 0, and this end
    // stays unshifted.
    if (port != 0 && (shift == StackShift::Always || port < row.Port(Opposite(end))))
        extremity = extremity->Stacked(sheet.Port(port)._EditPortStackDistance, row.Stack(end));
    trace.Exit();
    return extremity;
}

ContourTest EditTestInternal(const Sheet& sheet, const Point& point, const Vector& direction, const PointRange& contour)
{
    const CallTrace trace{kVerbose, sheet, "EditTestInternal", " ( ", XY{point}, " )"};
    ContourTest test;
    if (contour.Size() >= 3)
        test.side = SideOf(point, contour);
    else if (IsDumping(sheet, 2))
        PrintLine(" degenerated contour ");

    if (test.side != ContourSide::Outside && direction.Norm() > _EditLengthTolerance)
        test.exitDistance = FarthestCrossing(point, direction, contour);
    trace.Exit();
    return test;
}

} // namespace edition
