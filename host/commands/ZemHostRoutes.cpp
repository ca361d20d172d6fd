#include "ZemHostRoutes.h"

#include "ZemEOrvRouteBuilder.h"
#include "ZemHostViews.h"
#include "ZemIOrvRouteBuilder.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemIOrvRouteFactory.h"
#include "ZemIOrvRouteFactoryPriv.h"
#include "ZemOrvFreeExtremityInfo.h"
#include "ZemOrvMathematicServices.h"
#include "ZemOrvPortExtremityInfo.h"
#include "ZemRegistration.h"
#include "ZemTamSpecsApplicativeDeleteAdapter.h"

namespace {

ZemIOrvRouteFactoryPriv_var MakeFactory()
{
    const ZemIOrvRouteFactoryPriv_var factory = ZemInstantiateComponent("ZemOrvRouteFactoryPrivImpl");
    factory->SetStartUp("OrvRoute", "");
    return factory;
}

/// Only the library's own builder keeps it.
HRESULT CreationOutcomeOf(const ZemIOrvRouteBuilder& builder)
{
    const auto* const kept = dynamic_cast<const ZemEOrvRouteBuilder*>(&builder);
    return kept ? kept->GetCreationOutcome() : S_OK;
}

/// Whether a route of the view may link to the object: not when it is a feature of another document, whose closing
/// would leave the route linked to nothing. The library refuses a deleted one itself.
bool IsLinkable(const ZemBaseUnknown_var& view, const ZemBaseUnknown_var& object)
{
    const ZemISpecObject_var root = ZemHost::RootOf(view);
    const ZemISpecObject_var feature = object;
    return !root || !feature || feature->IsDeleted() || feature->GetFeatContainer() == root->GetFeatContainer();
}

} // namespace

class ZemHostViewRouteFactory final : public ZemIOrvRouteFactory {
public:
    ZemIOrvRoute_var CreateRoute(const ZemMathPoint2D& start, const ZemMathVector2D& startDirection,
                                 const ZemMathPoint2D& end, const ZemMathVector2D& endDirection) override
    {
        return MakeFactory()->CreateRoute(ZemHost::RootOf(this), start, startDirection, end, endDirection);
    }
};

ZEM_REGISTER_BOA(ZemHostViewRouteFactory, ZemIOrvRouteFactory, CodeExtension, "WYLMemORVView");

ZemIOrvRoute_var ZemHost::ConnectByRoute(const ZemBaseUnknown_var& view, const ZemBaseUnknown_var& from,
                                         const ZemBaseUnknown_var& to)
{
    if (!IsLinkable(view, from) || !IsLinkable(view, to)) return {};
    return MakeFactory()->CreateRouteBetweenConnectionPoints(RootOf(view), from, to);
}

ZemIOrvRoute_var ZemHost::BuildRoute(const ZemBaseUnknown_var& view, const ZemIOrvPort_var& from,
                                     const ZemIOrvPort_var& to, const ZemList<ZemMathLine2D>& lines, HRESULT* outcome)
{
    const ZemIOrvRouteBuilder_var builder = view;
    if (!builder || !IsLinkable(view, from) || !IsLinkable(view, to)) return {};
    ZemOrvPortExtremityInfo start{from};
    ZemOrvPortExtremityInfo end{to};
    builder->SetStartExtremity(&start);
    builder->SetEndExtremity(&end);

    int added = 0;
    while (added < lines.Size() && SUCCEEDED(builder->AddLineConstraint(lines[added + 1], added + 1))) ++added;
    const ZemIOrvRoute_var route = added == lines.Size() ? builder->CreateRoute() : nullptr;

    // The builder keeps the lines of a route that failed, and would lay them on the next one.
    if (!route)
        for (; added > 0; --added) builder->RemoveLineConstraint(added);
    else if (outcome)
        *outcome = CreationOutcomeOf(*builder);

    // It also keeps pointing to its extremities, so leave it one that lasts and that it refuses to route from.
    static ZemOrvFreeExtremityInfo nowhere{{NAN, NAN}, {}};
    builder->SetStartExtremity(&nowhere);
    builder->SetEndExtremity(&nowhere);
    return route;
}

ZemIOrvRoute_var ZemHost::DrawRoute(const ZemBaseUnknown_var& view, const ZemListValZemMathPoint2D& points,
                                    OrvVisuMode mode)
{
    const ZemIOrvRouteFactory_var factory = view;
    if (points.Size() < 2 || !factory) return {};
    const ZemIOrvRouteDescription_var route =
        factory->CreateRoute(points.First(), (points[2] - points.First()).Normalized(), points.Last(),
                             (points[points.Size() - 1] - points.Last()).Normalized());
    if (!route) return {};
    const bool isDrawn =
        SUCCEEDED(route->SetVisuMode(mode)) &&
        (points.Size() == 2 || SUCCEEDED(route->UpdateFreePoints({points.begin() + 1, points.end() - 1})));
    if (isDrawn) return route;
    // The view already holds the route, with ends but not the way between them.
    ZemTamDelete(route);
    return {};
}

ZemListValZemMathPoint2D ZemHost::PointsOf(const ZemBaseUnknown_var& route)
{
    const ZemIOrvRouteDescription_var description = route;
    ZemRawColldouble coordinates;
    if (!description || FAILED(description->GetPoints(coordinates))) return {};
    ZemListValZemMathPoint2D points;
    ZemOrvMathematicServices::GetZemMathPoint2DList(coordinates, points);
    return points;
}
