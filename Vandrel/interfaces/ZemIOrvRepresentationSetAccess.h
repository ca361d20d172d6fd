#pragma once

#include "ZemHandle.h"
#include "ZemIOrvRepresentationAccess.h"

ZEM_DECLARE_HANDLE(ZemIOrvRepresentationSetAccess);

/// The representations of a component: the main one, which its data operations read; the complementary ones; and the
/// current one, which is shown.
class VANDREL_EXPORT ZemIOrvRepresentationSetAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRepresentationSetAccess);

public:
    virtual HRESULT SetRepresentation(const ZemBaseUnknown_var& representation) = 0;
    virtual HRESULT AddComplementaryRepresentation(const ZemBaseUnknown_var& representation) = 0;

    /// The main representation; null while there is none.
    virtual ZemIOrvRepresentationAccess_var GetRepresentation() = 0;
    virtual ZemListValZemBaseUnknown_var GetComplementaryRepresentations() = 0;

    /// Null while none is chosen.
    virtual ZemBaseUnknown_var GetCurrentRepresentation() = 0;

    /// Takes any feature but the component itself and those that hold it, which would be drawn inside themselves
    /// (E_UNEXPECTED, with nothing changed); a null handle clears the choice.
    virtual HRESULT SetCurrentRepresentation(const ZemBaseUnknown_var& representation) = 0;
};
