#include "ZemIAnnSet.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "ZemTamFeatureServices.h"
#include "support/Views.h"

HRESULT ZemOrvRoutingServices::EvaluateGaps(const ZemBaseUnknown_var& view, bool withRoutes, bool withSymbols,
                                            bool withTexts)
{
    const ZemIOrvSymbolSet_var contents = view;
    ORV_CHECK_HANDLE(contents, E_UNEXPECTED);
    if (!ZemIOrvGapPropertiesAccess_var{contents->GetGapManager()}) return S_FALSE;
    const auto annotationSet = ZemTamProtectedServices::SearchInterface<ZemIAnnSet>(view);
    const ZemIOrvGapProperties_var settings = view;
    ORV_CHECK_HANDLE(annotationSet && settings, E_UNEXPECTED);

    ZemListValZemBaseUnknown_var routes;
    ORV_PASS_FAILURE(ReadRoutesOfView(view, routes));
    ZemListValZemBaseUnknown_var symbols;
    ORV_PASS_FAILURE(ReadSymbolsOfView(view, symbols));
    ZemListValZemBaseUnknown_var annotations;
    ORV_CHECK_CALL(annotationSet->GetAnnotations(annotations), E_UNEXPECTED);

    for (const ZemIOrvRouteIntersections_var route : routes) {
        ORV_CHECK_HANDLE(route, E_UNEXPECTED);
        route->RemoveAllGaps();
    }
    const HRESULT computed = ZemOrvRoutingToolbox::ComputeRoutesIntersections(routes, symbols, annotations, withRoutes,
                                                                              withSymbols, withTexts, settings);

    // The former gaps are gone even when the computation has failed.
    for (const ZemBaseUnknown_var& route : routes) ORV_CHECK_HANDLE(ZemDispatch(ZemModify{route}), E_UNEXPECTED);
    ORV_CHECK_CALL(computed, E_UNEXPECTED);
    return S_OK;
}
