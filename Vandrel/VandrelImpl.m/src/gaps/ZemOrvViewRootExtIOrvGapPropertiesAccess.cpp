#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// Reaches the gap settings through the view root. A view has no gap manager before its first route, which is no fault.
class ZemOrvViewRootExtIOrvGapPropertiesAccess final : public ZemBaseUnknown {
    using Manager = ZemIOrvGapPropertiesAccess;

public:
    int GetGapVisuMode() { return Get(&Manager::GetGapVisuMode); }
    HRESULT SetGapVisuMode(int mode) { return Set(&Manager::SetGapVisuMode, mode); }
    double GetGapSpacing() { return Get(&Manager::GetGapSpacing); }
    HRESULT SetGapSpacing(double spacing) { return Set(&Manager::SetGapSpacing, spacing); }
    int GetGapPriority() { return Get(&Manager::GetGapPriority); }
    HRESULT SetGapPriority(int priority) { return Set(&Manager::SetGapPriority, priority); }
    HRESULT SetGapRepresentationSize(double size) { return Set(&Manager::SetGapRepresentationSize, size); }
    HRESULT GetGapRepresentationSize(double& size) { return Get(&Manager::GetGapRepresentationSize, size); }

private:
    /// Without a manager the answer is 0, which as a result code is S_OK.
    template <class Result, class... Outputs>
    Result Get(Result (Manager::*getter)(Outputs&...), Outputs&... outputs)
    {
        const ZemHandle<Manager> manager = ForwardOr({}, this, &ZemIOrvSymbolSet::GetGapManager);
        return manager ? (*manager.*getter)(outputs...) : 0;
    }

    template <class Value>
    HRESULT Set(HRESULT (Manager::*setter)(Value), Value value)
    {
        const ZemIOrvSymbolSet_var symbolSet = this;
        ORV_CHECK_HANDLE(symbolSet, E_UNEXPECTED);
        const ZemHandle<Manager> manager = symbolSet->GetGapManager();
        return manager ? ForwardChecked(manager.Get(), setter, value) : S_FALSE;
    }
};

ZEM_REGISTER_TIE(ZemOrvViewRootExtIOrvGapPropertiesAccess, ZemIOrvGapPropertiesAccess, DataExtension, "OrvViewRoot");
