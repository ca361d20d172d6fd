// The gaps that interrupt a route where it crosses another, and the pieces into which they cut it.

#include "Operations.h"
#include "RouteIndex.h"
#include "Segment.h"
#include "Traces.h"

namespace edition {
namespace {

/// The crossing rule names the class of the segments that stay whole.
constexpr int kMainlyHorizontal = 1;
constexpr int kMainlyVertical = 2;

bool StaysWhole(const Sheet& sheet, const Segment& segment)
{
    const bool horizontal = std::abs(segment.direction.x) > std::abs(segment.direction.y);
    return sheet._EditCrossingRule == (horizontal ? kMainlyHorizontal : kMainlyVertical);
}

/// Widens a gap by a new one that does not lie wholly before it. Answers false when they do not overlap.
bool MergeGap(GapRow& gap, const GapRow& added)
{
    if (gap._EditGapEnd > added._EditGapEnd)
        gap._EditGapStart = std::min(gap._EditGapStart, added._EditGapStart);
    else if (gap._EditGapEnd > added._EditGapStart)
        gap._EditGapEnd = added._EditGapEnd;
    else
        return false;
    return true;
}

/// Keeps the chain ordered by segment and position. A gap that overlaps others widens them and gets no row.
void AddGap(Sheet& sheet, int route, GapRow added)
{
    bool merged = false;
    int* reference = &sheet.Route(route)._EditRouteFirstGap;
    while (*reference != 0) {
        GapRow& gap = sheet.gaps[*reference];
        if (gap._EditGapSegment > added._EditGapSegment) break;
        if (gap._EditGapSegment == added._EditGapSegment) {
            if (gap._EditGapStart > added._EditGapEnd) break;
            merged |= MergeGap(gap, added);
        }
        reference = &gap._EditGapNext;
    }
    if (merged) return;
    added._EditGapNext = *reference;
    *reference = sheet.gaps.Append(added);
}

/// Cuts a gap around a crossing that lies `distance` along a segment, unless it would reach an end of the route.
void EditInsertIntersection(Sheet& sheet, int route, int segment, double distance, double length)
{
    const double size = sheet._EditGapSize;
    if (segment == 1 && distance <= size) return;
    if (segment == sheet.RoutePoints(route).SegmentCount() && distance >= length - size) return;

    const CallTrace trace{
        sheet, "EditInsertIntersection", " Route ", route, " seg ", segment, " param ", distance, " L ", length};
    const double start = std::max((distance - size) / length, 0.0);
    const double end = std::min((distance + size) / length, 1.0);
    AddGap(sheet, route,
           {._EditGapSegment = segment,
            ._EditGapStart = start,
            ._EditGapPosition = (start + end) / 2,
            ._EditGapEnd = end});
    trace.Exit();
}

void CutGapsBetween(Sheet& sheet, int firstRoute, int secondRoute)
{
    const PointRange firstPoints = sheet.RoutePoints(firstRoute);
    const PointRange secondPoints = sheet.RoutePoints(secondRoute);
    for (int i = 1; i <= firstPoints.SegmentCount(); ++i) {
        const Segment first{firstPoints, i};
        for (int j = 1; j <= secondPoints.SegmentCount(); ++j) {
            const Segment second{secondPoints, j};
            const auto crossing = CrossingOf(first, second);
            if (!crossing) continue;
            if (StaysWhole(sheet, second))
                EditInsertIntersection(sheet, firstRoute, i, crossing->onFirst, first.length);
            else if (StaysWhole(sheet, first))
                EditInsertIntersection(sheet, secondRoute, j, crossing->onSecond, second.length);
        }
    }
}

/// A stretch of one segment where a route is not drawn, from 0 at the segment's start to 1 at its end.
struct Opening {
    int segment;
    double start;
    double end;
};

/// The gaps of a route in the order of the route. Gaps that overlap leave one opening, so that no piece between them
/// runs backwards; their rows stay apart all the same.
std::vector<Opening> OpeningsOf(const Sheet& sheet, int route)
{
    std::vector<Opening> gaps;
    for (int id = sheet.Route(route)._EditRouteFirstGap; id != 0; id = sheet.gaps[id]._EditGapNext) {
        const GapRow& gap = sheet.gaps[id];
        gaps.push_back({gap._EditGapSegment, gap._EditGapStart, gap._EditGapEnd});
    }
    std::ranges::stable_sort(gaps, [](const Opening& a, const Opening& b) {
        return a.segment != b.segment ? a.segment < b.segment : a.start < b.start;
    });

    std::vector<Opening> openings;
    for (const Opening& gap : gaps) {
        if (!openings.empty() && openings.back().segment == gap.segment && gap.start < openings.back().end)
            openings.back().end = std::max(openings.back().end, gap.end);
        else
            openings.push_back(gap);
    }
    return openings;
}

void EditComputeVisualizationRoute(Sheet& sheet, int route)
{
    const CallTrace trace{sheet, "EditComputeVisualizationRoute", route};
    RouteRow& row = sheet.Route(route);
    Points& output = sheet._EditVisuPoints;
    row._EditRouteFirstVisuPoint = output.Size() + 1;
    row._EditRouteFirstPiece = sheet._EditPieceNbPoint.Size() + 1;

    const PointRange points = sheet.RoutePoints(route);
    int copied = 0;
    const auto copyUpTo = [&](int last) {
        while (copied < last) output.Append(points[++copied]);
    };
    int beforePiece = output.Size();
    const auto closePiece = [&] {
        sheet._EditPieceNbPoint.Append(output.Size() - std::exchange(beforePiece, output.Size()));
        ++row._EditRouteNbPiece;
    };

    for (const auto& [segment, start, end] : OpeningsOf(sheet, route)) {
        copyUpTo(segment);
        output.Append(points[segment] + start * points.Segment(segment));
        closePiece();
        output.Append(points[segment] + end * points.Segment(segment));
    }
    copyUpTo(points.Size());
    closePiece();
    trace.Exit();
}

} // namespace

void ClearVisualization(Sheet& sheet)
{
    sheet._EditPieceNbPoint.RemoveAll();
    sheet._EditVisuPoints.RemoveAll();
    for (RouteRow& route : sheet.routes)
        route._EditRouteFirstPiece = route._EditRouteNbPiece = route._EditRouteFirstVisuPoint = 0;
}

HRESULT EditComputeRouteIntersections(Sheet& sheet)
{
    const CallTrace trace{sheet, "EditComputeRouteIntersections"};
    if (sheet._EditGapSize < _EditLengthTolerance) return S_OK;

    sheet.gaps.RemoveAll();
    for (RouteRow& route : sheet.routes) route._EditRouteFirstGap = 0;
    ClearVisualization(sheet);

    RouteIndex index = RouteIndex::OfUpdatedRoutes(sheet);
    for (const int route : index.Routes())
        for (const int partner : index.PartnersOf(route)) CutGapsBetween(sheet, route, partner);
    if (sheet._EditVisuMode != 0)
        for (const int route : index.Routes()) EditComputeVisualizationRoute(sheet, route);
    return trace.Exit();
}

HRESULT EditGetRouteIntersections(const Sheet& sheet, int route, ZemRawCollint& segments, ZemRawColldouble& positions)
{
    const CallTrace trace{kVerboseExit, sheet, "EditGetRouteIntersections", route};
    segments.RemoveAll();
    positions.RemoveAll();
    if (!sheet.IsRoute(route)) return Refuse(sheet, " ERROR invalid route ", route);

    for (int gap = sheet.Route(route)._EditRouteFirstGap; gap != 0; gap = sheet.gaps[gap]._EditGapNext) {
        segments.Append(sheet.gaps[gap]._EditGapSegment);
        positions.Append(sheet.gaps[gap]._EditGapPosition);
    }
    return trace.Exit();
}

HRESULT EditGetVisualizationRoute(const Sheet& sheet, int route, Points& points, ZemRawCollint& counts)
{
    const CallTrace trace{kVerbose, sheet, "EditGetVisualizationRoute", route};
    points.RemoveAll();
    counts.RemoveAll();
    if (!sheet.IsRoute(route)) return Refuse(sheet, " ERROR invalid route ", route);

    const RouteRow& row = sheet.Route(route);
    if (sheet._EditCrossingRule == 0 || sheet._EditVisuMode == 0 || row._EditRouteNbPiece < 2) {
        points = sheet.RoutePoints(route).Copy();
        counts = {points.Size()};
        return trace.Exit();
    }

    int total = 0;
    for (int piece = 0; piece < row._EditRouteNbPiece; ++piece) {
        counts.Append(sheet._EditPieceNbPoint[row._EditRouteFirstPiece + piece]);
        total += counts.Last();
    }
    points = PointRange{sheet._EditVisuPoints, row._EditRouteFirstVisuPoint, total}.Copy();
    return trace.Exit();
}

} // namespace edition
