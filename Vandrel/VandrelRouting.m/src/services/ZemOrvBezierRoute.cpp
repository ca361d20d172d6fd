#include "ZemOrvBezierRoute.h"

#include <climits>
#include <cstdio>

namespace {

/// Far more than a display can show; it keeps a tiny tolerance or a huge route from exhausting memory.
constexpr int kMostSteps = 100'000;

// The search for the nearest point stops on the curve, on its normal, or after so many passes.
constexpr double kOnCurveSquared = 1e-6;
constexpr double kOnNormal = 1e-3;
constexpr int kMostPasses = 101;

/// The steps that keep an arc within `tolerance`, judged from the leg at its end `near`; 0 when that cannot be told.
int EstimateSteps(const ZemMathPoint2D& near, const ZemMathPoint2D& control, const ZemMathPoint2D& far,
                  double tolerance)
{
    const ZemMathVector2D leg = control - near;
    const double steps = 0.5 * std::sqrt(std::abs(Cross(leg, far - near)) / (leg.Norm() * tolerance));
    return steps < INT_MAX ? std::min(static_cast<int>(steps), kMostSteps) : 0;
}

/// How far from `start` the point of the segment lies that is nearest to `point`.
double DistanceAlong(const ZemMathPoint2D& start, const ZemMathPoint2D& end, const ZemMathPoint2D& point)
{
    return std::clamp(Dot(point - start, (end - start).Normalized()), 0.0, start.DistanceTo(end));
}

/// The foot of `point` on a two-point route, along its unit direction `unit`. Beyond either end it is that end
/// itself, not a point recomputed near it.
ZemMathPoint2D ProjectOnStraightRoute(const ZemMathPoint2D& point, const ZemMathPoint2D& start,
                                      const ZemMathPoint2D& end, const ZemMathVector2D& unit)
{
    const ZemMathPoint2D foot = start + Dot(point - start, unit) * unit;
    if (Dot(foot - start, unit) < 0) return start;
    if (Dot(foot - end, unit) > 0) return end;
    return foot;
}

/// The inner vertex whose arc runs beside `point`, a point at the segment of that number.
int FindVertexBeside(const ZemMathPoint2D& point, const ZemListValZemMathPoint2D& points, int segment)
{
    if (segment == 1 || points.Size() == 3) return 2;
    if (segment == points.Size() - 1) return segment;
    const ZemMathPoint2D& start = points[segment];
    const ZemMathPoint2D& end = points[segment + 1];
    return DistanceAlong(start, end, point) < start.DistanceTo(end) / 2 ? segment : segment + 1;
}

} // namespace

/// The curve B(t) = start + t (V + t A) for t from 0 to 1. Its legs run from the start to the control point to the end.
struct ZemOrvBezierRoute::Arc {
    ZemMathPoint2D start;
    ZemMathPoint2D control;
    ZemMathPoint2D end;

    Arc(const ZemListValZemMathPoint2D& points, int vertex)
        : start{vertex == 2 ? points.First() : Midpoint(points[vertex - 1], points[vertex])}, control{points[vertex]},
          end{vertex == points.Size() - 1 ? points.Last() : Midpoint(points[vertex], points[vertex + 1])}
    {
    }

    ZemMathVector2D A() const { return (start - control) + (end - control); }
    ZemMathVector2D V() const { return 2 * (control - start); }
    ZemMathPoint2D PointAt(double t) const { return start + t * (V() + t * A()); }
    ZemMathVector2D DerivativeAt(double t) const { return V() + 2 * t * A(); }

    /// Where a leg has no length the derivative vanishes, and the curve leaves along its chord.
    ZemMathVector2D TangentAt(double t) const
    {
        const ZemMathVector2D derivative = DerivativeAt(t);
        return (derivative == ZemMathVector2D{} ? end - start : derivative).Normalized();
    }

    /// The share of the two legs that lies before the foot of `point` on one of them.
    double GuessParameter(const ZemMathPoint2D& point, bool isOnFirstLeg) const
    {
        const double firstLeg = start.DistanceTo(control);
        const double legs = firstLeg + control.DistanceTo(end);
        const double covered =
            isOnFirstLeg ? DistanceAlong(start, control, point) : firstLeg + DistanceAlong(control, end, point);
        return std::isfinite(covered / legs) ? covered / legs : 0;
    }

    /// Newton's method, from `t`, on f(t) = (B(t) - point) . B'(t), which is 0 where `point` is on the normal.
    double RefineParameter(const ZemMathPoint2D& point, double t) const
    {
        const auto f = [&](double u) { return Dot(PointAt(u) - point, DerivativeAt(u)); };
        const auto slope = [&](double u) { return DerivativeAt(u).SquareNorm() + 2 * Dot(PointAt(u) - point, A()); };

        for (int pass = 0; pass < kMostPasses; ++pass) {
            if (PointAt(t).SquareDistanceTo(point) < kOnCurveSquared || std::abs(f(t)) < kOnNormal) break;
            const double next = t - f(t) / slope(t);
            if (!std::isfinite(next)) break;
            t = std::clamp(next, 0.0, 1.0);

            const bool wouldLeaveAgain = (next < 0 && f(0) * slope(0) >= 0) || (next > 1 && f(1) * slope(1) <= 0);
            if (wouldLeaveAgain) break;
        }
        return t;
    }
};

HRESULT ZemOrvBezierRoute::AutoBezierRoute(const ZemListValZemMathPoint2D& points, const double& tolerance,
                                           ZemListValZemMathPoint2D& curve) const
{
    if (points.Size() < 2) {
        curve.RemoveAll();
        return Fail(" ERROR too short route");
    }

    ZemListValZemMathPoint2D smoothed{points.First()};
    if (points.Size() == 2) smoothed.Append(points.Last());
    for (int vertex = 2; vertex < points.Size(); ++vertex) RouteDiscretizeArc({points, vertex}, tolerance, smoothed);
    curve = std::move(smoothed);
    return S_OK;
}

void ZemOrvBezierRoute::RouteDiscretizeArc(const Arc& arc, double tolerance, ZemListValZemMathPoint2D& curve) const
{
    const int fromStart = EstimateSteps(arc.start, arc.control, arc.end, tolerance);
    const int fromEnd = EstimateSteps(arc.end, arc.control, arc.start, tolerance);
    const int steps = std::max(fromStart, fromEnd) + 1;
    if (_traceLevel >= 1) std::printf(" n %d  n1 %d  n2 %d\n", steps, fromStart, fromEnd);

    const bool isDrawnAsChord = steps <= 2;
    if (!isDrawnAsChord)
        for (int step = 1; step < steps; ++step) curve.Append(arc.PointAt(static_cast<double>(step) / steps));
    curve.Append(arc.end);
}

HRESULT ZemOrvBezierRoute::AutoProjectPointOnBezierRoute(const ZemMathPoint2D& point,
                                                         const ZemListValZemMathPoint2D& points, const int& segment,
                                                         ZemMathPoint2D& projection, ZemMathVector2D& tangent) const
{
    const bool lacksSegment = points.Size() >= 4 && (segment < 1 || segment >= points.Size());
    if (points.Size() < 2 || lacksSegment) return Fail(" ERROR invalid route ");

    if (points.Size() == 2) {
        tangent = (points[2] - points[1]).Normalized();
        projection = ProjectOnStraightRoute(point, points[1], points[2], tangent);
        return S_OK;
    }

    const int vertex = FindVertexBeside(point, points, segment);
    const Arc arc{points, vertex};
    const double t = arc.RefineParameter(point, arc.GuessParameter(point, segment == vertex - 1));
    projection = arc.PointAt(t);
    tangent = arc.TangentAt(t);
    return S_OK;
}

HRESULT ZemOrvBezierRoute::Fail(const char* message) const
{
    if (_traceLevel >= 1) std::puts(message);
    return E_FAIL;
}
