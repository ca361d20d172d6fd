#include "representations/Representations.h"

#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvApplicativeMetadata.h"
#include "ZemISpecObject.h"
#include "ZemOrvChecks.h"

namespace {

ZemMathBox2D BoxWithOrigin(ZemIOrvRepresentationAccess& representation)
{
    ZemMathBox2D box;
    representation.GetBoundingBoxLimits(box.low.x, box.high.x, box.low.y, box.high.y, true);
    return box;
}

} // namespace

ZemIOrvRepresentationAccess_var MainRepresentationOf(const ZemIOrvRepresentationSetAccess_var& component)
{
    ORV_CHECK_HANDLE(component, {});
    ZemIOrvRepresentationAccess_var representation = component->GetRepresentation();
    ORV_CHECK_HANDLE(representation, {});
    return representation;
}

bool HasMainRepresentationToCopy(const ZemBaseUnknown_var& component)
{
    const ZemISpecObject_var main = MainRepresentationOf(component);
    return main && !main->IsDeleted();
}

HRESULT AppendMainContents(const ZemIOrvRepresentationSetAccess_var& component, ContentsGetter getter,
                           ZemListValZemBaseUnknown_var& contents)
{
    const ZemIOrvRepresentationAccess_var representation = MainRepresentationOf(component);
    if (!representation) return E_UNEXPECTED;
    ORV_CHECK_CALL((*representation.*getter)(contents), E_UNEXPECTED);
    return S_OK;
}

std::optional<ZemMathBox2D> BoxOfRepresentations(const ZemIOrvRepresentationSetAccess_var& component)
{
    const ZemIOrvRepresentationAccess_var main = MainRepresentationOf(component);
    if (!main) return {};
    ZemMathBox2D box = BoxWithOrigin(*main);
    if (const ZemIOrvRepresentationAccess_var current = component->GetCurrentRepresentation())
        box.Include(BoxWithOrigin(*current));
    return box;
}

bool TakesBoxOfRepresentations(const ZemBaseUnknown_var& symbol)
{
    const ZemIOrvApplicativeDataOwner_var owner = symbol;
    return owner && !ZemIOrvApplicativeMetadata_var{owner->GetApplicativeMetadata()};
}
