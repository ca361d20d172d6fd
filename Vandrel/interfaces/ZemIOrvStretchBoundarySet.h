#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvStretchBoundarySet);

/// The stretch boundaries of a symbol: top, bottom, right and left.
class VANDREL_EXPORT ZemIOrvStretchBoundarySet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvStretchBoundarySet, "1AF0B635-6F5D-4961-A3F0-505152D5D16C");

public:
    virtual HRESULT AddStretchBoundary(const ZemBaseUnknown_var& boundary) = 0;

    /// Creates them when there are none yet. E_UNEXPECTED unless there are four.
    virtual HRESULT GetStretchBoundaries(ZemListValZemBaseUnknown_var& boundaries) = 0;
};
