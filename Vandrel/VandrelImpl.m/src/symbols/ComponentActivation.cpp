/*
 * Activation connects the father of a component through ZemOrvSymbolServices and then runs
 * FinishActivation, while one flag keeps repeated calls from repeating the work.
 */
#include "symbols/ComponentActivation.h"

#include "ZemOrvChecks.h"
#include "ZemOrvSymbolServices.h"
#include "support/Features.h"

namespace {

using ConnectionChange = HRESULT (*)(const ZemBaseUnknown_var& father, const ZemBaseUnknown_var& component);

HRESULT TellFather(const ZemBaseUnknown_var& component, ConnectionChange change)
{
    const ZemISpecObject_var father = FatherOf(component);
    ORV_CHECK_HANDLE(father, E_UNEXPECTED);
    ORV_CHECK_CALL(change(father, component), E_UNEXPECTED);
    return S_OK;
}

} // namespace

HRESULT ComponentActivation::Activate()
{
    // The flag is set before the father is told, so a nested call returns at once instead of
    // connecting again.
    if (std::exchange(_isActive, true)) return S_OK;
    _isActive =
        SUCCEEDED(TellFather(this, ZemOrvSymbolServices::ConnectToModelEvents)) && SUCCEEDED(FinishActivation());
    return _isActive ? S_OK : E_UNEXPECTED;
}

HRESULT ComponentActivation::Deactivate()
{
    // A component that is not active answers S_OK without its father being told.
    return std::exchange(_isActive, false) ? TellFather(this, ZemOrvSymbolServices::DeconnectFromModelEvents) : S_OK;
}
