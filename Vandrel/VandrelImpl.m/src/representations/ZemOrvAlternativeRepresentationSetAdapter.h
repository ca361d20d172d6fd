/*
 * Answers the calls that list alternative representations or choose one, by forwarding them to the
 * `ZemIOrvRepresentationSetAccess` of the same object. Creating, adding and removing are left to
 * the deriving classes.
 */
#pragma once

#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "support/Forwarding.h"

/// What references and instances both allow: to list the alternatives and to choose among them.
class ZemOrvAlternativeRepresentationSetAdapter : public ZemIOrvAlternativeRepresentationSet {
    using Access = ZemIOrvRepresentationSetAccess;

public:
    HRESULT SetCurrentRepresentation(const ZemBaseUnknown_var& representation) override
    {
        return Forward(this, &Access::SetCurrentRepresentation, representation);
    }

    ZemBaseUnknown_var GetCurrentRepresentation() override
    {
        return ForwardOr({}, this, &Access::GetCurrentRepresentation);
    }

    // The alternatives are what the set access calls complementary representations.
    ZemListValZemBaseUnknown_var GetAlternativeRepresentations() override
    {
        return ForwardOr({}, this, &Access::GetComplementaryRepresentations);
    }
};
