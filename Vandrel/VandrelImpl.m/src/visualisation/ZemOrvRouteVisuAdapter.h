#pragma once

#include "visualisation/ZemOrvComp2DGeoVisuAdapter.h"

/// The base of the visualisations of a route on screen and in print.
class ZemOrvRouteVisuAdapter : public ZemOrvComp2DGeoVisuAdapter {
public:
    /// A bag in view coordinates with the line, the symbols on the route, its free ends and, on request, its
    /// constraints. Null when the points cannot be read or smoothed.
    ZemRepPtr BuildRep() override;
    void UnreferenceRep() override;

    /// The line takes the graphic properties of the route.
    void SetGraphicAttribut() override;

    /// A pick goes on into a symbol on the route or an end; anywhere else it is on the route itself.
    HRESULT DecodeGraphic(const ZemPickPath& pickPath, ZemPathElement& picked) override;

protected:
    /// The line of the latest rep, with its gap signs and stubs.
    std::weak_ptr<Zem2DCustomRep> _lineRep;

private:
    void AddLine(std::shared_ptr<Zem2DCustomRep> line, const ZemListValZemMathPoint2D& points, Zem2DBagRep& bag);
};
