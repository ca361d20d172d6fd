#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIAnnSet);

/// A set of annotations: texts, arrows, balloons, tables, annotation symbols and pictures.
class ZEM_EXPORT ZemIAnnSet : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIAnnSet);

public:
    virtual HRESULT AddAnnotation(ZemBaseUnknown* child) = 0;

    /// Appends them to `annotations`.
    virtual HRESULT GetAnnotations(ZemListValZemBaseUnknown_var& annotations) = 0;
};
