#pragma once

#include "ZemIOrvStretchMediator.h"
#include "ZemMathLists.h"

ZEM_DECLARE_HANDLE(ZemIOrv2DShapeAccess);
ZEM_DECLARE_HANDLE(ZemIOrvSymbolReferenceAccess);

/// The geometry that all components of a stretched symbol share. Points and lines are in the symbol's own frame.
class VANDREL_EXPORT ZemOrvSymbolStretchServices {
public:
    using OrvStretchArea = ZemIOrvStretchSymbol::OrvStretchArea;

    virtual ~ZemOrvSymbolStretchServices() = default;

    /// Moves a point between the boundaries in proportion, unless the symbol's behaviour is to leave it.
    static void ComputePointBetweenBoundaries(ZemIOrvStretchMediator* mediator, ZemMathPoint2D& point);

    /// Moves a point between the boundaries in proportion. One on the bottom-left boundary stays.
    static void ComputePointBetweenBoundariesForStretchableComponent(ZemIOrvStretchMediator* mediator,
                                                                     ZemMathPoint2D& point);

    /// Moves a point as far as the moving boundary.
    static void ComputePointInMovableArea(ZemIOrvStretchMediator* mediator, ZemMathPoint2D& point);

    /// Moves a point back by as much as the stretch moves the symbol's origin.
    static HRESULT RefocusInternalComponentPosition(ZemIOrvStretchMediator* mediator, ZemMathPoint2D& point);

    /// The lines through the shapes' extreme stretch points along the axis of `area`; through (0, 0) without any.
    /// They point along (1, 0) for the top and bottom areas, and along (0, -1) for the others. An area that stretches
    /// nothing leaves them as they are.
    static HRESULT ComputeStetchBoundariesLineFromArea(const ZemListValZemBaseUnknown_var& shapes, OrvStretchArea area,
                                                       ZemMathLine2D& topRight, ZemMathLine2D& bottomLeft);

    /// Updates the boundaries of the symbol reference that owns a stretchable shape.
    static HRESULT ComputeStretchBoundaries(const ZemIOrv2DShapeAccess_var& shape);

    /// Appends the reference's shapes that do not stretch, then its texts, then its ports.
    static HRESULT RetrieveNotStretchableComponents(const ZemIOrvSymbolReferenceAccess_var& reference,
                                                    ZemListValZemBaseUnknown_var& components);

    /// Those of the elements that stretch in some direction.
    static ZemListValZemBaseUnknown_var RetrieveStretchableShapes(const ZemListValZemBaseUnknown_var& elements);

    /// Those that stretch along the axis of `area`; none when one of them is no stretchable component.
    static ZemListValZemBaseUnknown_var
    RetrieveStretchableShapesFromDirection(OrvStretchArea area, const ZemListValZemBaseUnknown_var& elements);
};
