#include "ports/ZemOrvPortAccessAdapter.h"

#include "ZemIOrvConnectionPointManager.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvSpreadTransformation.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvViewPositioningServices.h"
#include "ZemTamFeatureServices.h"
#include "ports/Connections.h"
#include "ports/Directions.h"
#include "ports/PortAttributes.h"
#include "support/Features.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "support/Views.h"

using namespace OrvPortAttributes;

namespace {

using Manager = ZemIOrvConnectionPointManager;
using Point = ZemIOrvConnectionPointAccess;

const ZemAttributeName kVersion{"version"};
const ZemAttributeName kFixed{"fixOnInstance"};
const ZemAttributeName kVisuType{"visuType"};

/// Calls an operation of each connection point of a port, until one fails.
template <class Operation, class... Arguments>
HRESULT ForwardToEachPoint(const ZemBaseUnknown* port, Operation operation, const Arguments&... arguments)
{
    ZemListValZemBaseUnknown_var points;
    ORV_PASS_FAILURE(ForwardChecked(port, &Manager::GetConnectionPoints, points));
    for (const ZemBaseUnknown_var& point : points)
        ORV_PASS_FAILURE(ForwardChecked(point.Get(), operation, arguments...));
    return S_OK;
}

} // namespace

HRESULT ZemOrvPortAccessAdapter::GetPosition(double& x, double& y)
{
    ZemMathPoint2D position;
    ORV_CHECK_CALL(GetPosition(position), E_UNEXPECTED);
    x = position.x;
    y = position.y;
    return S_OK;
}

HRESULT ZemOrvPortAccessAdapter::WritePosition(double x, double y)
{
    return ForwardChecked(this, &ZemIOrvContextAccess::SetTranslation, x, y);
}

ZemBaseUnknown_var ZemOrvPortAccessAdapter::GetOwner()
{
    const ZemISpecObject_var owner = FatherOf(this);
    ORV_CHECK_HANDLE(owner, {});
    return owner;
}

bool ZemOrvPortAccessAdapter::IsOwnConnectionPoint()
{
    int version = 0;
    ORV_CHECK_CALL(GetVersion(version), false);
    return version < kConnectionPointVersion;
}

ZemIOrvConnectionPointAccess_var ZemOrvPortAccessAdapter::GetMainConnectionPoint()
{
    ZemListValZemBaseUnknown_var points;
    if (FAILED(ForwardChecked(this, &Manager::GetConnectionPoints, points))) return {};
    ORV_CHECK(!points.IsEmpty(), {});
    return points.First();
}

HRESULT ZemOrvPortAccessAdapter::GetConnectionPoint(ZemIOrvConnectionPointAccess_var& point)
{
    point = IsOwnConnectionPoint() ? this : GetMainConnectionPoint();
    ORV_CHECK_HANDLE(point, E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemOrvPortAccessAdapter::SetOrientation(const ZemMathVector2D& direction)
{
    if (!IsOwnConnectionPoint())
        return ForwardChecked(GetMainConnectionPoint().Get(), &Point::SetOrientation, direction);
    ORV_CHECK(IsFinite(direction), E_UNEXPECTED);
    return OrvAttribute{this, kOrientation}.SetVector(direction);
}

HRESULT ZemOrvPortAccessAdapter::GetOrientation(ZemMathVector2D& direction)
{
    if (IsOwnConnectionPoint()) return ReadOrientation(this, direction);
    ZemMathVector2D ofMainPoint;
    ORV_PASS_FAILURE(ForwardChecked(GetMainConnectionPoint().Get(), &Point::GetOrientation, ofMainPoint));
    direction = ofMainPoint;
    return S_OK;
}

HRESULT ZemOrvPortAccessAdapter::GetConnectionPointPosition(ZemMathPoint2D& position)
{
    if (!IsOwnConnectionPoint()) return ForwardChecked(GetMainConnectionPoint().Get(), &Point::GetPosition, position);
    return OrvAttribute{this, kConnectionPointPosition}.Read(position);
}

HRESULT ZemOrvPortAccessAdapter::WriteConnectionPointPosition(const ZemMathPoint2D& position)
{
    if (!IsOwnConnectionPoint()) return ForwardChecked(GetMainConnectionPoint().Get(), &Point::SetPosition, position);
    ORV_CHECK(FitsInView(FrameInView(this), position), E_UNEXPECTED);
    return OrvAttribute{this, kConnectionPointPosition}.SetPoint(position);
}

HRESULT ZemOrvPortAccessAdapter::SetConnectionPointPosition(const ZemMathPoint2D& position)
{
    ZemMathPoint2D former;
    ORV_CHECK_CALL(GetConnectionPointPosition(former), E_UNEXPECTED);
    // Checked before anything is written, in a frame that is the identity outside any view.
    const ZemMathTransformation2D frame = FrameInView(this);
    ORV_CHECK(FitsInView(frame, position, former), E_UNEXPECTED);
    ORV_PASS_FAILURE(CheckSpreadsWithoutRing()); // Spread in a view of any version.
    ORV_PASS_FAILURE(CheckCarriesInView(ZemMathTransformation2D{frame * (position - former)}));
    ORV_PASS_FAILURE(WriteConnectionPointPosition(position));

    ZemMathTransformation2D toView;
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(this, toView), E_UNEXPECTED);
    const ZemIOrvSpreadTransformation_var spread = this;
    ORV_CHECK_HANDLE(spread, E_UNEXPECTED);
    ORV_PASS_FAILURE(SpreadChangeInView(spread, ZemMathTransformation2D{toView * (position - former)}));

    // Spreading leaves the automatic routes of an old view to the move operator, which does not run here.
    const ZemBaseUnknown_var view = ViewOf(this);
    if (view && VersionOfView(view) < ZemIOrvVersion::kAutomaticRoutes) RefreshRoutesAt(this);
    return S_OK;
}

HRESULT ZemOrvPortAccessAdapter::GetConnectedComponents(ZemListValZemBaseUnknown_var& components)
{
    const ZemIOrvConnectionPointManager_var manager = this;
    if (!manager) return AppendConnections(this, components);
    ORV_CHECK_CALL(manager->GetConnectedComponents(components), E_UNEXPECTED);
    return S_OK;
}

HRESULT ZemOrvPortAccessAdapter::Connect(const ZemBaseUnknown_var& component)
{
    ZemIOrvConnectionPointAccess_var own, other;
    ORV_PASS_FAILURE(GetConnectionPoint(own));
    ORV_PASS_FAILURE(FindSideOf(component, other));
    return RecordConnection(own, other);
}

HRESULT ZemOrvPortAccessAdapter::Disconnect(const ZemBaseUnknown_var& component)
{
    ZemIOrvConnectionPointAccess_var other;
    ORV_PASS_FAILURE(FindSideOf(component, other));
    if (!IsOwnConnectionPoint()) return ForwardToEachPoint(this, &Point::Disconnect, other);

    ORV_CHECK_HANDLE(other, E_UNEXPECTED);
    ZemListValZemBaseUnknown_var components;
    ORV_PASS_FAILURE(AppendConnections(this, components));
    return components.Contains(other) ? BreakConnection(this, other) : S_OK;
}

HRESULT ZemOrvPortAccessAdapter::DisconnectAll()
{
    if (!IsOwnConnectionPoint()) return ForwardToEachPoint(this, &Point::DisconnectAll);
    // What an old document links to an old port may be anything; the rest is still freed.
    ORV_PASS_FAILURE(BreakAllConnections(this, Unreachable::Skip));
    return S_OK;
}

int ZemOrvPortAccessAdapter::IsConnected()
{
    ZemListValZemBaseUnknown_var components;
    ORV_CHECK_CALL(GetConnectedComponents(components), 0);
    return !components.IsEmpty();
}

HRESULT ZemOrvPortAccessAdapter::SetRepresentation(const ZemBaseUnknown_var& representation)
{
    ORV_CHECK_HANDLE(representation, E_UNEXPECTED);
    return ForwardChecked(this, &ZemIOrvRepresentationSetAccess::SetRepresentation, representation);
}

HRESULT ZemOrvPortAccessAdapter::SetVisuType(int type)
{
    ORV_CHECK_CALL(ZemTamModelerUndoRedoServices::DispatchTamModificationEvent(this), E_UNEXPECTED);
    return OrvAttribute{this, kVisuType}.SetInteger(type);
}

int ZemOrvPortAccessAdapter::GetVisuType()
{
    const OrvAttribute type{this, kVisuType};
    return type ? type.GetInteger() : E_UNEXPECTED;
}

HRESULT ZemOrvPortAccessAdapter::FixOnInstance()
{
    return OrvAttribute{this, kFixed}.SetInteger(1);
}

HRESULT ZemOrvPortAccessAdapter::UnfixOnInstance()
{
    return OrvAttribute{this, kFixed}.SetInteger(0);
}

int ZemOrvPortAccessAdapter::IsFixedOnInstance()
{
    const OrvAttribute fixed{this, kFixed};
    return fixed ? fixed.GetInteger() : E_UNEXPECTED;
}

HRESULT ZemOrvPortAccessAdapter::GetVersion(int& version)
{
    const OrvAttribute stored{this, kVersion};
    ORV_CHECK(stored.HasValue(), E_UNEXPECTED);
    version = stored.GetInteger();
    return S_OK;
}

HRESULT ZemOrvPortAccessAdapter::SetVersion(const int& version)
{
    return OrvAttribute{this, kVersion}.SetInteger(version);
}
