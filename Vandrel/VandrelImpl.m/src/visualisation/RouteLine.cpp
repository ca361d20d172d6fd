#include "visualisation/RouteLine.h"

#include "ZemIOrvGapProperties.h"
#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemMathLine2D.h"
#include "ZemOrvChecks.h"

#include <algorithm>

namespace {

/// The values are those of a route without a gap manager.
struct GapSettings {
    int mode = OrvGapOpening;
    double spacing = 3;
    double representationSize = 3;
};

/// A point at which the pen is put down or lifted, with its distance from the start of its segment.
struct GapInternal {
    double abscissa;
    ZemMathPoint2D point;
};

struct Opening {
    ZemMathPoint2D start;
    ZemMathPoint2D end;

    ZemMathVector2D Direction() const { return (end - start).Normalized(); }
};

struct CutLine {
    ZemListValZemMathPoint2D strokes; ///< In pairs: the start and the end of each visible stretch.
    std::vector<Opening> openings;
};

struct Pen {
    Zem2DCustomRep& rep;
    const ZemGraphicAttributeSet& attributes;

    void Draw(ZemGraphicPrimitive primitive) const { rep.AddGP(std::move(primitive), attributes); }
};

GapSettings ReadGapSettings(const ZemIOrvRouteAccess_var& route)
{
    GapSettings settings;
    if (const ZemIOrvGapPropertiesAccess_var manager = route->GetGapManager()) {
        settings.mode = manager->GetGapVisuMode();
        settings.spacing = manager->GetGapSpacing();
        manager->GetGapRepresentationSize(settings.representationSize);
    }
    return settings;
}

/// False, with nothing cut, unless the opening starts strictly between two cuts. Overlapping openings are not merged,
/// and one that runs past the end of the segment leaves an empty stroke there.
bool CutOpening(std::vector<GapInternal>& cuts, const GapInternal& start, const GapInternal& end)
{
    const auto before = std::ranges::adjacent_find(cuts, [&](const GapInternal& a, const GapInternal& b) {
        return a.abscissa < start.abscissa && start.abscissa < b.abscissa;
    });
    if (before == cuts.end()) return false;

    const auto opened = cuts.insert(before + 1, start);
    const auto beyond =
        std::find_if(opened + 1, cuts.end(), [&](const GapInternal& cut) { return cut.abscissa > end.abscissa; });
    cuts.insert(beyond, beyond == cuts.end() ? GapInternal{cuts.back()} : end);
    return true;
}

/// `cuts` is room for the work, kept from one segment to the next.
void CutSegmentAroundGaps(const ZemListValZemMathPoint2D& points, int segment,
                          const std::vector<OrvGapIntersection>& gaps, double spacing, std::vector<GapInternal>& cuts,
                          CutLine& result)
{
    ZemMathLine2D line;
    if (FAILED(line.Set(points[segment], points[segment + 1]))) return;
    const auto cutAt = [&line](const ZemMathPoint2D& point) { return GapInternal{line.Project(point), point}; };

    cuts.assign({cutAt(points[segment]), cutAt(points[segment + 1])});
    for (const OrvGapIntersection& gap : gaps) {
        if (gap.segment != segment) continue;
        const ZemMathPoint2D crossing{gap.x, gap.y};
        const ZemMathVector2D reach = line.GetDirection() * (spacing + gap.size / 2);
        const Opening opening{crossing - reach, crossing + reach};
        if (CutOpening(cuts, cutAt(opening.start), cutAt(opening.end))) result.openings.push_back(opening);
    }
    for (const GapInternal& cut : cuts) result.strokes.Append(cut.point);
}

/// A half circle above the opening, or to its right, whichever way the route runs.
void DrawGapArc(const Opening& opening, const Pen& pen)
{
    const ZemMathPoint2D center = Midpoint(opening.start, opening.end);
    const auto angleOf = [&](const ZemMathPoint2D& point) {
        return std::atan2(point.y - center.y, point.x - center.x);
    };
    const auto [from, to] = std::minmax({angleOf(opening.start), angleOf(opening.end)});
    pen.Draw(Zem2DArcCircleGP{center, opening.start.DistanceTo(opening.end) / 2, from, to});
}

void DrawGapBridge(const Opening& opening, double size, const Pen& pen)
{
    const ZemMathVector2D direction = opening.Direction();
    const ZemMathVector2D rise = RightNormal(direction.y < 0 ? -direction : direction) * (size > 0 ? size / 2 : 0);
    pen.Draw(
        Zem2DLineGP{{opening.start, opening.start + rise, opening.end + rise, opening.end}, Zem2DLineGP::Connected});
}

/// An S of two quarter circles across each end of the opening.
void DrawGapAngleArc(const Opening& opening, double size, const Pen& pen)
{
    constexpr float kHalfTurn = std::numbers::pi_v<float>;
    const double radius = size / 4;
    const ZemMathVector2D toCenter = (opening.Direction() + RightNormal(opening.Direction())).Normalized() * radius;
    const auto angle = static_cast<float>(ZemMathVector2D{1, 0}.GetAngleTo(toCenter));

    for (const ZemMathPoint2D& end : {opening.start, opening.end})
        for (const auto& [center, from] : {std::pair{end - toCenter, angle}, {end + toCenter, angle - kHalfTurn}})
            pen.Draw(Zem2DArcCircleGP{center, radius, from, from + kHalfTurn / 2});
}

void DrawGap(const Opening& opening, const GapSettings& settings, const Pen& pen)
{
    switch (settings.mode) {
    case OrvGapHalfCircle: return DrawGapArc(opening, pen);
    case OrvGapBridge: return DrawGapBridge(opening, settings.representationSize, pen);
    case OrvGapBreakMarks: return DrawGapAngleArc(opening, settings.representationSize, pen);
    default: return;
    }
}

} // namespace

HRESULT DrawLineWithGaps(const ZemBaseUnknown_var& route, const ZemListValZemMathPoint2D& points,
                         const ZemGraphicAttributeSet& attributes, Zem2DCustomRep& rep)
{
    const ZemIOrvRouteIntersections_var intersections = route;
    ORV_CHECK_HANDLE(intersections, E_UNEXPECTED);
    std::vector<OrvGapIntersection> gaps;
    const int gapCount = intersections->GetNumberOfGaps();
    gaps.reserve(static_cast<std::size_t>(std::max(gapCount, 0)));
    for (int index = 1; index <= gapCount; ++index) gaps.push_back(intersections->GetGap(index));
    const GapSettings settings = gaps.empty() ? GapSettings{} : ReadGapSettings(route);

    // Each segment gives two strokes' ends, and each of its openings two more.
    CutLine line;
    line.strokes.Reserve(2 * (std::max(points.Size() - 1, 0) + static_cast<int>(gaps.size())));
    std::vector<GapInternal> cuts;
    for (int segment = 1; segment < points.Size(); ++segment)
        CutSegmentAroundGaps(points, segment, gaps, settings.spacing, cuts, line);

    const Pen pen{rep, attributes};
    if (!line.strokes.IsEmpty()) pen.Draw(Zem2DLineGP{line.strokes, Zem2DLineGP::Segments});
    for (const Opening& opening : line.openings) DrawGap(opening, settings, pen);
    return S_OK;
}
