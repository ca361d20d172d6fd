/*
 * Builds the marker of a port as a custom rep inside a bag. The marker is drawn around the origin
 * and the matrix of the bag moves it to the connection point, so the drawing code needs no
 * position. The type of marker selects the primitive, and the modeler parameters give the room
 * that a marker symbol claims.
 */
#include "visualisation/PortMarker.h"

#include "OrvSymbolParams.h"
#include "ZemIOrvConnectionPointManagerAccess.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvPortModelerParameters.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolReference.h"
#include "ZemOrvModelerParameters.h"

namespace {

constexpr double kFullTurn = 6.2831853;
constexpr float kSymbolSize = 2;

/// Half the width of the room that a marker symbol claims, in the frame of its port.
HRESULT ReadHalfSize(const ZemIOrvPort_var& port, double& halfSize)
{
    const ZemOrvModelerParameters* manager = ZemOrvModelerParameters::GetOrvModelerParameterManager();
    ORV_CHECK_POINTER(manager, E_UNEXPECTED);
    const ZemIOrvPortModelerParameters_var parameters = manager;
    ORV_CHECK_HANDLE(parameters, E_UNEXPECTED);

    float size = 3;
    if (!parameters->GetUseViewSize()) {
        parameters->GetSymbolSize(size);
        halfSize = size;
        return S_OK;
    }

    const ZemIOrvSymbol_var owner = port->GetOwner();
    ORV_CHECK_HANDLE(owner, E_UNEXPECTED);
    double scale = 1;
    // A symbol reference is not asked for its scale and counts as 1.
    if (!ZemIOrvSymbolReference_var{owner}) ORV_CHECK_CALL(owner->GetScale(scale), E_UNEXPECTED);
    parameters->GetViewSize(size);
    // Dividing by the scale makes the room smaller in the port's frame as the symbol grows: a view
    // size of 3 gives 1.5 at scale 1 and 0.75 at scale 2.
    halfSize = size / (2 * scale);
    return S_OK;
}

/// An unknown type draws nothing.
HRESULT DrawMarker(const ZemIOrvPort_var& port, int visuType, Zem2DCustomRep& marker)
{
    const ZemGraphicAttributeSet attributes = SolidLineOf(ZemRekVisualObjectTypes::PortMarker);
    if (visuType == OrvPortCircle) {
        const double radius = OrvSymbolParams::ROUNDTYPE.value;
        marker.SetBoundingElement({{}, radius});
        marker.AddGP(Zem2DArcCircleGP{{}, radius, 0, kFullTurn}, attributes);
    } else if (visuType >= OrvPortFirstSymbol && visuType <= OrvPortLastSymbol) {
        double halfSize = 0;
        ORV_PASS_FAILURE(ReadHalfSize(port, halfSize));
        marker.SetBoundingElement({{}, halfSize});
        // The port types map to symbol types by their distance from the first: OrvPortFirstSymbol
        // + 2 becomes FirstOutline + 2. Both enumerations must therefore keep the same order
        // without holes.
        const ZemSymbolType type{static_cast<int>(ZemSymbolType::FirstOutline) + visuType - OrvPortFirstSymbol};
        marker.AddGP(Zem2DSymbolGP{{}, kSymbolSize, type}, attributes);
    } else if (visuType == OrvPortPoint) {
        marker.AddGP(Zem2DMarkerGP{{}, ZemSymbolType::Dot}, attributes);
    }
    return S_OK;
}

/// The origin for a port with several connection points.
ZemMathPoint2D MarkerPosition(const ZemIOrvPortAccess_var& port)
{
    ZemListValZemBaseUnknown_var points;
    if (const ZemIOrvConnectionPointManagerAccess_var manager = port) manager->GetConnectionPoints(points);
    ZemMathPoint2D position;
    // With no point or a single one, the port itself gives the position. That includes a port
    // without a connection point manager, whose list stays empty.
    if (points.Size() < 2) port->GetConnectionPointPosition(position);
    return position;
}

} // namespace

BagPtr BuildPortMarker(const ZemIOrvPort_var& port, int visuType)
{
    const auto marker = std::make_shared<Zem2DCustomRep>();
    // An unknown type is no failure: it still yields a bag, with an empty marker in it. Null is
    // kept for parameters, an owner or an interface that cannot be had.
    if (FAILED(DrawMarker(port, visuType, *marker))) return nullptr;

    const ZemIOrvPortAccess_var access = port;
    ORV_CHECK_HANDLE(access, nullptr);
    BagPtr bag = NewBag(ZemMathTransformation2D{MarkerPosition(access).AsVector()});
    bag->SetInheritanceMode(ZemInheritLineLook);
    bag->AddChild(marker);
    return bag;
}
