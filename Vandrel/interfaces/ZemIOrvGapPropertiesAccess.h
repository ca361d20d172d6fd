#pragma once

#include "ZemIOrvGapProperties.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIOrvGapPropertiesAccess);

/// The stored gap settings, as `ZemIOrvGapProperties` describes them. A gap manager answers it, and so does the root of
/// a view for its manager; while it has none, its setters give S_FALSE.
class VANDREL_EXPORT ZemIOrvGapPropertiesAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvGapPropertiesAccess, "F117A73D-FE12-499B-93A0-A5FAA393118B");

public:
    virtual int GetGapVisuMode() = 0;
    virtual HRESULT SetGapVisuMode(int mode) = 0;
    virtual double GetGapSpacing() = 0;
    virtual HRESULT SetGapSpacing(double spacing) = 0;
    virtual int GetGapPriority() = 0;
    virtual HRESULT SetGapPriority(int priority) = 0;
    virtual HRESULT SetGapRepresentationSize(double size) = 0;
    virtual HRESULT GetGapRepresentationSize(double& size) = 0;
};

template <class Extension>
class ZemIOrvGapPropertiesAccessTie final : public ZemTie<ZemIOrvGapPropertiesAccess, Extension> {
    int GetGapVisuMode() override { return this->Target().GetGapVisuMode(); }
    HRESULT SetGapVisuMode(int mode) override { return this->Target().SetGapVisuMode(mode); }
    double GetGapSpacing() override { return this->Target().GetGapSpacing(); }
    HRESULT SetGapSpacing(double spacing) override { return this->Target().SetGapSpacing(spacing); }
    int GetGapPriority() override { return this->Target().GetGapPriority(); }
    HRESULT SetGapPriority(int priority) override { return this->Target().SetGapPriority(priority); }
    HRESULT SetGapRepresentationSize(double size) override { return this->Target().SetGapRepresentationSize(size); }
    HRESULT GetGapRepresentationSize(double& size) override { return this->Target().GetGapRepresentationSize(size); }
};
