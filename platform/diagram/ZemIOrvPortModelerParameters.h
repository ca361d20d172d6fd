#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvPortModelerParameters);

/// The sizes of port markers, answered by `ZemOrvModelerParameters`. A size must be above 0.
class ZEM_EXPORT ZemIOrvPortModelerParameters : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvPortModelerParameters);

public:
    /// The size that a marker keeps in the view, whatever the scale of its symbol.
    virtual HRESULT SetViewSize(const float& size) = 0;
    virtual HRESULT GetViewSize(float& size) = 0;

    /// The half size of a marker that is scaled with its symbol.
    virtual HRESULT SetSymbolSize(const float& size) = 0;
    virtual HRESULT GetSymbolSize(float& size) = 0;

    /// Chooses between the two.
    virtual HRESULT SetUseViewSize(const bool& useViewSize) = 0;
    virtual bool GetUseViewSize() = 0;
};
