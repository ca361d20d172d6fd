#pragma once

#include "ZemMathPoint2D.h"

/// One straight stretch of a route. Segment k joins the points k and k + 1 of the polyline, counted from 1 at end A.
class VANDREL_EXPORT ZemOrvRouteSegment {
public:
    ZemOrvRouteSegment() = default;
    ZemOrvRouteSegment(const ZemMathPoint2D& start, const ZemMathPoint2D& end, int identifier);
    ZemOrvRouteSegment(const ZemOrvRouteSegment&) = default;
    ZemOrvRouteSegment& operator=(const ZemOrvRouteSegment&) = default;
    virtual ~ZemOrvRouteSegment();

    ZemMathPoint2D GetStartPoint() const { return _start; }
    void SetStartPoint(const ZemMathPoint2D& start) { _start = start; }
    ZemMathPoint2D GetEndPoint() const { return _end; }
    void SetEndPoint(const ZemMathPoint2D& end) { _end = end; }
    ZemMathPoint2D GetMiddlePoint() const { return Midpoint(_start, _end); }

    /// The segment's number along its route; 0 when it belongs to none.
    int GetID() const { return _identifier; }
    void SetID(int identifier) { _identifier = identifier; }

private:
    ZemMathPoint2D _start;
    ZemMathPoint2D _end;
    int _identifier = 0;
};
