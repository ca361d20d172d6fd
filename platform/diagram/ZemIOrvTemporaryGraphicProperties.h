#pragma once

#include "ZemGraphicAttributeSet.h"
#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvTemporaryGraphicProperties);

/// A look that a command lays over an object on screen for a while, such as a highlight. It is never saved, and shows
/// or goes only when the command sends the object a `ZemOrvModifyGraphicProperties`.
class ZEM_EXPORT ZemIOrvTemporaryGraphicProperties : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvTemporaryGraphicProperties);

public:
    /// Above 255, a colour component becomes 0 and the alpha 255; of a negative one the low eight bits count.
    virtual HRESULT SetColor(int red, int green, int blue, int alpha) = 0;

    /// A thickness above 63 becomes 1.
    virtual HRESULT SetThickness(unsigned thickness) = 0;

    /// A line type above 55 becomes 1.
    virtual HRESULT SetLineType(unsigned lineType) = 0;
    virtual HRESULT GetGraphicAttributes(ZemGraphicAttributeSet& attributes) = 0;

    virtual bool IsActivated() = 0;
    virtual HRESULT SetActivated(bool isActivated) = 0;
};
