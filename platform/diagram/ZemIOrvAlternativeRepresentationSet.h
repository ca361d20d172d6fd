#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvAlternativeRepresentationSet);

/// The alternative representations of a component. A reference can change the set; an instance can only choose from it,
/// and refuses the rest with a null handle or E_FAIL.
class ZEM_EXPORT ZemIOrvAlternativeRepresentationSet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvAlternativeRepresentationSet);

public:
    virtual ZemBaseUnknown_var CreateAlternativeRepresentation() = 0;

    /// Adds a copy, and answers it.
    virtual ZemBaseUnknown_var AddAlternativeRepresentation(const ZemBaseUnknown_var& representation) = 0;

    /// Chooses the one to show; a null handle clears the choice.
    virtual HRESULT SetCurrentRepresentation(const ZemBaseUnknown_var& representation) = 0;
    virtual ZemBaseUnknown_var GetCurrentRepresentation() = 0;
    virtual ZemListValZemBaseUnknown_var GetAlternativeRepresentations() = 0;

    /// Takes it out of the set. It is not deleted, and stays the current one if it was.
    virtual HRESULT RemoveAlternativeRepresentation(const ZemBaseUnknown_var& representation) = 0;
};
