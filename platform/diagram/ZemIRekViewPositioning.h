#pragma once

#include "ZemHandle.h"
#include "ZemIRekViewPositioningObserver.h"
#include "ZemMathPoint2D.h"

ZEM_DECLARE_HANDLE(ZemIRekViewPositioning);

/// The position and the scale of a view on its sheet.
class ZEM_EXPORT ZemIRekViewPositioning : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIRekViewPositioning);

public:
    /// Adds an observer, once however often it is called, without keeping it alive.
    virtual HRESULT AddObserver(const ZemIRekViewPositioningObserver_var& observer) = 0;

    /// Both tell the observers, and then the root of the view. E_INVALIDARG for a value that is not finite, and for a
    /// scale that is not above 0.
    virtual HRESULT SetPosition(const ZemMathPoint2D& position) = 0;
    virtual HRESULT SetScale(double scale) = 0;
};
