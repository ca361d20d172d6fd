/*
 * Makes representations for a component and links them to it, either new from a start-up or as a
 * copy of an existing feature. A new one passes through fixed steps in `Create`: instantiate,
 * attach, then activate and notify. The first step that fails ends the work with an empty result.
 */
#include "ZemIOrvRepresentationFactory.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "support/Features.h"
#include "support/OrvAttribute.h"

/// Gives a component new representations. What a failure leaves half made is not deleted.
class ZemEOrvRepresentationFactory final : public ZemIOrvRepresentationFactory {
    using Set = ZemIOrvRepresentationSetAccess;

public:
    ZemIOrvRepresentation_var CreateRepresentation() override
    {
        return Create("OrvRepresentation", &Set::SetRepresentation);
    }

    ZemBaseUnknown_var CreateComplementaryRepresentation() override
    {
        return Create("OrvComplementaryRepresentation", &Set::AddComplementaryRepresentation);
    }

    ZemBaseUnknown_var CloneComplementaryRepresentation(const ZemBaseUnknown_var& source) override
    {
        ORV_CHECK_HANDLE(source, {});
        const ZemISpecObject_var copy = ZemOrvSymbolServices::CloneFeature(source, this);
        ORV_CHECK_HANDLE(copy, {});
        // The copy is linked straight into the attribute, with the same `SetLink` call that
        // `AddComplementaryRepresentation` makes, so this path does not need the set access of the
        // component.
        if (FAILED(OrvAttribute(this, kComplementaryRepresentations).SetLink(copy))) return {};
        return copy;
    }

private:
    // `attach` decides the role: `SetRepresentation` links the main representation,
    // `AddComplementaryRepresentation` a further one. The component is tested before anything is
    // instantiated, so a failure there leaves nothing behind.
    ZemBaseUnknown_var Create(std::string_view startUp, HRESULT (Set::*attach)(const ZemBaseUnknown_var&))
    {
        const ZemIOrvRepresentationSetAccess_var component = this;
        ORV_CHECK_HANDLE(component, {});
        const ZemIOrvRepresentationAccess_var representation = InstantiateRepresentation(startUp);
        ORV_CHECK_HANDLE(representation, {});
        ORV_CHECK_CALL((*component.*attach)(representation), {});
        // This comes after the link, so that the component already refers to the representation
        // when its creation is announced.
        ORV_CHECK_CALL(ActivateAndNotifyCreation(representation, this), {});
        return representation;
    }

    /// Each kind of representation has a catalog of its own name.
    ZemISpecObject_var InstantiateRepresentation(std::string_view startUp)
    {
        return InstantiateBeside(this, startUp, startUp);
    }
};

ZEM_REGISTER_BOA(ZemEOrvRepresentationFactory, ZemIOrvRepresentationFactory, CodeExtension, "OrvSymbolReference",
                 "OrvPortReference", "OrvCompInstance", "GolAnnSymbol");
