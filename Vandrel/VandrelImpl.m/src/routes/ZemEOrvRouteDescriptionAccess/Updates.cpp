// How a route follows the changes of its ends, of its view, and of its attributes by undo and redo.

#include "ZemEOrvRouteDescriptionAccess.h"

#include "ZemIModelEvents.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIRekViewPositioning.h"
#include "ZemITamBuildPathFromView.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemTamFeatureServices.h"
#include "routes/RouteMementos.h"
#include "support/Forwarding.h"
#include "support/Views.h"

namespace {

OrvDirectionCode CodeOf(ZemMathVector2D direction)
{
    ZemOrvRoutingToolbox::PickRightOrientation(direction);
    if (direction == ZemMathVector2D{1, 0}) return OrvDirectionCode::Right;
    if (direction == ZemMathVector2D{0, 1}) return OrvDirectionCode::Up;
    if (direction == ZemMathVector2D{0, -1}) return OrvDirectionCode::Down;
    return OrvDirectionCode::Left;
}

OrvLinkEnd ToLinkEnd(const ZemMathPoint2D& position, const ZemMathVector2D& direction)
{
    return {.point = {static_cast<float>(position.x), static_cast<float>(position.y)},
            .direction = CodeOf(direction),
            .isFixed = false};
}

HRESULT ObserveViewPositioning(const ZemBaseUnknown* route)
{
    ZemPathElement path;
    ORV_PASS_FAILURE(ForwardChecked(route, &ZemITamBuildPathFromView::BuildPath, path));
    if (const auto positioning = path.FindElement<ZemIRekViewPositioning>())
        ORV_CHECK_CALL(positioning->AddObserver(route), E_UNEXPECTED);
    return S_OK;
}

} // namespace

HRESULT ZemEOrvRouteDescriptionAccess::ApplyModification()
{
    ORV_PASS_FAILURE(RecordModifyMemento(*this));
    ForgetEnds();
    ZemTamModelerUndoRedoServices::DispatchTamModificationEvent(this);
    if (GetVisuMode() == OrvVisuMode::WayPoints) ORV_PASS_FAILURE(UpdateLinkEnds());
    ORV_PASS_FAILURE(RemoveGaps());
    ZemDispatch(ZemModify{this});
    return S_OK;
}

HRESULT ZemEOrvRouteDescriptionAccess::Refresh()
{
    ForgetEnds();
    ORV_PASS_FAILURE(ObserveViewPositioning(this));
    _observesView = true;
    const OrvVisuMode mode = GetVisuMode();
    ORV_CHECK(mode >= OrvVisuMode::WayPoints && mode <= OrvVisuMode::Free, E_UNEXPECTED);
    return ForgetDerivedState();
}

HRESULT ZemEOrvRouteDescriptionAccess::ForgetDerivedState()
{
    ForgetEnds();
    if (GetVisuMode() != OrvVisuMode::WayPoints) return S_OK;

    // Give up the dragged shape first, or a drag that is no longer among the check points would stay.
    _link.SetNbWayPoints(0);
    ORV_PASS_FAILURE(UpdateLinkEnds());
    LoadCheckPointsInLink();
    return S_OK;
}

/// Automatic routes are rebuilt by the root of the view, which is told after them.
void ZemEOrvRouteDescriptionAccess::OnPositioningModified()
{
    if (FAILED(RecordModifyMemento(*this))) return;
    ForgetEnds();
    if (FAILED(RemoveGaps())) return;

    if (GetVisuMode() == OrvVisuMode::WayPoints) {
        if (FAILED(UpdateLinkEnds())) return;
        LoadCheckPointsInLink();
    } else if (!IsRuledByConstraints()) {
        return;
    }
    RecordDescriptionMemento(this);
}

/// Ends that cannot be found are reported, and the link keeps its former ones until they can.
HRESULT ZemEOrvRouteDescriptionAccess::UpdateLinkEnds()
{
    UpdateCache();
    _link.SetExtremities(ToLinkEnd(_start.position, _start.direction), ToLinkEnd(_end.position, _end.direction));
    ORV_CHECK_CALL(_link.ComputePath(), E_UNEXPECTED);
    return S_OK;
}

/// A route that was never activated, as one left by a creation that failed, observes its view from the first time that
/// it reads its ends: its cached ends would not follow a new scale otherwise. A route in no view has nothing to
/// observe.
void ZemEOrvRouteDescriptionAccess::ObserveViewPositioningOnce()
{
    if (_observesView || !ViewOf(this)) return;
    _observesView = SUCCEEDED(ObserveViewPositioning(this));
}

HRESULT ZemEOrvRouteDescriptionAccess::RemoveGaps() const
{
    return ForwardChecked(this, &ZemIOrvRouteIntersections::RemoveAllGaps);
}
