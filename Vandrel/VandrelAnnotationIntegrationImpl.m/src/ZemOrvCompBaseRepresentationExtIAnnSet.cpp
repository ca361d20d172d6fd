/*
 * Passes both annotation calls on a component to the same interface of its main representation, so
 * the component keeps no annotation list of its own. A null child is reported and refused before
 * the representation is even looked up.
 */
#include "ZemIAnnSet.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "support/Forwarding.h"

/// The annotations of a component are those of its main representation.
class ZemOrvCompBaseRepresentationExtIAnnSet final : public ZemIAnnSet {
public:
    HRESULT AddAnnotation(ZemBaseUnknown* child) override
    {
        ORV_CHECK_POINTER(child, E_UNEXPECTED);
        return Forward(MainRepresentationOf(this).Get(), &ZemIAnnSet::AddAnnotation, child);
    }

    HRESULT GetAnnotations(ZemListValZemBaseUnknown_var& annotations) override
    {
        return Forward(MainRepresentationOf(this).Get(), &ZemIAnnSet::GetAnnotations, annotations);
    }
};

ZEM_REGISTER_BOA(ZemOrvCompBaseRepresentationExtIAnnSet, ZemIAnnSet, CodeExtension, "OrvCompBaseRepresentation");
