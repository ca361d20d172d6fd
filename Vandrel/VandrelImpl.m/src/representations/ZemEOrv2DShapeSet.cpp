#include "ZemIOrv2DShapeSet.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemRegistration.h"
#include "support/Forwarding.h"

/// The shapes of a component are those of its main representation.
class ZemEOrv2DShapeSet final : public ZemIOrv2DShapeSet {
public:
    HRESULT AddShape(const ZemBaseUnknown_var& shape) override
    {
        return ForwardChecked(MainRepresentation().Get(), &ZemIOrv2DShapeSet::AddShape, shape);
    }

    HRESULT GetShapes(ZemListValZemBaseUnknown_var& shapes) override
    {
        return ForwardChecked(MainRepresentation().Get(), &ZemIOrv2DShapeSet::GetShapes, shapes);
    }

private:
    ZemBaseUnknown_var MainRepresentation()
    {
        const ZemIOrvRepresentationSetAccess_var representations = this;
        ORV_CHECK_HANDLE(representations, {});
        ZemBaseUnknown_var main = representations->GetRepresentation();
        ORV_CHECK_HANDLE(main, {});
        return main;
    }
};

ZEM_REGISTER_BOA(ZemEOrv2DShapeSet, ZemIOrv2DShapeSet, CodeExtension, "OrvCompBaseRepresentation");
