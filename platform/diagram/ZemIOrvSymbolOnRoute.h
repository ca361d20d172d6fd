#pragma once

#include "ZemHandle.h"
#include "ZemMathPoint2D.h"
#include "ZemOrvRouteCodes.h"

class ZemOrvRouteSegment;
ZEM_DECLARE_HANDLE(ZemIOrvSymbolOnRoute);

/// A symbol that sits on a segment of a route and follows it.
///
/// Positions and offsets are in view coordinates divided by the view scale.
class ZEM_EXPORT ZemIOrvSymbolOnRoute : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolOnRoute);

public:
    virtual OrvPositionMode GetPositionMode() = 0;

    /// Always refused, with E_NOTIMPL: a symbol keeps the mode it was created with.
    virtual HRESULT SetPositionMode(OrvPositionMode mode, int segment) = 0;

    /// Where the symbol is drawn.
    virtual HRESULT GetPosition(ZemMathPoint2D& position) = 0;

    /// Moves a free symbol, at most onto a neighbouring segment, and leaves `position` in view coordinates. S_FALSE
    /// for an anchored symbol.
    virtual HRESULT SetPosition(ZemMathPoint2D& position) = 0;

    /// The number of a numbered segment; in the other modes setting it has no effect.
    virtual int GetSegmentID() = 0;
    virtual HRESULT SetSegmentID(int segment) = 0;

    /// Writes nothing for older data that has no anchor.
    virtual HRESULT GetPositionOnSegment(OrvSegmentAnchor& anchor) = 0;
    virtual HRESULT SetPositionOnSegment(OrvSegmentAnchor anchor) = 0;

    /// The offset across the segment. Setting it has no effect.
    virtual HRESULT SetOffsetOrthogonal(double offset) = 0;
    virtual double GetOffsetOrthogonal() = 0;

    /// The offset from the anchor towards the segment's end point; it is cut to keep the symbol on the segment.
    virtual HRESULT SetOffsetCollinear(double offset) = 0;
    virtual double GetOffsetCollinear() = 0;

    /// The carrying segment, in view coordinates.
    virtual HRESULT RetrieveSegment(ZemOrvRouteSegment& segment) = 0;
};
