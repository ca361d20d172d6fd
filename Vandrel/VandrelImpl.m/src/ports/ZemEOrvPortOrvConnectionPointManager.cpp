#include "ZemIOrvConnectionPointManager.h"
#include "ZemIOrvConnectionPointManagerAccess.h"
#include "ZemRegistration.h"
#include "ports/Connections.h"
#include "support/Forwarding.h"

/// The facade of the connection points of a port.
class ZemEOrvPortOrvConnectionPointManager final : public ZemIOrvConnectionPointManager {
    using Access = ZemIOrvConnectionPointManagerAccess;

public:
    HRESULT GetConnectionPoints(ZemListValZemBaseUnknown_var& points) override
    {
        return Forward(this, &Access::GetConnectionPoints, points);
    }
    HRESULT FindConnectionPoint(ZemIOrvConnectionPointAccess_var& point, const ZemMathVector2D& direction) override
    {
        return Forward(this, &Access::FindConnectionPoint, point, direction);
    }
    HRESULT GetOrientations(ZemListValZemMathVector2D& directions) override
    {
        return Forward(this, &Access::GetOrientations, directions);
    }
    HRESULT GetConnectedRoutesAtOrientation(ZemListValZemBaseUnknown_var& routes,
                                            const ZemMathVector2D& direction) override
    {
        return Forward(this, &Access::GetConnectedRoutesAtOrientation, routes, direction);
    }
    HRESULT GetConnectedRoutes(ZemListValZemBaseUnknown_var& routes) override
    {
        return Forward(this, &Access::GetConnectedRoutes, routes);
    }
    HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components) override
    {
        return Forward(this, &Access::GetConnectedComponents, components);
    }
    HRESULT RemoveConnectionPoint(const ZemMathVector2D& direction) override
    {
        return Forward(this, &Access::RemoveConnectionPoint, direction);
    }
};

ZEM_REGISTER_BOA_IF(OwnsConnectionPoints, ZemEOrvPortOrvConnectionPointManager, ZemIOrvConnectionPointManager,
                    CodeExtension, "OrvPortInstance");
