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
    const ZemBaseUnknown_var reference = CreateSymbolReference(document);
    return SUCCEEDED(AddShape(reference, CreateRectangle(document, {}, width, height))) ? reference : nullptr;
}

ZemIOrvSymbol_var ZemHost::PlaceSymbol(const ZemBaseUnknown_var& target, const ZemBaseUnknown_var& reference,
                                       const ZemMathPoint2D& position)
{
    const ZemIOrvSymbolFactoryPriv_var factory = ZemInstantiateComponent("ZemOrvSymbolFactoryPrivImpl");
    factory->SetStartUp("OrvSymbolInstance", "");
    const auto set = ZemTamProtectedServices::SearchInterface<ZemIOrvSymbolSet>(target);
    return factory->CreateSymbol(set, reference, &position);
}
