#include "ZemIOrvPort.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvVersion.h"
#include "ZemMathBox2D.h"
#include "ZemOrvMathematicServices.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "building/Obstacles.h"
#include "building/Rebuilding.h"
#include "spreading/ZemOrvSpreadTransformationAdapter.h"
#include "support/Forwarding.h"
#include "support/Views.h"

namespace {

/// Far above the tolerance of a crossing, so that comparing boxes first hides none.
constexpr double kBoxSlack = 0.1;

bool Crosses(const ZemIOrvRouteDescriptionAccess_var& route, const ZemListValZemMathPoint2D& outline)
{
    ZemRawColldouble coordinates;
    ZemListValZemMathPoint2D path;
    route->GetPoints(coordinates);
    ZemOrvMathematicServices::GetZemMathPoint2DList(coordinates, path);
    if (!ZemMathBox2D::Around(path).Grown(kBoxSlack).Overlaps(ZemMathBox2D::Around(outline))) return false;

    bool found = false;
    ZemListValZemMathPoint2D crossings;
    ZemRawCollint segmentsOfPath, segmentsOfOutline;
    ZemOrvMathematicServices::PolylineIntersections(path, outline, found, crossings, segmentsOfPath, segmentsOfOutline);
    return found;
}

} // namespace

/// Makes the linked symbols follow a symbol, and rebuilds the automatic routes that end on it or that it now obstructs.
class ZemOrvSymbolExtIOrvSpreadTransformation final : public ZemOrvSpreadTransformationAdapter {
public:
    HRESULT Transform(const ZemMathTransformation2D& change)
    {
        ORV_PASS_FAILURE(CarryNeighbours(change));

        const ZemBaseUnknown_var view = ViewOf(this);
        int version = 0;
        ORV_PASS_FAILURE(ForwardChecked(view.Get(), &ZemIOrvVersion::GetVersion, version));
        return version < ZemIOrvVersion::kAutomaticRoutes ? S_OK : UpdateRoutes(view);
    }

private:
    HRESULT CarryNeighbours(const ZemMathTransformation2D& change)
    {
        ZemListValZemBaseUnknown_var linked;
        ZemOrvSymbolServices::RetrieveConnectedComponents(this, nullptr, linked);
        for (const ZemIOrvSymbolAccess_var symbol : linked) {
            ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
            if (!IsEqual(symbol.Get())) TransformComponent(symbol, change);
        }
        return S_OK;
    }

    HRESULT UpdateRoutes(const ZemBaseUnknown_var& view)
    {
        ZemListValZemBaseUnknown_var attached, toRebuild;
        ORV_PASS_FAILURE(CollectRoutesOfSymbol(this, attached));
        for (const ZemBaseUnknown_var& route : attached) ORV_PASS_FAILURE(RefreshOrCollect(route, toRebuild));
        toRebuild.RemoveDuplicates();

        ZemListValZemMathPoint2D outline;
        ORV_PASS_FAILURE(ReadClosedOutline(view, outline));
        ZemListValZemBaseUnknown_var toAvoid;
        for (const ZemBaseUnknown_var& route : OtherAutomaticRoutes(view, toRebuild))
            (Crosses(route, outline) ? toRebuild : toAvoid).Append(route);
        return RebuildRoutesInTurn(view, toRebuild, toAvoid);
    }

    /// The border, in the view, of the room that routes leave around the symbol.
    HRESULT ReadClosedOutline(const ZemBaseUnknown_var& view, ZemListValZemMathPoint2D& outline)
    {
        RoutingValues values;
        ORV_PASS_FAILURE(ReadRoutingValues(view, values));
        ORV_PASS_FAILURE(ReadOutlineInView(this, values.SymbolMargin(), outline));
        if (outline.Size() > 1) outline.Append(outline.First());
        return S_OK;
    }
};

ZEM_REGISTER_TIE(ZemOrvSymbolExtIOrvSpreadTransformation, ZemIOrvSpreadTransformation, CodeExtension,
                 "OrvSymbolInstance");
