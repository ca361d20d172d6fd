/*
 * Deletes a feature through its own applicative delete if it has one; otherwise its group members
 * go first, by the same recursive way, and then the feature itself.
 */
#include "ZemTamSpecsApplicativeDeleteAdapter.h"

#include "ZemTamFeatureServices.h"

namespace {
const ZemAttributeName kGroupMembers{"objects"};
}

HRESULT ZemTamSpecsApplicativeDeleteAdapter::ApplicativeDelete()
{
    const HRESULT prepared = PreProcessDelete();
    // Only a failure code stops the deletion; S_FALSE from an override lets it go on.
    return FAILED(prepared) ? prepared : ZemTamProtectedServices::DeleteSpec(this);
}

HRESULT ZemTamDelete(const ZemBaseUnknown_var& feature)
{
    if (const ZemITamApplicativeDelete_var deletion = feature) return deletion->ApplicativeDelete();
    for (const ZemBaseUnknown_var& member : ZemISpecAttrKey{feature, kGroupMembers}.GetLinks())
        if (const HRESULT result = ZemTamDelete(member); FAILED(result)) return result;
    return ZemTamProtectedServices::DeleteSpec(feature);
}
