// What new symbol references, symbols and routes start with.

#include "ZemIOrv2DProperties.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemIOrvStretchBoundariesFactory.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIVisProperties.h"
#include "ZemOrvSymbolServices.h"
#include "ZemTamFeatureServices.h"
#include "stretching/StretchAreas.h"
#include "support/Features.h"
#include "support/Forwarding.h"

namespace {

constexpr ZemVisPropertiesValues kDefaultLook{.width = 2};

/// Construction geometry is thin, dashed and grey. It keeps the default look when this fails.
void MarkIfConstruction(const ZemIOrv2DProperties_var& object, ZemIVisProperties& properties)
{
    // A null handle means that the object has no 2D properties, and it then keeps the width of 2
    // that was set just before.
    if (!object) return;
    int kind = ZemIOrv2DProperties::kStandard;
    ORV_CHECK_CALL(object->GetKind(kind));
    if (kind != ZemIOrv2DProperties::kConstruction) return;

    ZemVisPropertiesValues present;
    ORV_CHECK_CALL(properties.GetPropertiesAtt(present, ZemVisPropertyType::All, ZemVisGeomType::Global, 0, 1));
    // All properties are written at once, so the width of 1 here replaces the default 2.
    ZemVisPropertiesValues look{.symbol = 8, .lineType = 3, .width = 1};
    look.SetColor(140, 140, 140, 0);
    properties.SetPropertiesAtt(look, ZemVisPropertyType::All, ZemVisGeomType::Line);
}

/// Deletes a reference that could not be completed, and answers a null handle.
ZemISpecObject_var Discard(const ZemISpecObject_var& reference)
{
    // When the deletion itself fails, the method ends here and the second message is not reported.
    // The answer is a null handle either way.
    ORV_CHECK_CALL(ZemTamModelerProtectedServices::DeleteFeature(reference), {});
    ORV_REPORT_REFUSAL("Internal error");
    return {};
}

} // namespace

HRESULT ZemOrvSymbolServices::InitializeGraphicProperties(const ZemBaseUnknown_var& object)
{
    const ZemIVisProperties_var properties = object;
    ORV_CHECK_HANDLE(properties, E_UNEXPECTED);
    // The default has to come first: MarkIfConstruction writes over it for construction geometry
    // and leaves it in place otherwise. A failure in that second step does not reach the caller,
    // which still gets S_OK.
    ORV_CHECK_CALL(properties->SetPropertiesAtt(kDefaultLook, ZemVisPropertyType::Width, ZemVisGeomType::Line),
                   E_UNEXPECTED);
    MarkIfConstruction(object, *properties);
    return S_OK;
}

ZemISpecObject_var ZemOrvSymbolServices::InstantiateOrvSymbolRef(const ZemIContainer_var& container)
{
    ORV_CHECK_POINTER(container, {});
    const ZemISpecObject_var reference = InstantiateBeside(container, "OrvSymbolReference");
    if (!reference) return {};

    const ZemIOrvRepresentationFactory_var representations = reference;
    ORV_CHECK_HANDLE(representations, {});
    // The reference exists already at this point, so a refusal has to delete it, or one without a
    // representation would be left behind.
    if (!representations->CreateRepresentation()) return Discard(reference);

    const ZemIOrvStretchBoundariesFactory_var boundaries = reference;
    ORV_CHECK_HANDLE(boundaries, {});
    // The count is only noted here and judged at the final return, after the stretch direction has
    // been set. Any number of boundaries other than kStretchAreaCount leads to Discard.
    const bool hasBoundaries = boundaries->CreateStretchBoundaries().Size() == kStretchAreaCount;
    if (FAILED(ForwardChecked(reference.Get(), &ZemIOrvStretchableComponent::SetStretchDirection,
                              OrvStretchDirection::Both)))
        return {};
    return hasBoundaries ? reference : Discard(reference);
}
