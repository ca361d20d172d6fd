#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvStretchBoundariesFactory);

/// Gives a symbol its stretch boundaries.
class VANDREL_EXPORT ZemIOrvStretchBoundariesFactory : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvStretchBoundariesFactory, "0BBF7698-0DDF-4B3B-9052-78FC13FEFF30");

public:
    /// Four boundaries through the origin, added to the symbol and activated; none on failure.
    virtual ZemListValZemBaseUnknown_var CreateStretchBoundaries() = 0;
};
