#pragma once

#include "ZemHandle.h"

enum OrvGapVisuMode { OrvGapOpening = 1, OrvGapHalfCircle = 2, OrvGapBridge = 3, OrvGapBreakMarks = 4 };
enum OrvGapPriority { OrvGapOnVertical = 1, OrvGapOnHorizontal = 2 };

ZEM_DECLARE_HANDLE(ZemIOrvGapProperties);

/// The gap settings of a view. A view has no gap manager until a route is made or cloned in it, or one is made with
/// `ZemIOrvGapManagerFactory`; until then they read 0, and setting them does nothing, though the setters answer S_OK.
class ZEM_EXPORT ZemIOrvGapProperties : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvGapProperties);

public:
    /// How a gap is drawn: an `OrvGapVisuMode`. Any other value is stored too, and draws an empty opening.
    virtual int GetGapVisuMode() = 0;
    virtual HRESULT SetGapVisuMode(int mode) = 0;

    /// The room left on each side of a gap.
    virtual double GetGapSpacing() = 0;
    virtual HRESULT SetGapSpacing(double spacing) = 0;

    /// Which of two crossing segments is cut: an `OrvGapPriority`. Any other value gives E_UNEXPECTED.
    virtual int GetGapPriority() = 0;
    virtual HRESULT SetGapPriority(int priority) = 0;

    /// The size of the bridge or of the break marks. The getter leaves `size` alone when there is no manager.
    virtual HRESULT SetGapRepresentationSize(double size) = 0;
    virtual HRESULT GetGapRepresentationSize(double& size) = 0;
};
