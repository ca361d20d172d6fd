#include "ZemIOrvPort.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvSymbolServices.h"
#include "ZemRegistration.h"
#include "building/Rebuilding.h"
#include "ports/Neighbours.h"
#include "spreading/ZemOrvSpreadTransformationAdapter.h"
#include "support/Forwarding.h"
#include "support/ObjectSet.h"
#include "support/Views.h"

/// Makes the symbols and routes connected to a port follow it.
class ZemOrvPortExtIOrvSpreadTransformation final : public ZemOrvSpreadTransformationAdapter {
public:
    HRESULT Transform(const ZemMathTransformation2D& change)
    {
        ORV_CHECK(IsFinite(change), E_UNEXPECTED);
        ZemListValZemBaseUnknown_var components;
        ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrvPortAccess::GetConnectedComponents, components));

        ObjectSet moved;
        ZemListValZemBaseUnknown_var toRebuild, carried;
        for (const ZemBaseUnknown_var& component : components) {
            const ZemIOrvPortAccess_var port = PortBehind(component);
            if (!port) return E_UNEXPECTED;
            const ZemBaseUnknown_var owner = port->GetOwner();
            ORV_PASS_FAILURE(ZemIOrvSymbolAccess_var{owner} ? CarryAlong(owner, change, moved, carried)
                                                            : RefreshOrCollect(owner, toRebuild));
        }
        AppendCarried(toRebuild, carried);
        return toRebuild.IsEmpty() ? S_OK : Rebuild(toRebuild);
    }

private:
    /// Moves a neighbour and all that is linked beyond it, except what is `moved` already, and appends to `carried` the
    /// automatic routes that they hold and that are to be rebuilt.
    HRESULT CarryAlong(const ZemIOrvSymbol_var& neighbour, const ZemMathTransformation2D& change, ObjectSet& moved,
                       ZemListValZemBaseUnknown_var& carried)
    {
        const ZemIOrvPortAccess_var port = this;
        ORV_CHECK_HANDLE(port, E_UNEXPECTED);
        // A port of a route hands its change over as it stands.
        const ZemBaseUnknown_var owner = port->GetOwner();
        const ZemBaseUnknown_var bearer = ZemIOrvSymbolAccess_var{owner} ? owner : nullptr;

        ZemListValZemBaseUnknown_var linked;
        ZemOrvSymbolServices::RetrieveConnectedComponents(neighbour, this, linked);
        ZemListValZemBaseUnknown_var* automatic =
            linked.IsEmpty() ? nullptr : CarriedRoutesIn(ViewOf(this), change, carried);
        for (const ZemIOrvSymbolAccess_var symbol : linked) {
            ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
            if (!moved.Add(symbol)) continue;
            ZemMathTransformation2D seen = change;
            if (bearer) ORV_PASS_FAILURE(SeenBy(symbol, bearer, change, seen));
            TransformComponent(symbol, seen, automatic);
        }
        return S_OK;
    }

    /// Outside any view the routes can only be refreshed; in an old view they are left to the move operator.
    HRESULT Rebuild(const ZemListValZemBaseUnknown_var& routes)
    {
        const ZemIOrvVersion_var view = ViewOf(this);
        if (!view) {
            for (const ZemIOrvRouteDescriptionAccess_var route : routes) route->ApplyModification();
            return S_OK;
        }
        int version = 0;
        ORV_PASS_FAILURE(ReadVersionOfView(view, version));
        if (version < ZemIOrvVersion::kAutomaticRoutes) return S_OK;
        return RebuildRoutesAmongOthers(view, routes);
    }
};

ZEM_REGISTER_TIE_UNDER_INTERFACE(ZemOrvPortExtIOrvSpreadTransformation, ZemIOrvSpreadTransformation, CodeExtension,
                                 "OrvPortInstance");
