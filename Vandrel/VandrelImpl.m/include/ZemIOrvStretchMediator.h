#pragma once

#include "ZemIOrvStretchSymbol.h"
#include "ZemMathLine2D.h"

/// What the components of a symbol need to know of one stretch. All is in the symbol's own frame.
class VANDREL_EXPORT ZemIOrvStretchMediator {
public:
    virtual ~ZemIOrvStretchMediator() = default;

    /// Whether a point lies beyond the moving boundary. One on that boundary does, unless `isZoneClosed`.
    virtual bool IsPointInMovableArea(const ZemMathPoint2D& point, bool isZoneClosed) = 0;

    /// Whether a point lies in the zone between the boundaries. One on a boundary does only when `isZoneClosed`.
    virtual bool IsPointBetweenBoundaries(const ZemMathPoint2D& point, bool isZoneClosed) = 0;

    /// The factor by which the zone between the boundaries grows; not written when they coincide.
    virtual HRESULT GetStretchRatio(double& ratio) = 0;

    /// How far the moving boundary moves; negative for a shrink.
    virtual HRESULT GetStretchValue(double& value) = 0;

    /// The unit vector that points out of the stretched side.
    virtual HRESULT GetDirection(ZemMathVector2D& direction) = 0;
    virtual ZemIOrvStretchSymbol::OrvStretchArea GetStretchArea() = 0;
    virtual HRESULT GetTopRightBoundary(ZemMathLine2D& boundary) = 0;
    virtual HRESULT GetBottomLeftBoundary(ZemMathLine2D& boundary) = 0;

    /// The edge of the symbol opposite the stretched side, and the factor by which the whole symbol grows.
    virtual ZemMathLine2D GetSymbolEdgeLine() = 0;
    virtual double GetSymbolRatio() = 0;

    /// 1 when what lies between the boundaries follows in proportion, 0 when it stays.
    virtual int GetStretchableAreaBehavior() = 0;
};
