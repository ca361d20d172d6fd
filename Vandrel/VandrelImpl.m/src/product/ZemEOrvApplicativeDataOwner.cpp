#include "ZemIModelEvents.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvApplicativeMetadata.h"
#include "ZemIOrvVisualizableMetadata.h"
#include "ZemRegistration.h"
#include "support/OrvAttribute.h"

namespace {
const ZemAttributeName kMetadata{"applicativeMetaData"};
}

/// Keeps the link to the metadata, in an attribute that an owner gets with its first metadata.
class ZemEOrvApplicativeDataOwner final : public ZemIOrvApplicativeDataOwner {
public:
    HRESULT SetApplicativeMetadata(const ZemBaseUnknown_var& metadata) override
    {
        ORV_CHECK_HANDLE(ZemIOrvApplicativeMetadata_var{metadata}, E_UNEXPECTED);
        const ZemBaseUnknown_var former = GetApplicativeMetadata();
        if (former == metadata) return S_FALSE;

        const ZemISpecObject_var owner = this;
        ORV_CHECK_HANDLE(owner, E_UNEXPECTED);
        // Metadata that no feature holds yet becomes the owner's own, to be copied and deleted with it.
        owner->AddAttribute(kMetadata, ZemAttributeType::ChildOrLink);
        ORV_PASS_FAILURE(OrvAttribute(owner, kMetadata).SetLink(metadata));
        if (ZemIOrvVisualizableMetadata_var{former}) StopShowing(former);
        return ZemIOrvVisualizableMetadata_var{metadata} ? ShowMetadata(metadata) : S_OK;
    }

    ZemBaseUnknown_var GetApplicativeMetadata() override { return ZemISpecAttrKey{this, kMetadata}.GetLink(); }

private:
    /// The owner no longer hears metadata that is not its own.
    void StopShowing(const ZemBaseUnknown_var& metadata)
    {
        if (const ZemIModelEvents_var events = this) events->DeconnectFrom(metadata);
    }

    HRESULT ShowMetadata(const ZemBaseUnknown_var& metadata)
    {
        const ZemIModelEvents_var events = this;
        ORV_CHECK_HANDLE(events, E_UNEXPECTED);
        events->ConnectTo(metadata);
        ORV_CHECK_HANDLE(ZemDispatch(ZemCreate(metadata, this)), E_UNEXPECTED);
        return S_OK;
    }
};

ZEM_REGISTER_BOA(ZemEOrvApplicativeDataOwner, ZemIOrvApplicativeDataOwner, CodeExtension, "OrvCompInstance", "OrvRoute",
                 "OrvPortReference", "OrvSymbolReference");
