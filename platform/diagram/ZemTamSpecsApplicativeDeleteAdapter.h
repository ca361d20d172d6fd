#pragma once

#include "ZemITamApplicativeDelete.h"

/// The base of the extensions that delete a feature. It repairs nothing.
class ZEM_EXPORT ZemTamSpecsApplicativeDeleteAdapter : public ZemITamApplicativeDelete {
public:
    /// Deletes the feature with all below it and every link to them. E_FAIL when it is deleted already.
    HRESULT ApplicativeDelete() override;
    HRESULT PreProcessDelete() override { return S_OK; }
};

/// Deletes any feature as its user would: through its applicative delete if it has one, a group member by member.
ZEM_EXPORT HRESULT ZemTamDelete(const ZemBaseUnknown_var& feature);
