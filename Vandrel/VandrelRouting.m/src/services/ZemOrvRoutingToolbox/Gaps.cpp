/*
 * Cuts gaps into routes where they meet other routes, symbols or texts, and gives a view its gap
 * settings. ComputeRoutesIntersections first gathers the polylines and outlines, then cuts one
 * route at a time against the whole set and stores the gaps found for it. InitializeGapManager
 * creates the manager that holds settings of the kind this computation reads, spacing and
 * priority.
 */
#include "ZemIOrvGapManagerFactory.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOrvChecks.h"
#include "ZemOrvRoutingToolbox.h"
#include "services/GapCutting.h"

namespace {

constexpr double kDefaultGapSpacing = 3;

} // namespace

HRESULT ZemOrvRoutingToolbox::ComputeRoutesIntersections(const gaps::Objects& routes, const gaps::Objects& symbols,
                                                         const gaps::Objects& annotations, bool withRoutes,
                                                         bool withSymbols, bool withTexts,
                                                         const ZemIOrvGapProperties_var& gapProperties)
{
    ORV_CHECK_HANDLE(gapProperties, E_UNEXPECTED);
    gaps::Cutters polylines = gaps::CollectRoutes(routes);
    gaps::Cutters symbolOutlines;
    gaps::Cutters textOutlines;
    // A kind of outline that is switched off gets a null pointer, so its list stays empty and cuts
    // nothing.
    ORV_PASS_FAILURE(gaps::CollectOutlines(annotations, symbols, withSymbols ? &symbolOutlines : nullptr,
                                           withTexts ? &textOutlines : nullptr));

    const double spacing = gapProperties->GetGapSpacing();
    const int priority = gapProperties->GetGapPriority();
    for (int position = 1; position <= polylines.Size(); ++position) {
        const ZemBaseUnknown_var& route = polylines.ObjectAt(position);
        // The route itself is in polylines too. withRoutes goes along as a flag, because that list
        // also drives this loop and cannot simply be left empty.
        const auto found = gaps::CutGaps(route, polylines.PointsAt(position), polylines, symbolOutlines, textOutlines,
                                         withRoutes, spacing, priority);
        ORV_PASS_FAILURE(gaps::StoreGaps(route, found));
    }
    return S_OK;
}

HRESULT ZemOrvRoutingToolbox::InitializeGapManager(const ZemIOrvSymbolSet_var& view)
{
    ORV_CHECK_HANDLE(view, E_UNEXPECTED);
    // A view that already has a manager keeps its settings, so a second call changes nothing.
    if (ZemIOrvGapPropertiesAccess_var{view->GetGapManager()}) return S_OK;

    const ZemIOrvGapManagerFactory_var factory = view;
    ORV_CHECK_HANDLE(factory, E_UNEXPECTED);
    const ZemIOrvGapPropertiesAccess_var manager = factory->CreateGapManager();
    ORV_CHECK_HANDLE(manager, E_UNEXPECTED);
    manager->SetGapVisuMode(OrvGapOpening);
    manager->SetGapSpacing(kDefaultGapSpacing);
    manager->SetGapPriority(OrvGapOnVertical);
    return S_OK;
}
