/*
 * Offers the gap settings on the view root and passes them to its `ZemIOrvGapPropertiesAccess`. A
 * getter that cannot be forwarded answers 0, while the setters share one path, `Set`, which
 * answers E_UNEXPECTED instead.
 */
#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The facade of a view's gap settings.
class ZemOrvViewRootExtIOrvGapProperties final : public ZemIOrvGapProperties {
    using Access = ZemIOrvGapPropertiesAccess;

public:
    int GetGapVisuMode() override { return ForwardOr(0, this, &Access::GetGapVisuMode); }
    HRESULT SetGapVisuMode(int mode) override { return Set(&Access::SetGapVisuMode, mode); }
    double GetGapSpacing() override { return ForwardOr(0, this, &Access::GetGapSpacing); }
    HRESULT SetGapSpacing(double spacing) override { return Set(&Access::SetGapSpacing, spacing); }
    int GetGapPriority() override { return ForwardOr(0, this, &Access::GetGapPriority); }
    HRESULT SetGapPriority(int priority) override { return Set(&Access::SetGapPriority, priority); }
    HRESULT SetGapRepresentationSize(double size) override { return Set(&Access::SetGapRepresentationSize, size); }

    HRESULT GetGapRepresentationSize(double& size) override
    {
        // S_OK is also the fallback, so success does not prove that `size` was written; the caller
        // must give it a value first.
        return ForwardOr(S_OK, this, &Access::GetGapRepresentationSize, size);
    }

private:
    /// A value that is accepted is written a second time, and that answer decides.
    template <class Value>
    HRESULT Set(HRESULT (Access::*setter)(Value), Value value)
    {
        const ZemHandle<Access> access = this;
        // The handle is tested first, so the setter is never called through a null one. A refused
        // value, such as an unknown priority, ends here and is not written again.
        ORV_CHECK_HANDLE(access && SUCCEEDED((*access.*setter)(value)), E_UNEXPECTED);
        // The caller sees two answers only: a failure of any kind becomes E_UNEXPECTED, and any
        // success code becomes S_OK.
        return FAILED((*access.*setter)(value)) ? E_UNEXPECTED : S_OK;
    }
};

ZEM_REGISTER_BOA(ZemOrvViewRootExtIOrvGapProperties, ZemIOrvGapProperties, CodeExtension, "OrvViewRoot");
