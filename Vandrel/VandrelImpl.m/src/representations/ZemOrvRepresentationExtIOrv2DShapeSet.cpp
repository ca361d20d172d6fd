/*
 * Offers the geometries of a representation as a shape set, by forwarding to the
 * `ZemIOrvRepresentationAccess` of the same object. Texts and pictures are not in this list,
 * although pictures do count towards the box.
 */
#include "ZemIOrv2DShapeSet.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The shapes of a representation.
class ZemOrvRepresentationExtIOrv2DShapeSet final : public ZemIOrv2DShapeSet {
    using Access = ZemIOrvRepresentationAccess;

public:
    HRESULT AddShape(const ZemBaseUnknown_var& shape) override
    {
        return ForwardChecked(this, &Access::AddGeometry, shape);
    }
    HRESULT GetShapes(ZemListValZemBaseUnknown_var& shapes) override
    {
        return ForwardChecked(this, &Access::GetGeometries, shapes);
    }
};

ZEM_REGISTER_BOA(ZemOrvRepresentationExtIOrv2DShapeSet, ZemIOrv2DShapeSet, CodeExtension, "OrvRepresentation",
                 "OrvComplementaryRepresentation");
