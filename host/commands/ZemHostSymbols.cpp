#include "ZemHostSymbols.h"

#include "ZemDictionary.h"
#include "ZemHostShapes.h"
#include "ZemIOrvSymbolFactoryPriv.h"
#include "ZemIOrvSymbolRefFactoryPriv.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemTamFeatureServices.h"

ZemBaseUnknown_var ZemHost::CreateSymbolReference(const ZemIContainer_var& document)
{
    const ZemIOrvSymbolRefFactoryPriv_var factory = ZemInstantiateComponent("ZemOrvSymbolRefFactoryPrivImpl");
    return factory->CreateSymbolReference(document);
}

ZemBaseUnknown_var ZemHost::CreateBoxReference(const ZemIContainer_var& document, double width, double height)
{
    const ZemISpecObject_var reference = CreateSymbolReference(document);
    const ZemISpecObject_var rectangle = CreateRectangle(document, {}, width, height);
    if (reference && SUCCEEDED(AddShape(reference, rectangle))) return reference;
    // Neither stays when the rectangle is refused, as it is for a size that is not finite.
    if (reference) reference->Delete();
    if (rectangle && !rectangle->IsDeleted()) rectangle->Delete();
    return {};
}

namespace {

/// Whether the symbol factory can make a symbol of it: no feature at all, for a graph node, or a living symbol
/// reference or graph node properties. It adds the symbol to the target before it reads the reference, and would leave
/// it there, bare, for any other.
bool IsPlaceable(const ZemBaseUnknown_var& reference)
{
    const ZemISpecObject_var feature = reference;
    return !feature || (!feature->IsDeleted() &&
                        (feature->IsAKindOf("OrvSymbolReference") || feature->IsAKindOf("GphNodeProperties")));
}

} // namespace

ZemIOrvSymbol_var ZemHost::PlaceSymbol(const ZemBaseUnknown_var& target, const ZemBaseUnknown_var& reference,
                                       const ZemMathPoint2D& position)
{
    if (!IsPlaceable(reference)) return {};
    const ZemIOrvSymbolFactoryPriv_var factory = ZemInstantiateComponent("ZemOrvSymbolFactoryPrivImpl");
    factory->SetStartUp("OrvSymbolInstance", "");
    const auto set = ZemTamProtectedServices::SearchInterface<ZemIOrvSymbolSet>(target);
    return factory->CreateSymbol(set, reference, &position);
}
