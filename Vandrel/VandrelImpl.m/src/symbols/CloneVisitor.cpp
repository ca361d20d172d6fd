#include "symbols/CloneVisitor.h"

#include "ZemITamComponentActivation.h"
#include "ZemOrvChecks.h"
#include "ZemTamFeatureServices.h"

ZemISpecObject_var CloneVisitor::CloneInto(const ZemIContainer_var& container)
{
    ZemOsmCloningService cloning;
    ORV_CHECK_CALL(cloning.OpenTransaction(_source, container), {});
    ORV_CHECK_CALL(cloning.AddFeatureToClone(_source, container), {});
    ORV_CHECK_CALL(cloning.Clone(), {});
    if (FAILED(cloning.VisitAssociations(*this))) {
        // Nobody gets hold of a copy that could not be readied, which is linked one-sided to its original's
        // neighbours: it goes, with all below it.
        ORV_REPORT_FALSE("");
        if (_copy) ZemTamModelerProtectedServices::DeleteFeature(_copy);
        return {};
    }
    ORV_CHECK_HANDLE(_copy, {});
    return _copy;
}

HRESULT CloneVisitor::Visit(const ZemBaseUnknown_var& original, const ZemBaseUnknown_var& copy)
{
    const bool isCopyOfSource = original == _source;
    if (isCopyOfSource) _copy = copy;
    return Prepare(copy, isCopyOfSource);
}

HRESULT CloneVisitor::Activate(const ZemBaseUnknown_var& copy)
{
    if (const ZemITamComponentActivation_var activation = copy) ORV_CHECK_CALL(activation->Activate(), E_UNEXPECTED);
    return S_OK;
}
