#pragma once

#include "ZemHandle.h"
#include "ZemUnicodeString.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolReferenceAccess);

/// The data of a symbol reference. Failures are E_UNEXPECTED.
class VANDREL_EXPORT ZemIOrvSymbolReferenceAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolReferenceAccess);

public:
    virtual ZemListValZemBaseUnknown_var GetPorts() = 0;

    /// These three append the contents of the main representation.
    virtual HRESULT GetGeometries(ZemListValZemBaseUnknown_var& geometries) = 0;
    virtual HRESULT GetTexts(ZemListValZemBaseUnknown_var& texts) = 0;
    virtual HRESULT GetPictures(ZemListValZemBaseUnknown_var& pictures) = 0;
    virtual int GetStretchBoundaryMode() = 0;
    virtual HRESULT SetStretchBoundaryMode(int mode) = 0;

    /// With 1, what lies between the stretch boundaries follows a stretch in proportion. New instances inherit it.
    virtual HRESULT SetStretchableAreaBehavior(int behavior) = 0;
    virtual int GetStretchableAreaBehavior() = 0;
    virtual ZemUnicodeString GetLegendCategory() = 0;
    virtual HRESULT SetLegendCategory(const ZemUnicodeString& category) = 0;

    /// Puts the four boundaries on the extremes of the stretchable shapes. S_FALSE, with nothing changed, when the
    /// reference is not stretchable or has no shapes.
    virtual HRESULT UpdateStretchBoundaries() = 0;
};
