#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolReference);

/// The definition of a symbol, of which instances are copies.
class ZEM_EXPORT ZemIOrvSymbolReference : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolReference);

public:
    virtual ZemListValZemBaseUnknown_var GetPorts() = 0;

    /// These three append the contents of the main representation.
    virtual HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) = 0;
    virtual HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) = 0;
    virtual HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) = 0;

    /// With 1, what lies between the stretch boundaries follows a stretch in proportion. New instances inherit it.
    virtual HRESULT SetStretchableAreaBehavior(int behavior) = 0;
    virtual int GetStretchableAreaBehavior() = 0;
};
