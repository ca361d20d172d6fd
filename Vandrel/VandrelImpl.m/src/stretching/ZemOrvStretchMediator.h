/*
 * Holds the state of one stretch: two boundaries, the area that picks the moving one, and the
 * signed value by which it moves. The point tests, ratio and direction are worked out from these
 * on each call and nothing is cached. The symbol edge and symbol ratio are only stored and handed
 * back.
 */
#pragma once

#include "ZemIOrvStretchMediator.h"
#include "stretching/StretchAreas.h"

/// The mediator of one stretch. Its boundaries point along `kHorizontalBoundary` or `kVerticalBoundary`, so that what
/// lies above or to the right of one lies on its left-hand side.
class ZemOrvStretchMediator final : public ZemIOrvStretchMediator {
public:
    ZemOrvStretchMediator(OrvStretchArea area, double value, const ZemMathLine2D& topRight,
                          const ZemMathLine2D& bottomLeft, int behavior);

    bool IsPointInMovableArea(const ZemMathPoint2D& point, bool isZoneClosed) override;
    bool IsPointBetweenBoundaries(const ZemMathPoint2D& point, bool isZoneClosed) override;
    HRESULT GetStretchRatio(double& ratio) override;
    HRESULT GetStretchValue(double& value) override;
    HRESULT GetDirection(ZemMathVector2D& direction) override;
    OrvStretchArea GetStretchArea() override { return _area; }
    HRESULT GetTopRightBoundary(ZemMathLine2D& boundary) override;
    HRESULT GetBottomLeftBoundary(ZemMathLine2D& boundary) override;
    ZemMathLine2D GetSymbolEdgeLine() override { return _symbolEdge; }
    double GetSymbolRatio() override { return _symbolRatio; }
    int GetStretchableAreaBehavior() override { return _behavior; }

    void SetSymbolEdgeLine(const ZemMathLine2D& edge) { _symbolEdge = edge; }
    void SetSymbolRatio(double ratio) { _symbolRatio = ratio; }
    // Takes effect at once in GetStretchValue and GetStretchRatio; the boundaries keep their
    // places from before the stretch. A positive value moves the boundary outwards, to the left or
    // down for the bottom-left one.
    void SetStretchValue(double value) { _value = value; }

private:
    ZemMathLine2D _topRight;
    ZemMathLine2D _bottomLeft;
    double _value;
    OrvStretchArea _area;
    ZemMathLine2D _symbolEdge;
    double _symbolRatio = 0;
    int _behavior;
};
