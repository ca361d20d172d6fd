#pragma once

#include "ZemMathLine2D.h"
#include "ZemTie.h"

using ZemListPtrZemMathLine2D = ZemList<std::unique_ptr<ZemMathLine2D>>;

ZEM_DECLARE_HANDLE(ZemIOrvSymbolStretchBoundary);

/// The stretch boundaries of a symbol as lines: in a reference's own frame, or in the frame of an instance's parent.
class VANDREL_EXPORT ZemIOrvSymbolStretchBoundary : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolStretchBoundary, "A509DCC4-067A-4F27-B51E-45377D3766C3");

public:
    /// Only a reference has a mode: an instance answers E_UNEXPECTED for it, and refuses a new one with E_NOTIMPL.
    virtual int GetStretchBoundaryMode() = 0;
    virtual HRESULT SetStretchBoundaryMode(int mode) = 0;

    /// The boundary of an `OrvStretchArea`; the default line when there is none.
    virtual ZemMathLine2D GetStretchBoundaryLine(int area) = 0;

    /// Appends the top, bottom, right and left boundaries.
    virtual HRESULT GetStretchBoundaryLines(ZemListPtrZemMathLine2D& lines) = 0;
};

template <class Extension>
class ZemIOrvSymbolStretchBoundaryTie final : public ZemTie<ZemIOrvSymbolStretchBoundary, Extension> {
    int GetStretchBoundaryMode() override { return this->Target().GetStretchBoundaryMode(); }
    HRESULT SetStretchBoundaryMode(int mode) override { return this->Target().SetStretchBoundaryMode(mode); }
    ZemMathLine2D GetStretchBoundaryLine(int area) override { return this->Target().GetStretchBoundaryLine(area); }
    HRESULT GetStretchBoundaryLines(ZemListPtrZemMathLine2D& lines) override
    {
        return this->Target().GetStretchBoundaryLines(lines);
    }
};
