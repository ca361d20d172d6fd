#pragma once

#include "ZemMathLists.h"
#include "ZemResult.h"

/// Smooths the polyline of a route for display.
///
/// Each inner vertex becomes the control point of a quadratic Bezier arc between the middles of its two segments; the
/// first arc starts at the first point and the last one ends at the last point.
class VANDREL_EXPORT ZemOrvBezierRoute {
public:
    virtual ~ZemOrvBezierRoute() = default;

    /// Replaces `curve` by the smoothed route, flattened to within `tolerance`; a tolerance that is not positive draws
    /// each arc as its chord. E_FAIL, with `curve` empty, for fewer than two points.
    HRESULT AutoBezierRoute(const ZemListValZemMathPoint2D& points, const double& tolerance,
                            ZemListValZemMathPoint2D& curve) const;

    /// The point of the smoothed route that is nearest to `point`, which lies at the segment of that number (from 1),
    /// and the unit tangent there. E_FAIL, with the outputs untouched, for fewer than two points, and for a segment
    /// that a route of four or more points does not have.
    HRESULT AutoProjectPointOnBezierRoute(const ZemMathPoint2D& point, const ZemListValZemMathPoint2D& points,
                                          const int& segment, ZemMathPoint2D& projection,
                                          ZemMathVector2D& tangent) const;

protected:
    int _traceLevel = 0; ///< From 1 on, errors and step counts are printed on standard output.

private:
    struct Arc;

    /// Appends the flattened arc without its start point.
    void RouteDiscretizeArc(const Arc& arc, double tolerance, ZemListValZemMathPoint2D& curve) const;
    HRESULT Fail(const char* message) const;
};
