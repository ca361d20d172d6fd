/*
 * Passes a group's placement to and from its ZemIOrvGroupAccess, so that TransformMembers can read
 * a nested group as it reads a symbol.
 */
#include "ZemIOrvGroupAccess.h"
#include "ZemOrvGroupableAdapter.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// Lets a group be a member of another one.
class ZemEOrvGroupOrvGroupable final : public ZemOrvGroupableAdapter {
public:
    HRESULT GetTransformation(ZemMathTransformation2D& placement) override
    {
        return Forward(this, &ZemIOrvGroupAccess::GetTransformation, placement);
    }

    // Refreshes the routes too, as SetTransformation of ZemEOrvGroupAccess does.
    HRESULT SetTransformation(const ZemMathTransformation2D& placement) override
    {
        return Forward(this, &ZemIOrvGroupAccess::SetTransformation, placement);
    }
};

ZEM_REGISTER_BOA(ZemEOrvGroupOrvGroupable, ZemIOrvGroupable, CodeExtension, "OrvGroup");
