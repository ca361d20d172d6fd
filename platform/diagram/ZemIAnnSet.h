#pragma once

#include "ZemHandle.h"
#include "ZemListEdit.h"

#include <cstdint>
#include <vector>

ZEM_DECLARE_HANDLE(ZemIAnnSet);

/// A set of annotations: texts, arrows, balloons, tables, annotation symbols and pictures.
class ZEM_EXPORT ZemIAnnSet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIAnnSet);

public:
    virtual HRESULT AddAnnotation(ZemBaseUnknown* child) = 0;

    /// Appends them to `annotations`.
    virtual HRESULT GetAnnotations(ZemListValZemBaseUnknown_var& annotations) = 0;

    /// Appends to `edits`, in the order they were made, the insertions and removals of the list that `GetAnnotations`
    /// gives, since the change count of its document (`ZemIContainer::GetChangeCount`) was `count`, in time
    /// proportional to them. False, with `edits` untouched, when it cannot tell: the caller then reads the list whole.
    /// This one never can.
    virtual bool ListEditsSince(std::uint64_t /*count*/, std::vector<ZemListEdit>& /*edits*/) { return false; }
};
