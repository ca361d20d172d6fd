#pragma once

#include "ZemExport.h"
#include "ZemResult.h"

class ZEM_EXPORT ZemOmbLinkStatusServices {
public:
    enum class LinkResolutionStatus {
        Resolved,
        Broken, ///< Its target is gone.
    };

    /// What the result of resolving a link says about it; E_INVALIDARG for a result that says nothing.
    static HRESULT GetLinkStatusFromRc(HRESULT resolution, LinkResolutionStatus& status)
    {
        if (FAILED(resolution)) return E_INVALIDARG;
        status = resolution == S_OK ? LinkResolutionStatus::Resolved : LinkResolutionStatus::Broken;
        return S_OK;
    }
};
