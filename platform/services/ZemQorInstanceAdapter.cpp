/*
 * Adds parameters to the link list that `CompAttrKey()` yields, and walks it, so a subclass
 * decides by that override where its parameters live.
 */
#include "ZemQorInstanceAdapter.h"

#include "ZemTamFeatureServices.h"

HRESULT ZemQorInstanceAdapter::AppendElement(const ZemBaseUnknown_var& parameter)
{
    if (!parameter) return E_INVALIDARG;
    const ZemISpecAttrKey parameters = CompAttrKey();
    // A parameter already in the list is not linked twice; the caller gets S_FALSE, which still
    // passes as success.
    return parameters.GetLinks().Contains(parameter) ? S_FALSE : parameters.SetLink(parameter);
}

ZemIContainer_var ZemQorInstanceAdapter::GetFactory()
{
    return ZemTamModelerProtectedServices::RetrieveFeatContainer(this);
}

void ZemQorInstanceAdapter::VisitChildren(const ZemParmVisitor& visit)
{
    for (const ZemBaseUnknown_var& parameter : CompAttrKey().GetLinks()) visit(parameter);
}
