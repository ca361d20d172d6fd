/*
 * Lets a placed component list and choose its alternatives through the base class, but refuses to
 * change the set. Creating and adding give an empty handle, removing gives `E_FAIL`, and each of
 * them reports the refusal.
 */
#include "ZemRegistration.h"
#include "representations/ZemOrvAlternativeRepresentationSetAdapter.h"

/// A placed component keeps the representations that it was given.
class ZemOrvCompInstanceExtIAlternativeRepresentationSet final : public ZemOrvAlternativeRepresentationSetAdapter {
public:
    ZemBaseUnknown_var CreateAlternativeRepresentation() override
    {
        ORV_REPORT_REFUSAL("Add a representation in a symbol instance is not authorized");
        return {};
    }

    ZemBaseUnknown_var AddAlternativeRepresentation(const ZemBaseUnknown_var&) override
    {
        // The argument is ignored; the call is made for its report and its empty result.
        return CreateAlternativeRepresentation();
    }

    HRESULT RemoveAlternativeRepresentation(const ZemBaseUnknown_var&) override
    {
        ORV_REPORT_REFUSAL("Remove a representation in a symbol instance is not authorized");
        return E_FAIL;
    }
};

ZEM_REGISTER_BOA(ZemOrvCompInstanceExtIAlternativeRepresentationSet, ZemIOrvAlternativeRepresentationSet, CodeExtension,
                 "OrvCompInstance");
