/*
 * Passes the shape calls on a component to the shape set of its main representation. That
 * representation is looked up again for each call, so no shapes or handles are kept here that
 * could go stale.
 */
#include "ZemIOrv2DShapeSet.h"
#include "ZemRegistration.h"
#include "representations/Representations.h"
#include "support/Forwarding.h"

/// The shapes of a component are those of its main representation.
class ZemEOrv2DShapeSet final : public ZemIOrv2DShapeSet {
public:
    HRESULT AddShape(const ZemBaseUnknown_var& shape) override
    {
        return ForwardChecked(MainRepresentationOf(this).Get(), &ZemIOrv2DShapeSet::AddShape, shape);
    }

    HRESULT GetShapes(ZemListValZemBaseUnknown_var& shapes) override
    {
        return ForwardChecked(MainRepresentationOf(this).Get(), &ZemIOrv2DShapeSet::GetShapes, shapes);
    }
};

ZEM_REGISTER_BOA(ZemEOrv2DShapeSet, ZemIOrv2DShapeSet, CodeExtension, "OrvCompBaseRepresentation");
