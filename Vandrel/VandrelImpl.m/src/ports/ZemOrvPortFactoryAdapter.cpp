#include "ZemOrvPortFactoryAdapter.h"

#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvConnectionPointFactory.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvPortReferenceAccess.h"
#include "ZemIOrvPortSet.h"
#include "ZemOrvSymbolServices.h"
#include "ZemTamFeatureServices.h"
#include "ports/Directions.h"
#include "ports/NewPorts.h"
#include "product/ProductAttributes.h"
#include "representations/Representations.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/Views.h"

namespace {

std::array<double, 2> TranslationOf(const ZemMathTransformation2D& placement)
{
    return {placement.GetVector().x, placement.GetVector().y};
}

HRESULT InitializePort(const ZemBaseUnknown_var& port, double x, double y)
{
    ORV_PASS_FAILURE(ForwardChecked(port.Get(), &ZemIOrvContextAccess::SetTranslation, x, y));
    ORV_PASS_FAILURE(ForwardChecked(port.Get(), &ZemIOrvPortAccess::SetVisuType, OrvPortGeometries));
    ORV_PASS_FAILURE(ForwardChecked(port.Get(), &ZemIOrvPortAccess::SetVersion, kConnectionPointVersion));

    const ZemIOrvConnectionPointFactory_var factory = port;
    ORV_CHECK_HANDLE(factory, E_UNEXPECTED);
    ORV_CHECK(factory->CreateConnectionPoint(kDefaultPortDirection, {}), E_UNEXPECTED);
    return S_OK;
}

HRESULT DressWithMetadata(const ZemBaseUnknown_var& port, const ZemBaseUnknown_var& metadata)
{
    ORV_PASS_FAILURE(GiveMainRepresentation(port));
    return ForwardChecked(port.Get(), &ZemIOrvApplicativeDataOwner::SetApplicativeMetadata, metadata);
}

HRESULT DressLike(const ZemIOrvPortAccess_var& port, const ZemBaseUnknown_var& source)
{
    ORV_CHECK_CALL(ZemOrvSymbolServices::CloneRepresentations(source, port), E_UNEXPECTED);
    if (const ZemIOrvPortReferenceAccess_var reference = source) {
        ZemMathPoint2D connectionPoint;
        reference->GetConnectionPointPosition(connectionPoint);
        port->SetConnectionPointPosition(connectionPoint);
    }
    return S_OK;
}

} // namespace

ZemIOrvPort_var ZemOrvPortFactoryAdapter::CreatePortFromRef(const ZemBaseUnknown_var& source, const double* position)
{
    // The port is listed on its owner before it takes its look, so a model that has none to copy is refused first.
    const ZemISpecObject_var given = source;
    ORV_CHECK(!given || given->IsAKindOf(kGraphNodeProperties) || HasMainRepresentationToCopy(given), {});
    const ZemISpecObject_var port = BuildPort(position);
    if (!port) return {};

    ZemISpecObject_var model = source;
    if (!model) model = InstantiateBeside(port, kGraphNodeProperties);
    if (!model) return {};

    const HRESULT dressed =
        model->IsAKindOf(kGraphNodeProperties) ? DressWithMetadata(port, model) : DressLike(port, model);
    return SUCCEEDED(dressed) ? CreateAndDispatch(port) : nullptr;
}

ZemIOrvPort_var ZemOrvPortFactoryAdapter::CreatePortFromRef(const ZemBaseUnknown_var& source,
                                                            const ZemMathTransformation2D& placement)
{
    return CreatePortFromRef(source, TranslationOf(placement).data());
}

ZemIOrvPort_var ZemOrvPortFactoryAdapter::CreateOrvPortInstance(ZemOrvPortVisuType visuType, const double* position)
{
    const ZemISpecObject_var port = BuildPort(position);
    if (!port || FAILED(ForwardChecked(port.Get(), &ZemIOrvPortAccess::SetVisuType, visuType))) return {};
    return SUCCEEDED(GiveMainRepresentation(port)) ? CreateAndDispatch(port) : nullptr;
}

ZemIOrvPort_var ZemOrvPortFactoryAdapter::CreateOrvPortInstance(ZemOrvPortVisuType visuType,
                                                                const ZemMathTransformation2D& placement)
{
    return CreateOrvPortInstance(visuType, TranslationOf(placement).data());
}

ZemISpecObject_var ZemOrvPortFactoryAdapter::BuildPort(const double* position)
{
    ORV_CHECK_POINTER(position, {});
    const ZemISpecObject_var owner = this;
    ORV_CHECK_HANDLE(owner, {});
    ORV_CHECK(FitsInView(FrameInView(owner), {position[0], position[1]}), {});
    const ZemISpecObject_var port = InstantiatePortFeature(owner);
    ORV_CHECK_HANDLE(port, {});
    ZemTamModelerUndoRedoServices::DispatchTamCreationEvent(port);

    if (FAILED(ForwardChecked(this, &ZemIOrvPortSet::AddPort, port))) return {};
    return SUCCEEDED(InitializePort(port, position[0], position[1])) ? port : nullptr;
}

ZemIOrvPort_var ZemOrvPortFactoryAdapter::CreateAndDispatch(const ZemISpecObject_var& port)
{
    ORV_CHECK_CALL(ActivateAndNotifyCreation(port, this), {});
    return port;
}
