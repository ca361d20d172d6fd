/*
 * Runs the part of copy and paste that diagram objects share. Extraction is filtered by format
 * before the base class does the work. Update tells from the container whether the copy lies in
 * the clipboard, where the base update is enough, or has been pasted. A pasted copy without a
 * father goes through RestoreAggregation to the derived class's AggregateInTarget, and is
 * discarded if that fails.
 */
#include "ZemOrvComponentCCPAdapter.h"

#include "ZemOrvCCPFormats.h"
#include "ZemOrvSymbolServices.h"

namespace {

bool IsDiagramFormat(const ZemFormat& format)
{
    return format.AnswersTo(ZemOrvCCPFormats::ZemOrvShapeFeatCont) ||
           format.AnswersTo(ZemOrvCCPFormats::ZemOrvFeatCont) ||
           format.AnswersTo(ZemOrvCCPFormats::ZemOrvSymbolRefFeatCont);
}

/// The owner that refused a copy may have deleted it already.
void Discard(const ZemISpecObject_var& copy)
{
    if (!copy->IsDeleted() && FAILED(ZemTamProtectedServices::DeleteSpec(copy))) ORV_REPORT_FALSE("Internal error");
}

} // namespace

ZemOrvComponentCCPAdapter::ZemOrvComponentCCPAdapter() = default;
ZemOrvComponentCCPAdapter::~ZemOrvComponentCCPAdapter() = default;

int ZemOrvComponentCCPAdapter::BoundaryExtract(Objects& boundary, const Objects* selection,
                                               const ZemFormat* format) const
{
    ORV_CHECK_POINTER(format, 0);
    return IsDiagramFormat(*format) ? ObjectCCP_SPEC::BoundaryExtract(boundary, selection, format) : 0;
}

int ZemOrvComponentCCPAdapter::Update(const ZemBaseUnknown_Associations& associations, const ZemFormat* format,
                                      const Objects* targets)
{
    const ZemISpecObject_var copy = this;
    ORV_CHECK_HANDLE(copy && copy->GetFeatContainer(), 0);
    const bool isInClipboard = ZemSpecIsClipSource(copy->GetFeatContainer());
    // Targets must be null exactly when the copy is in the clipboard. An empty list is not null,
    // so it passes for a pasted copy and is dealt with in RestoreAggregation.
    ORV_CHECK(isInClipboard == (targets == nullptr), 0);
    const int updated = ObjectCCP_SPEC::Update(associations, format, targets);
    ORV_CHECK(updated != 0, 0);
    if (isInClipboard) return updated;

    // A father already set by the base update is kept, and AggregateInTarget is then not called.
    if (!copy->GetFather() && FAILED(RestoreAggregation(targets, associations))) {
        Discard(copy);
        return 0;
    }
    if (FAILED(DoPostProcessUpdate(associations, format, targets, 0))) ORV_REPORT_REFUSAL("DoPostProcessUpdate FAILED");
    return updated;
}

HRESULT ZemOrvComponentCCPAdapter::DoPostProcessUpdate(const ZemBaseUnknown_Associations&, const ZemFormat*,
                                                       const Objects*, int)
{
    return S_OK;
}

HRESULT ZemOrvComponentCCPAdapter::SearchAscendant(const ZemBaseUnknown_var& object, const ZemMetaClass& interface,
                                                   ZemISpecObject_var& ascendant)
{
    const ZemISpecObject_var feature = object;
    // S_FALSE counts as success, so FindOwnerAbove goes on with its null father and returns E_FAIL
    // without a report. The E_FAIL below is reported there and becomes E_UNEXPECTED.
    if (!feature) return S_FALSE;
    const ZemISpecObject_var father = feature->GetFather();
    if (!father) return E_FAIL;
    // A father that lacks the interface gives a null ascendant with S_OK, so callers must test the
    // handle as well as the result.
    ascendant = father->QueryInterface(interface);
    return S_OK;
}

HRESULT ZemOrvComponentCCPAdapter::ActivateIn(const ZemBaseUnknown_var& owner)
{
    ORV_CHECK_CALL(ZemOrvSymbolServices::ActivateAndDispatch(this, owner), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemOrvComponentCCPAdapter::RestoreAggregation(const Objects* targets,
                                                      const ZemBaseUnknown_Associations& associations)
{
    ORV_CHECK_POINTER(targets, E_UNEXPECTED);
    // Only the first of several targets counts. With an empty list, the object that the
    // associations record for this copy takes its place.
    const ZemBaseUnknown_var target = targets->IsEmpty() ? associations.WasAssociatedTo(this) : targets->First();
    ORV_CHECK_HANDLE(target, E_UNEXPECTED);
    return FAILED(AggregateInTarget(target, associations)) ? E_FAIL : S_OK;
}
