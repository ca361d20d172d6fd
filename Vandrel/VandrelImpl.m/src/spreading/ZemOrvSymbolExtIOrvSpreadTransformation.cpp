#include "ZemIOrvPort.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvVersion.h"
#include "ZemMathBox2D.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "building/AvoidedRoutes.h"
#include "building/Obstacles.h"
#include "building/Rebuilding.h"
#include "building/ViewContext.h"
#include "ports/Neighbours.h"
#include "services/Polylines.h"
#include "spreading/ZemOrvSpreadTransformationAdapter.h"
#include "support/ObjectSet.h"
#include "support/Views.h"

#include <algorithm>
#include <cmath>

namespace {

bool Crosses(ContextRoute& route, const ZemListValZemMathPoint2D& outline)
{
    const bool isNear = route.Bounds().Grown(Crossings::kReach).Overlaps(ZemMathBox2D::Around(outline));
    return isNear && !Crossings{route.Path(), outline}.points.IsEmpty();
}

} // namespace

/// Makes the linked symbols follow a symbol, and rebuilds the automatic routes that end on it or that it now obstructs.
class ZemOrvSymbolExtIOrvSpreadTransformation final : public ZemOrvSpreadTransformationAdapter {
public:
    HRESULT Transform(const ZemMathTransformation2D& change)
    {
        ORV_CHECK(IsFinite(change), E_UNEXPECTED);
        const ZemBaseUnknown_var view = ViewOf(this);
        ZemListValZemBaseUnknown_var carried;
        ORV_PASS_FAILURE(CarryNeighbours(view, change, carried));

        int version = 0;
        ORV_PASS_FAILURE(ReadVersionOfView(view, version));
        return version < ZemIOrvVersion::kAutomaticRoutes ? S_OK : UpdateRoutes(view, carried);
    }

private:
    /// Moves the linked symbols, and appends to `carried` the automatic routes that they hold and that are to be
    /// rebuilt.
    HRESULT CarryNeighbours(const ZemBaseUnknown_var& view, const ZemMathTransformation2D& change,
                            ZemListValZemBaseUnknown_var& carried)
    {
        const ZemListValZemBaseUnknown_var neighbours = CollectConnectedSymbols(this);
        if (neighbours.IsEmpty()) return S_OK;
        ZemListValZemBaseUnknown_var* automatic = CarriedRoutesIn(view, change, carried);
        for (const ZemIOrvSymbolAccess_var symbol : neighbours) {
            ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
            ZemMathTransformation2D seen;
            ORV_PASS_FAILURE(SeenBy(symbol, this, change, seen));
            TransformComponent(symbol, seen, automatic);
        }
        return S_OK;
    }

    /// Rebuilds the automatic routes on this symbol, then those of the symbols `carried` along, then those in its way.
    HRESULT UpdateRoutes(const ZemBaseUnknown_var& view, const ZemListValZemBaseUnknown_var& carried)
    {
        ZemListValZemBaseUnknown_var attached, toRebuild;
        ORV_PASS_FAILURE(CollectRoutesOfSymbol(this, attached));
        for (const ZemBaseUnknown_var& route : attached) ORV_PASS_FAILURE(RefreshOrCollect(route, toRebuild));
        toRebuild.RemoveDuplicates();
        AppendCarried(toRebuild, carried);

        RoutingValues values;
        SymbolBox box;
        ORV_PASS_FAILURE(ReadRoutingValues(view, values));
        ORV_PASS_FAILURE(box.Read(this));
        const ZemListValZemMathPoint2D outline = Closed(box.Outline(values.SymbolMargin()));

        CollectCrossingRoutes(view, outline, toRebuild);
        return RebuildRoutesAmongOthers(view, toRebuild);
    }

    /// Appends, in the view's order, the other automatic routes that cross the outline.
    static void CollectCrossingRoutes(const ZemBaseUnknown_var& view, const ZemListValZemMathPoint2D& outline,
                                      ZemListValZemBaseUnknown_var& toRebuild)
    {
        ViewContext* context = ViewContext::Of(view);
        AvoidedRoutes* avoided = context ? context->Avoided() : nullptr;
        if (!avoided) {
            for (ContextRoute& other : OtherAutomaticRoutes(view, toRebuild))
                if (Crosses(other, outline)) toRebuild.Append(other.GetRoute());
            return;
        }
        const ObjectSet attached{toRebuild};
        std::vector<int> near;
        avoided->ListNear(AreaAround(outline), near);
        const std::shared_ptr<const AvoidedRoutes::Paths> paths = avoided->Share();
        for (const int place : near) {
            ContextRoute other{paths->RouteAt(place), context, paths->PathAt(place)};
            if (!attached.Contains(other.GetRoute()) && Crosses(other, outline)) toRebuild.Append(other.GetRoute());
        }
    }

    /// Holds every route whose box, grown by the reach of a crossing, overlaps the box of the outline, whatever the
    /// rounding of either.
    static ZemMathBox2D AreaAround(const ZemListValZemMathPoint2D& outline)
    {
        constexpr double kRelativeRounding = 1e-9;
        const ZemMathBox2D box = ZemMathBox2D::Around(outline);
        const double size =
            std::max({std::abs(box.low.x), std::abs(box.low.y), std::abs(box.high.x), std::abs(box.high.y)});
        return box.Grown(2 * Crossings::kReach + kRelativeRounding * size);
    }
};

ZEM_REGISTER_TIE(ZemOrvSymbolExtIOrvSpreadTransformation, ZemIOrvSpreadTransformation, CodeExtension,
                 "OrvSymbolInstance");
