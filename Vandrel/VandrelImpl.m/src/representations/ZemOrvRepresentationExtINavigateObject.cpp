/*
 * Ends the navigation tree at an alternative representation: both lists are new, empty and owned
 * by the caller, and neither pointer is null, so a walk over the tree simply finds nothing below.
 */
#include "ZemINavigateObject.h"
#include "ZemRegistration.h"

/// An alternative representation is a leaf of the navigation tree.
class ZemOrvRepresentationExtINavigateObject final : public ZemINavigateObject {
public:
    std::unique_ptr<ZemListValZemUnicodeString> ListNames() override
    {
        return std::make_unique<ZemListValZemUnicodeString>();
    }

    std::unique_ptr<ZemListValZemBaseUnknown_var> ListChildren() override
    {
        return std::make_unique<ZemListValZemBaseUnknown_var>();
    }
};

ZEM_REGISTER_BOA(ZemOrvRepresentationExtINavigateObject, ZemINavigateObject, CodeExtension,
                 "OrvComplementaryRepresentation");
