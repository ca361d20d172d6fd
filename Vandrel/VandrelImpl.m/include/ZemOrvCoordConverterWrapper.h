#pragma once

#include "ZemIOrvSymbol.h"

class ZemPathElement;
ZEM_DECLARE_HANDLE(ZemIOrvPort);

/// Reads and writes ports and symbols in the frame at the top of a path. For a port, the path ends with the object
/// whose frame the value is stored in; for a box, with the symbol. Failures are E_UNEXPECTED.
class VANDREL_EXPORT ZemOrvCoordConverterWrapper {
public:
    /// The direction is normalised.
    static HRESULT GetPortOrientationInCtx(const ZemIOrvPort_var& port, const ZemPathElement& path,
                                           ZemMathVector2D& direction);
    static HRESULT GetPortPositionInCtx(const ZemIOrvPort_var& port, const ZemPathElement& path,
                                        ZemMathPoint2D& position);

    /// The corners of the symbol's own box, mapped to the top of the path.
    static HRESULT GetSymbolBoundingBoxInCtx(const ZemIOrvSymbol_var& symbol, const ZemPathElement& path,
                                             ZemMathPoint2D& lowerLeft, ZemMathPoint2D& lowerRight,
                                             ZemMathPoint2D& upperLeft, ZemMathPoint2D& upperRight);

    /// The direction is stored normalised.
    static HRESULT SetPortOrientationFromCtx(const ZemIOrvPort_var& port, const ZemMathVector2D& direction,
                                             const ZemPathElement& path);
    static HRESULT SetPortPositionFromCtx(const ZemIOrvPort_var& port, const ZemMathPoint2D& position,
                                          const ZemPathElement& path);
};
