#pragma once

#include "ZemMathTransformation2D.h"
#include "ZemOrvRouteCodes.h"
#include "ZemOrvRouteSegment.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvRouteAccess);
ZEM_DECLARE_HANDLE(ZemIOrvSymbolOnRouteAccess);

/// The data of a symbol on a route: which segment carries it and where. Its place in the view follows from these and
/// from the route's current points.
///
/// Positions and offsets are in view coordinates divided by the view scale.
class VANDREL_EXPORT ZemIOrvSymbolOnRouteAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolOnRouteAccess, "314A1107-3914-4A6B-B71D-0060CA25E1A3");

public:
    virtual HRESULT GetPositionMode(OrvPositionMode& mode) = 0;

    /// E_FAIL unless `segment` is non-zero for a numbered segment, and zero for the other modes.
    virtual HRESULT SetPositionMode(OrvPositionMode mode, int segment) = 0;

    /// The translation of the symbol's own placement. Only that of a free symbol can be set.
    virtual HRESULT GetPosition(ZemMathPoint2D& position) = 0;
    virtual HRESULT SetPosition(const ZemMathPoint2D& position) = 0;

    virtual ZemIOrvRouteAccess_var GetRoute() = 0;

    /// The number of a numbered segment; in the other modes setting it answers S_FALSE.
    virtual int GetSegmentID() = 0;
    virtual HRESULT SetSegmentID(int segment) = 0;

    /// S_FALSE, with nothing written, for older data that has no anchor.
    virtual HRESULT GetPositionOnSegment(OrvSegmentAnchor& anchor) = 0;
    virtual HRESULT SetPositionOnSegment(OrvSegmentAnchor anchor) = 0;
    virtual bool IsFreeOnSegment() = 0;

    /// The offset across the segment. Setting it has no effect.
    virtual HRESULT SetOffsetOrthogonal(double offset) = 0;
    virtual double GetOffsetOrthogonal() = 0;

    /// The offset from the anchor towards the segment's end point; it is cut to keep the symbol on the segment.
    virtual HRESULT SetOffsetCollinear(double offset) = 0;
    virtual double GetOffsetCollinear() = 0;

    /// The carrying segment, in view coordinates; its identifier is 0 when the route has none for the symbol.
    virtual HRESULT RetrieveSegment(ZemOrvRouteSegment& segment) = 0;

    /// The matrix with which the symbol is drawn, in view coordinates.
    virtual HRESULT ComputePosition(ZemMathTransformation2D& matrix) = 0;

    /// The symbol's own mirror; setting toggles it.
    virtual HRESULT GetFlip(bool& isFlipped) = 0;
    virtual HRESULT SetFlip() = 0;

    /// The data version: 0 for older data. Setting makes it 1.
    virtual int GetVersion() = 0;
    virtual HRESULT SetVersion() = 0;
};

template <class Extension>
class ZemIOrvSymbolOnRouteAccessTie final : public ZemTie<ZemIOrvSymbolOnRouteAccess, Extension> {
    HRESULT GetPositionMode(OrvPositionMode& mode) override { return this->Target().GetPositionMode(mode); }
    HRESULT SetPositionMode(OrvPositionMode mode, int segment) override
    {
        return this->Target().SetPositionMode(mode, segment);
    }
    HRESULT GetPosition(ZemMathPoint2D& position) override { return this->Target().GetPosition(position); }
    HRESULT SetPosition(const ZemMathPoint2D& position) override { return this->Target().SetPosition(position); }
    ZemIOrvRouteAccess_var GetRoute() override { return this->Target().GetRoute(); }
    int GetSegmentID() override { return this->Target().GetSegmentID(); }
    HRESULT SetSegmentID(int segment) override { return this->Target().SetSegmentID(segment); }
    HRESULT GetPositionOnSegment(OrvSegmentAnchor& anchor) override
    {
        return this->Target().GetPositionOnSegment(anchor);
    }
    HRESULT SetPositionOnSegment(OrvSegmentAnchor anchor) override
    {
        return this->Target().SetPositionOnSegment(anchor);
    }
    bool IsFreeOnSegment() override { return this->Target().IsFreeOnSegment(); }
    HRESULT SetOffsetOrthogonal(double offset) override { return this->Target().SetOffsetOrthogonal(offset); }
    double GetOffsetOrthogonal() override { return this->Target().GetOffsetOrthogonal(); }
    HRESULT SetOffsetCollinear(double offset) override { return this->Target().SetOffsetCollinear(offset); }
    double GetOffsetCollinear() override { return this->Target().GetOffsetCollinear(); }
    HRESULT RetrieveSegment(ZemOrvRouteSegment& segment) override { return this->Target().RetrieveSegment(segment); }
    HRESULT ComputePosition(ZemMathTransformation2D& matrix) override { return this->Target().ComputePosition(matrix); }
    HRESULT GetFlip(bool& isFlipped) override { return this->Target().GetFlip(isFlipped); }
    HRESULT SetFlip() override { return this->Target().SetFlip(); }
    int GetVersion() override { return this->Target().GetVersion(); }
    HRESULT SetVersion() override { return this->Target().SetVersion(); }
};
