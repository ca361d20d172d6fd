#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "support/OrvAttribute.h"

namespace {

const ZemAttributeName kMain{"compRepresentation"};
const ZemAttributeName kCurrent{"currentRepresentation"};

/// Whether `feature` is `component` or one of the features that hold it.
bool Holds(const ZemBaseUnknown_var& feature, const ZemBaseUnknown* component)
{
    for (ZemISpecObject_var holder{component}; holder; holder = holder->GetFather())
        if (holder == feature) return true;
    return false;
}

} // namespace

/// Links a component to its main, its alternative and its current representation.
class ZemEOrvRepresentationSetAccess final : public ZemIOrvRepresentationSetAccess {
public:
    HRESULT SetRepresentation(const ZemBaseUnknown_var& representation) override
    {
        ORV_CHECK_HANDLE(representation, E_UNEXPECTED);
        return OrvAttribute{this, kMain}.SetLink(representation);
    }

    HRESULT AddComplementaryRepresentation(const ZemBaseUnknown_var& representation) override
    {
        return OrvAttribute{this, kComplementaryRepresentations}.SetLink(representation);
    }

    ZemIOrvRepresentationAccess_var GetRepresentation() override
    {
        const ZemISpecObject_var linked = ZemISpecAttrKey{this, kMain}.GetLink();
        ZemIOrvRepresentationAccess_var representation = linked;
        if (linked && !representation) ORV_REPORT_NULL_HANDLE();
        return representation;
    }

    ZemListValZemBaseUnknown_var GetComplementaryRepresentations() override
    {
        return OrvAttribute{this, kComplementaryRepresentations}.GetLinks();
    }

    ZemBaseUnknown_var GetCurrentRepresentation() override { return OrvAttribute{this, kCurrent}.GetLink(); }

    /// A component is drawn with its current representation inside it, so one that holds the component is refused.
    HRESULT SetCurrentRepresentation(const ZemBaseUnknown_var& representation) override
    {
        ORV_CHECK(!representation || !Holds(representation, this), E_UNEXPECTED);
        return OrvAttribute{this, kCurrent}.SetLink(representation);
    }
};

ZEM_REGISTER_BOA(ZemEOrvRepresentationSetAccess, ZemIOrvRepresentationSetAccess, CodeExtension,
                 "OrvCompBaseRepresentation");
