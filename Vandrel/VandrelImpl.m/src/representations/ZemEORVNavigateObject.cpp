/*
 * Answers the navigation tree for a symbol reference: it lists no names, and reads the children
 * from the alternative representation set of the same object. Each list is a new object that the
 * caller owns.
 */
#include "ZemINavigateObject.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// In the navigation tree, the children of a symbol reference are its alternative representations.
class ZemEORVNavigateObject final : public ZemINavigateObject {
public:
    std::unique_ptr<ZemListValZemUnicodeString> ListNames() override
    {
        return std::make_unique<ZemListValZemUnicodeString>();
    }

    std::unique_ptr<ZemListValZemBaseUnknown_var> ListChildren() override
    {
        // The `{}` is the fallback of the forwarded call, and the list is built around whatever
        // comes back, so the pointer is never null.
        return std::make_unique<ZemListValZemBaseUnknown_var>(
            ForwardOr({}, this, &ZemIOrvAlternativeRepresentationSet::GetAlternativeRepresentations));
    }
};

ZEM_REGISTER_BOA(ZemEORVNavigateObject, ZemINavigateObject, CodeExtension, "OrvSymbolReference");
