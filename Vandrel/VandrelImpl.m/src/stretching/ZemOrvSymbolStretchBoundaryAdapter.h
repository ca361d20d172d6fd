#pragma once

#include "ZemIOrvSymbolStretchBoundary.h"

/// The reading half of `ZemIOrvSymbolStretchBoundary`, with the lines in the symbol's own frame.
class ZemOrvSymbolStretchBoundaryAdapter : public ZemBaseUnknown {
public:
    virtual int GetStretchBoundaryMode();
    virtual ZemMathLine2D GetStretchBoundaryLine(int area);
    virtual HRESULT GetStretchBoundaryLines(ZemListPtrZemMathLine2D& lines);
};
