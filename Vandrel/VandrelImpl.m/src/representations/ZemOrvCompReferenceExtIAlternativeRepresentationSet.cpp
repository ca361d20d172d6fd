/*
 * Lets a definition change its set of alternatives, while listing and choosing come from the base
 * class. Creating and adding go through the representation factory of the same object, which also
 * makes the link; removing works on the attribute directly.
 */
#include "ZemIOrvRepresentationFactory.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "representations/ZemOrvAlternativeRepresentationSetAdapter.h"

/// A definition may gain and lose alternative representations.
class ZemOrvCompReferenceExtIAlternativeRepresentationSet final : public ZemOrvAlternativeRepresentationSetAdapter {
    using Factory = ZemIOrvRepresentationFactory;

public:
    ZemBaseUnknown_var CreateAlternativeRepresentation() override
    {
        return Checked(ForwardOr({}, this, &Factory::CreateComplementaryRepresentation));
    }

    ZemBaseUnknown_var AddAlternativeRepresentation(const ZemBaseUnknown_var& representation) override
    {
        // The source must be a representation. The set receives a clone of it, so it is the
        // returned handle, not the argument, that belongs to the set.
        ORV_CHECK_HANDLE(ZemIOrvRepresentationAccess_var{representation}, {});
        return Checked(ForwardOr({}, this, &Factory::CloneComplementaryRepresentation, representation));
    }

    /// One that is not in the set counts as removed.
    HRESULT RemoveAlternativeRepresentation(const ZemBaseUnknown_var& representation) override
    {
        const ZemISpecAttrKey alternatives{this, kComplementaryRepresentations};
        ORV_CHECK_HANDLE(alternatives, E_UNEXPECTED);
        alternatives.RemoveLink(representation);
        return S_OK;
    }

private:
    // The conversion to the parameter type asks the new object for its access interface, so one
    // that lacks it is reported and comes back as an empty handle.
    static ZemBaseUnknown_var Checked(const ZemIOrvRepresentationAccess_var& made)
    {
        ORV_CHECK_HANDLE(made, {});
        return made;
    }
};

ZEM_REGISTER_BOA(ZemOrvCompReferenceExtIAlternativeRepresentationSet, ZemIOrvAlternativeRepresentationSet,
                 CodeExtension, "OrvCompReference");
