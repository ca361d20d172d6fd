/*
 * Holds a view's gap settings as four attributes of the gap manager, each read and written on its
 * own. The settings are plain values here: writing one recomputes no gap. The priority is limited
 * to two values, and the representation size is read through an argument, so that a missing value
 * can be told from a stored one.
 */
#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemRegistration.h"
#include "support/OrvAttribute.h"

namespace {
const ZemAttributeName kVisuMode{"gapVisuMode"};
const ZemAttributeName kSpacing{"gapSpacing"};
const ZemAttributeName kPriority{"gapPriority"};
const ZemAttributeName kRepresentationSize{"gapRepresentationSize"};
}

/// Keeps the gap settings of a view in its gap manager.
class ZemOrvGapManagerExtIOrvGapPropertiesAccess final : public ZemIOrvGapPropertiesAccess {
public:
    int GetGapVisuMode() override { return OrvAttribute{this, kVisuMode}.GetInteger(); }
    HRESULT SetGapVisuMode(int mode) override { return OrvAttribute{this, kVisuMode}.SetInteger(mode); }

    double GetGapSpacing() override { return OrvAttribute{this, kSpacing}.GetReal(); }
    HRESULT SetGapSpacing(double spacing) override { return OrvAttribute{this, kSpacing}.SetReal(spacing); }

    int GetGapPriority() override { return OrvAttribute{this, kPriority}.GetInteger(); }

    HRESULT SetGapPriority(int priority) override
    {
        // Another value is refused before the write, so the former priority stays in force.
        ORV_CHECK(priority == OrvGapOnVertical || priority == OrvGapOnHorizontal, E_UNEXPECTED);
        return OrvAttribute{this, kPriority}.SetInteger(priority);
    }

    HRESULT SetGapRepresentationSize(double size) override
    {
        return OrvAttribute{this, kRepresentationSize}.SetReal(size);
    }

    HRESULT GetGapRepresentationSize(double& size) override
    {
        // Without a stored size the caller's variable is left alone and the answer is still S_OK.
        // It must therefore hold a default beforehand: a caller that starts from 2.5 gets 2.5
        // back.
        if (const OrvAttribute stored{this, kRepresentationSize}) size = stored.GetReal();
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemOrvGapManagerExtIOrvGapPropertiesAccess, ZemIOrvGapPropertiesAccess, CodeExtension,
                 "OrvGapManager");
