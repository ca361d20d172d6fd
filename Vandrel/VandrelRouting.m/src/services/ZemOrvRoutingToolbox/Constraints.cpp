#include "ZemIModelEvents.h"
#include "ZemIOrvRouteConstraintManager.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemTamFeatureServices.h"
#include "building/ConstraintLines.h"
#include "support/Views.h"

namespace {

using Constraints = ZemList<ZemIOrvRouteVectorConstraint_var>;

/// The position of the first constraint whose segment number passes `test`; 0 when there is none.
template <class Test>
int FindBySegment(const Constraints& constraints, Test test)
{
    for (int position = 1; position <= constraints.Size(); ++position) {
        int segment = 0;
        if (FAILED(constraints[position]->GetAssociatedSegment(segment)))
            ORV_REPORT_FALSE("");
        else if (test(segment))
            return position;
    }
    return 0;
}

HRESULT StoreFreePoints(ZemIOrvRouteDescriptionAccess& route, ZemRawColldouble inView, double viewScale)
{
    if (inView.IsEmpty()) return route.ClearFreePoints();
    for (double& coordinate : inView) coordinate /= viewScale;
    return route.SetFreePoints(inView);
}

HRESULT ApplyStrategy(ZemIOrvRouteConstraintManager& manager, ZemOrvConstraintStrategy strategy)
{
    switch (strategy) {
    case ZemOrvConstraintStrategy::RemoveInvalid: return manager.RemoveInvalidConstraints();
    case ZemOrvConstraintStrategy::RemoveUnassociated: return manager.RemoveUnassociatedConstraints();
    }
    return S_OK;
}

} // namespace

HRESULT ZemOrvRoutingToolbox::GetAssociatedConstraint(const ZemIOrvRouteDescriptionAccess_var& description,
                                                      const ZemOrvRouteSegment& segment,
                                                      ZemIOrvRouteVectorConstraint_var& constraint)
{
    Constraints constraints;
    ORV_PASS_FAILURE(ReadConstraints(description, constraints));
    const int position = FindBySegment(constraints, [&](int number) { return number == segment.GetID(); });
    if (position != 0) constraint = constraints[position];
    return S_OK;
}

HRESULT ZemOrvRoutingToolbox::GetIDForNewConstraint(const ZemIOrvRouteDescriptionAccess_var& description,
                                                    const ZemOrvRouteSegment& segment, int& index)
{
    Constraints constraints;
    ORV_PASS_FAILURE(ReadConstraints(description, constraints));
    index = FindBySegment(constraints, [&](int number) { return number > segment.GetID(); });
    return S_OK;
}

HRESULT ZemOrvRoutingToolbox::GetExplicitConstraints(const ZemBaseUnknown_var& route, ZemListValZemMathPoint2D& origins,
                                                     ZemListValZemMathVector2D& directions)
{
    const ZemIOrvRouteDescriptionAccess_var description = route;
    ORV_CHECK_HANDLE(description, E_UNEXPECTED);
    ZemOmxBaseArray<ZemOrvRouteSegment> segments;
    ORV_CHECK_CALL(description->GetSegments(segments), E_UNEXPECTED);
    for (int inner = 2; inner < segments.Size(); ++inner) {
        origins.Append(segments[inner].GetMiddlePoint());
        directions.Append(segments[inner].GetEndPoint() - segments[inner].GetStartPoint());
    }
    return S_OK;
}

HRESULT ZemOrvRoutingToolbox::UpdateRouteDescriptionAndMapping(const ZemBaseUnknown_var& route,
                                                               ZemRawColldouble description,
                                                               const ZemRawCollint& mapping,
                                                               ZemOrvConstraintStrategy strategy)
{
    const ZemIOrvRouteDescriptionAccess_var stored = route;
    const ZemIOrvRouteConstraintManager_var manager = route;
    ORV_CHECK_HANDLE(stored && manager, E_UNEXPECTED);
    double viewScale = 1;
    ORV_PASS_FAILURE(ReadScaleOfView(ViewOf(route), viewScale));
    ORV_CHECK(stored->GetVisuMode() == OrvVisuMode::Automatic, E_UNEXPECTED);
    Constraints constraints;
    ORV_PASS_FAILURE(ReadConstraints(route, constraints));
    ORV_CHECK(mapping.Size() == constraints.Size(), E_UNEXPECTED);

    ORV_CHECK_CALL(StoreFreePoints(*stored, std::move(description), viewScale), E_UNEXPECTED);
    for (int position = 1; position <= constraints.Size(); ++position)
        if (FAILED(constraints[position]->SetAssociatedSegment(mapping[position]))) ORV_REPORT_FALSE("");
    ORV_CHECK_CALL(ApplyStrategy(*manager, strategy), E_UNEXPECTED);

    ORV_CHECK_CALL(stored->ApplyModification(), E_UNEXPECTED);
    ZemTamModelerUndoRedoServices::DispatchTamModificationEvent(route);
    ZemDispatch(ZemModify{route});
    return S_OK;
}
