#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolFactoryPriv.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOrvSymbolServices.h"
#include "ZemOrvSymbolStretchServices.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"
#include "factories/StartUpFactory.h"
#include "product/ProductAttributes.h"
#include "representations/Representations.h"
#include "support/Forwarding.h"
#include "support/Views.h"

namespace {

HRESULT AddSymbolToSet(const ZemBaseUnknown_var& target, const ZemIOrvSymbol_var& symbol)
{
    ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
    return ForwardChecked(target.Get(), &ZemIOrvSymbolSet::AddSymbol, symbol);
}

HRESULT SetSymbolPosition(const ZemBaseUnknown_var& symbol, const ZemMathPoint2D& position)
{
    return ForwardChecked(symbol.Get(), &ZemIOrvContextAccess::SetTranslation, position.x, position.y);
}

HRESULT MakeGraphNode(const ZemBaseUnknown_var& symbol, const ZemBaseUnknown_var& properties)
{
    ORV_CHECK_HANDLE(ForwardOr({}, symbol.Get(), &ZemIOrvRepresentationFactory::CreateRepresentation), E_UNEXPECTED);
    ORV_PASS_FAILURE(ForwardChecked(symbol.Get(), &ZemIOrvApplicativeDataOwner::SetApplicativeMetadata, properties));
    ORV_CHECK_CALL(ZemOrvSymbolServices::InitializeGraphicProperties(symbol), E_UNEXPECTED);
    return S_OK;
}

/// A symbol stretches as its reference says, provided it has a stretchable shape and only the one representation.
HRESULT InheritStretchDirection(const ZemIOrvStretchableComponent_var& symbol,
                                const ZemIOrvSymbolReferenceAccess_var& reference)
{
    const ZemIOrvStretchableComponent_var stretchable = reference;
    const ZemIOrvAlternativeRepresentationSet_var alternatives = reference;
    ORV_CHECK_HANDLE(symbol && stretchable && alternatives, E_UNEXPECTED);
    ZemListValZemBaseUnknown_var geometries;
    ORV_CHECK_CALL(reference->GetGeometries(geometries), E_UNEXPECTED);

    const bool stretches = !ZemOrvSymbolStretchServices::RetrieveStretchableShapes(geometries).IsEmpty() &&
                           alternatives->GetAlternativeRepresentations().IsEmpty();
    const OrvStretchDirection direction = stretches ? stretchable->GetStretchDirection() : OrvStretchDirection::None;
    ORV_CHECK_CALL(symbol->SetStretchDirection(direction), E_UNEXPECTED);
    return S_OK;
}

HRESULT CopyReference(const ZemBaseUnknown_var& symbol, const ZemBaseUnknown_var& reference)
{
    ORV_CHECK_CALL(ZemOrvSymbolServices::CloneRepresentations(reference, symbol), E_UNEXPECTED);
    ORV_CHECK_CALL(ZemOrvSymbolServices::ClonePorts(reference, symbol), E_UNEXPECTED);
    ORV_CHECK_CALL(ZemOrvSymbolServices::CloneBoundaries(reference, symbol), E_UNEXPECTED);

    const ZemIOrvSymbolReferenceAccess_var from = reference;
    const ZemIOrvSymbolAccess_var to = symbol;
    ORV_CHECK_HANDLE(from && to, E_UNEXPECTED);
    ORV_PASS_FAILURE(InheritStretchDirection(to, from));
    ORV_CHECK_CALL(to->SetStretchableAreaBehavior(from->GetStretchableAreaBehavior()), E_UNEXPECTED);
    ORV_CHECK_CALL(to->SetLegendCategory(from->GetLegendCategory()), E_UNEXPECTED);
    return S_OK;
}

/// Whether a symbol can be made of it: no feature at all, which makes a graph node, or living graph node properties or
/// symbol reference. A symbol is in its target before it reads the reference, so any other is refused first.
bool IsReferenceToMake(const ZemISpecObject_var& reference)
{
    if (!reference) return true;
    if (reference->IsDeleted()) return false;
    return reference->IsAKindOf(kGraphNodeProperties) ||
           (ZemIOrvSymbolReferenceAccess_var{reference} && HasMainRepresentationToCopy(reference));
}

/// Gives a bare symbol its contents. What is no feature counts as no reference.
HRESULT Furnish(const ZemBaseUnknown_var& symbol, ZemISpecObject_var reference)
{
    if (!reference) reference = InstantiateBeside(symbol, kGraphNodeProperties);
    ORV_CHECK_HANDLE(reference, E_UNEXPECTED);
    return reference->IsAKindOf(kGraphNodeProperties) ? MakeGraphNode(symbol, reference)
                                                      : CopyReference(symbol, reference);
}

} // namespace

/// Makes symbols from the start-up that the host names: copies of a reference, or graph nodes.
class ZemOrvSymbolFactoryPrivImpl final : public StartUpFactory {
public:
    ZemIOrvSymbol_var CreateSymbol(const ZemISpecObject_var& target, const ZemBaseUnknown_var& reference,
                                   const ZemMathPoint2D* position)
    {
        ORV_CHECK_POINTER(position, {});
        ORV_CHECK_HANDLE(target, {});
        ORV_CHECK(IsReferenceToMake(reference), {});
        ORV_CHECK(FitsInView(FrameOfMembersInView(target), *position), {});
        const ZemISpecObject_var symbol = InstantiateStartUp(target);
        ORV_CHECK_HANDLE(symbol, {});
        // A target that takes no symbol, as a group whose members come through its manager, would leave the new one
        // without a father in the document.
        if (FAILED(AddSymbolToSet(target, symbol))) {
            ORV_REPORT_FALSE("");
            ZemTamModelerProtectedServices::DeleteFeature(symbol);
            return {};
        }
        ZemTamModelerUndoRedoServices::DispatchTamCreationEvent(symbol);

        ORV_CHECK_CALL(SetSymbolPosition(symbol, *position), {});
        if (FAILED(Furnish(symbol, reference))) return {};
        ORV_CHECK_CALL(ZemOrvSymbolServices::ActivateAndDispatch(symbol, target), {});
        return symbol;
    }
};

ZEM_REGISTER_CREATABLE(ZemOrvSymbolFactoryPrivImpl, ZemIOrvSymbolFactoryPriv);
