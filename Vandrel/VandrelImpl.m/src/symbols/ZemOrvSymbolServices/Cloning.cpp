// Copying features, and wiring the copies into their new owner.

#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRepresentedObjectAccess.h"
#include "ZemIOrvRoute.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvStretchBoundaryAccess.h"
#include "ZemIOrvStretchBoundarySet.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemITamComponentActivation.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemOrvSymbolServices.h"
#include "ports/PortAttributes.h"
#include "ports/Stacking.h"
#include "representations/Representations.h"
#include "services/EndGeometry.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"
#include "symbols/CloneVisitor.h"
#include "symbols/SymbolAttributes.h"

#include <optional>

namespace {

/// Activates all below the copy of the source, which itself has no father yet to be connected to.
class ZemOrvCloneActivationVisitor final : public CloneVisitor {
public:
    using CloneVisitor::CloneVisitor;

private:
    HRESULT Prepare(const ZemBaseUnknown_var& copy, bool isCopyOfSource) override
    {
        return isCopyOfSource ? S_OK : Activate(copy);
    }
};

HRESULT Activate(const ZemBaseUnknown_var& copy)
{
    return ForwardChecked(copy.Get(), &ZemITamComponentActivation::Activate);
}

/// A copied port starts linked to nothing. A document may hold a reference whose port, or a connection point of it, is
/// linked to another port, which the copy would keep as a link that only it lists.
void CutCopiedLinks(const ZemBaseUnknown_var& copy)
{
    const auto cut = [](const ZemBaseUnknown_var& side) {
        if (const OrvAttribute links{side, OrvPortAttributes::kConnectedComponents}; links.HasValue()) links.Unset();
    };
    cut(copy);
    for (const ZemBaseUnknown_var& point : OrvAttribute{copy, OrvPortAttributes::kConnectionPoints}.GetLinks())
        cut(point);
}

/// Null, with a report, when the port cannot be copied or added.
ZemIOrvPort_var AddCopyOfPort(const ZemBaseUnknown_var& port, const ZemIOrvSymbolAccess_var& symbol)
{
    const ZemIOrvPort_var copy = ZemOrvSymbolServices::CloneFeature(port, symbol);
    ORV_CHECK_HANDLE(copy, {});
    CutCopiedLinks(copy);
    ORV_CHECK_CALL(symbol->AddPort(copy), {});
    return copy;
}

HRESULT ClearRepresentedObject(const ZemBaseUnknown_var& copy)
{
    return ForwardChecked(copy.Get(), &ZemIOrvRepresentedObjectAccess::SetRepresentedObject, nullptr);
}

/// Cuts every link of an end of a copied route, once it has been freed where its connection point was or has failed to
/// be. An end that was joined to more than one thing has no one place to be freed at, and is only cut loose.
HRESULT Release(const ZemIOrvPortAccess_var& end, HRESULT freed)
{
    ORV_CHECK_HANDLE(end, E_UNEXPECTED);
    ORV_CHECK_CALL(end->DisconnectAll(), E_UNEXPECTED);
    ORV_CHECK_CALL(freed, E_UNEXPECTED);
    return S_OK;
}

/// Where a joined end of the original is to lie once its copy is freed, when that is not on the connection point in
/// the copy's view, which is where freeing puts it: beside the point for an end of a stack, and anywhere in a view of
/// another scale. The copy keeps the original's stored data, in which a view's scale multiplies every place, and so
/// its freed ends are scaled as its inner points are. Nothing for a free end, which is copied as it is.
std::optional<ZemMathPoint2D> FreedPositionOf(const RouteEnd& original, double scaleOfCopy)
{
    const ZemIOrvConnectionPointAccess_var point = original.GetConnectionPoint();
    if (!point) return {};
    const double scaleOfOriginal = ViewScaleOf(original.GetRoute());
    if (StackingModeOf(point) == NotStacked && scaleOfCopy == scaleOfOriginal) return {};
    ZemMathPoint2D position;
    if (FAILED(ReadPositionInView(original, position))) return {};
    return position / scaleOfOriginal * scaleOfCopy;
}

/// Puts a freed end of the copy where its original's end lies, but in the copy's view.
HRESULT KeepPlaceOfOriginal(const RouteEnd& copied, const RouteEnd& original, HRESULT freed)
{
    if (FAILED(freed)) return freed;
    const std::optional<ZemMathPoint2D> position = FreedPositionOf(original, ViewScaleOf(copied.GetRoute()));
    return position ? copied.PlaceInView(*position) : freed;
}

/// Cuts the one-sided links that a copied route has to the neighbours of its original, and to the product objects
/// of its original's ports, which only one port each may stand for. Each end and each port is released whatever
/// became of the others, and the first failure, already reported, is the answer.
HRESULT Isolate(ZemIOrvRouteAccess& route, const ZemBaseUnknown_var& original)
{
    const HRESULT freedA =
        KeepPlaceOfOriginal(RouteEnd::A(&route), RouteEnd::A(original), route.DisconnectExtremityA());
    HRESULT result = Release(route.GetExtremityA(), freedA);
    const auto keepFirstFailure = [&result](HRESULT next) {
        if (SUCCEEDED(result)) result = next;
    };
    const HRESULT freedB =
        KeepPlaceOfOriginal(RouteEnd::B(&route), RouteEnd::B(original), route.DisconnectExtremityB());
    keepFirstFailure(Release(route.GetExtremityB(), freedB));
    for (const ZemBaseUnknown_var& port : OrvAttribute{&route, kPortsList}.GetLinks()) {
        keepFirstFailure(ForwardChecked(port.Get(), &ZemIOrvPortAccess::DisconnectAll));
        keepFirstFailure(ClearRepresentedObject(port));
    }
    return result;
}

HRESULT SettleRouteInView(const ZemBaseUnknown_var& copy, const ZemBaseUnknown_var& original,
                          const ZemBaseUnknown_var& view)
{
    ORV_PASS_FAILURE(ForwardChecked(view.Get(), &ZemIOrvSymbolSet::AddRoute, copy));
    ORV_PASS_FAILURE(ClearRepresentedObject(copy));

    const ZemIOrvRouteAccess_var route = copy;
    ORV_CHECK_HANDLE(route, E_UNEXPECTED);
    ORV_CHECK_CALL(ZemOrvRoutingToolbox::InitializeGapManager(view), E_UNEXPECTED);
    ORV_CHECK_CALL(route->SetGapManager(ZemIOrvGapPropertiesAccess_var{view}), E_UNEXPECTED);
    ORV_PASS_FAILURE(Isolate(*route, original));
    ORV_CHECK_CALL(ZemOrvSymbolServices::ActivateAndDispatch(copy, view), E_UNEXPECTED);
    return S_OK;
}

} // namespace

ZemISpecObject_var ZemOrvSymbolServices::CloneFeature(const ZemBaseUnknown_var& feature,
                                                      const ZemBaseUnknown_var& target)
{
    ORV_CHECK_HANDLE(ZemISpecObject_var{feature}, {});
    const ZemIContainer_var container = ContainerOf(target);
    return container ? ZemOrvCloneActivationVisitor{feature}.CloneInto(container) : nullptr;
}

HRESULT ZemOrvSymbolServices::ClonePorts(const ZemBaseUnknown_var& source, const ZemBaseUnknown_var& target)
{
    ORV_CHECK_POINTER(source && target, E_UNEXPECTED);
    const ZemIOrvSymbolReferenceAccess_var reference = source;
    const ZemIOrvSymbolAccess_var symbol = target;
    ORV_CHECK_HANDLE(reference && symbol, E_UNEXPECTED);
    for (const ZemBaseUnknown_var& port : reference->GetPorts())
        if (const ZemIOrvPort_var copy = AddCopyOfPort(port, symbol)) ORV_PASS_FAILURE(Activate(copy));
    return S_OK;
}

HRESULT ZemOrvSymbolServices::CloneRepresentations(const ZemBaseUnknown_var& source, const ZemBaseUnknown_var& target)
{
    ORV_CHECK_POINTER(source && target, E_UNEXPECTED);
    const ZemIOrvRepresentationSetAccess_var from = source;
    const ZemIOrvRepresentationSetAccess_var to = target;
    const ZemIOrvRepresentationAccess_var main = MainRepresentationOf(from);
    if (!main) return E_UNEXPECTED;
    ORV_CHECK_HANDLE(to, E_UNEXPECTED);

    const ZemISpecObject_var mainCopy = CloneFeature(main, target);
    ORV_CHECK_HANDLE(mainCopy, E_UNEXPECTED);
    ORV_CHECK_CALL(to->SetRepresentation(mainCopy), E_UNEXPECTED);
    ORV_PASS_FAILURE(Activate(mainCopy));

    for (const ZemBaseUnknown_var& alternative : from->GetComplementaryRepresentations()) {
        const ZemISpecObject_var copy = CloneFeature(alternative, target);
        if (!copy) continue;
        ORV_CHECK_CALL(to->AddComplementaryRepresentation(copy), E_UNEXPECTED);
        ORV_PASS_FAILURE(Activate(copy));
    }
    return S_OK;
}

HRESULT ZemOrvSymbolServices::CloneBoundaries(const ZemBaseUnknown_var& source, const ZemBaseUnknown_var& target)
{
    const ZemIOrvStretchBoundarySet_var from = source;
    ORV_CHECK_HANDLE(from && ZemIOrvStretchBoundarySet_var{target}, E_UNEXPECTED);
    ZemListValZemBaseUnknown_var boundaries;
    from->GetStretchBoundaries(boundaries);
    for (const ZemBaseUnknown_var& boundary : boundaries) {
        if (const ZemIOrvStretchBoundaryAccess_var copy = CloneFeature(boundary, target))
            ORV_PASS_FAILURE(ForwardChecked(target.Get(), &ZemIOrvStretchBoundarySet::AddStretchBoundary, copy));
        else
            ORV_REPORT_NULL_HANDLE();
    }
    return S_OK;
}

ZemBaseUnknown_var ZemOrvSymbolServices::CloneRouteInViewFeat(const ZemBaseUnknown_var& route,
                                                              const ZemBaseUnknown_var& view)
{
    ORV_CHECK_HANDLE(ZemIOrvRoute_var{route} && ZemIOrvSymbolSet_var{view}, {});
    // A copy that the view cannot hold, or give gap settings, would stay linked one-sided to its original's ports.
    ORV_CHECK(HasOrMakesGapSettings(view), {});
    const ZemISpecObject_var copy = CloneFeature(route, view);
    ORV_CHECK_HANDLE(copy, {});
    return SUCCEEDED(SettleRouteInView(copy, route, view)) ? copy : nullptr;
}
