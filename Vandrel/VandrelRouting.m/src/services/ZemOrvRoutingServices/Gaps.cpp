#include "ZemIAnnSet.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingServices.h"
#include "ZemTamFeatureServices.h"
#include "services/GapRecord.h"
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

    GapSettings cutting{.withRoutes = withRoutes,
                        .withSymbols = withSymbols,
                        .withTexts = withTexts,
                        .spacing = settings->GetGapSpacing(),
                        .priority = settings->GetGapPriority(),
                        .visuMode = settings->GetGapVisuMode()};
    settings->GetGapRepresentationSize(cutting.representationSize);
    return EvaluateGapsOfView(
        annotationSet, contents->GetGapManager(), cutting,
        [&](ZemListValZemBaseUnknown_var& routes, ZemListValZemBaseUnknown_var& symbols,
            ZemListValZemBaseUnknown_var& annotations) {
            ORV_PASS_FAILURE(ReadRoutesOfView(view, routes));
            ORV_PASS_FAILURE(ReadSymbolsOfView(view, symbols));
            ORV_CHECK_CALL(annotationSet->GetAnnotations(annotations), E_UNEXPECTED);
            return S_OK;
        },
        [&](std::uint64_t count, ContentsEdits& edits) {
            // Each is asked, so that each keeps its edits from now on.
            const bool routes = contents->ListEditsSince(count, ZemViewList::Routes, edits.routes);
            const bool symbols = contents->ListEditsSince(count, ZemViewList::Symbols, edits.symbols);
            return annotationSet->ListEditsSince(count, edits.annotations) && routes && symbols;
        });
}
