#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemITamApplicativeDelete);

/// Deletes a diagram object, after repairing what its going would leave broken.
class ZEM_EXPORT ZemITamApplicativeDelete : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemITamApplicativeDelete);

public:
    virtual HRESULT ApplicativeDelete() = 0;

    /// Called just before the feature goes.
    virtual HRESULT PreProcessDelete() = 0;
};
