#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvSymbolReferenceSet);

/// The symbol references of a catalog, one of which is the default.
class ZEM_EXPORT ZemIOrvSymbolReferenceSet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvSymbolReferenceSet);

public:
    /// Adds a new, empty reference; null on failure.
    virtual ZemBaseUnknown_var CreateSymbolReference() = 0;

    /// Appends them in the order in which they were added.
    virtual HRESULT GetSymbolReferences(ZemListValZemBaseUnknown_var& references) = 0;

    /// E_UNEXPECTED unless the reference belongs to this set.
    virtual HRESULT SetDefaultSymbolReference(const ZemBaseUnknown_var& reference) = 0;

    /// The first reference while none was chosen; null for an empty set.
    virtual ZemBaseUnknown_var GetDefaultSymbolReference() = 0;

    /// Adds a copy of a reference of any catalog, without its represented objects; null on failure.
    virtual ZemBaseUnknown_var CloneSymbolReference(const ZemBaseUnknown_var& reference) = 0;

    /// A reference of the set's document that the set cannot take is deleted, with E_FAIL; one that another document
    /// holds is left there, with E_FAIL too.
    virtual HRESULT AddSymbolReference(const ZemBaseUnknown_var& reference) = 0;
};
