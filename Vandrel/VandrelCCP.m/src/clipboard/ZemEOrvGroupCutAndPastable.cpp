#include "ZemIOrvGroupManager.h"
#include "ZemOrvCCPFormats.h"
#include "clipboard/CutAndPastable.h"
#include "clipboard/PlaceInView.h"
#include "groups/GroupAttributes.h"
#include "support/OrvAttribute.h"

/// A group is extracted for diagram documents only, and pasted as a top-level group of a view that does not take it
/// beyond the largest number.
class ZemEOrvGroupCutAndPastable final : public ZemOrvComponentCCPAdapter {
public:
    int BoundaryExtract(Objects& boundary, const Objects* selection, const ZemFormat* format) const override
    {
        ORV_CHECK_POINTER(format, 0);
        if (!format->AnswersTo(ZemOrvCCPFormats::ZemOrvFeatCont)) return 0;
        return ObjectCCP_SPEC::BoundaryExtract(boundary, selection, format);
    }

private:
    HRESULT AggregateInTarget(const ZemBaseUnknown_var& target, const ZemBaseUnknown_Associations&) override
    {
        ZemIOrvGroupManager_var manager;
        ORV_PASS_FAILURE(FindOwner(target, manager));
        ORV_PASS_FAILURE(CheckFitsInViewOf(manager, this));
        ORV_PASS_FAILURE(OrvAttribute(manager, kGroupList).SetLink(this));
        return ActivateIn(manager);
    }
};

ORV_REGISTER_CUT_AND_PASTABLE(ZemEOrvGroupCutAndPastable, ZemBaseUnknown, "OrvGroup");
