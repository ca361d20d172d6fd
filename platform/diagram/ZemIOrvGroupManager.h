#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvGroupManager);

/// Makes and dissolves the top-level groups of a view. The members keep their place in the view.
class ZEM_EXPORT ZemIOrvGroupManager : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvGroupManager);

public:
    /// Groups objects that are in no group yet; null on failure.
    virtual ZemBaseUnknown_var CreateGroup(const ZemListValZemBaseUnknown_var& objects) = 0;

    /// Appends the top-level groups.
    virtual HRESULT GetGroups(ZemListValZemBaseUnknown_var& groups) = 0;

    /// Refuses a nested group; S_FALSE for a group of another view.
    virtual HRESULT Ungroup(const ZemBaseUnknown_var& group) = 0;
};
