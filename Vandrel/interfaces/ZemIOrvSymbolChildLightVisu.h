#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolChildLightVisu);

/// A text of a symbol, as the light display sees it. The host implements it.
class VANDREL_EXPORT ZemIOrvSymbolChildLightVisu : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolChildLightVisu, "DE311870-4E95-4DF4-BB6D-C4B3D7485B35");

public:
    virtual bool IsShownInLightVisu() = 0;
};
