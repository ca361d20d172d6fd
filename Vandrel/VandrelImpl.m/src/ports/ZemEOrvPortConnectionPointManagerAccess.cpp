#include "ZemIOrvConnectionPointManagerAccess.h"
#include "ZemIOrvPortAccess.h"
#include "ZemRegistration.h"
#include "ports/Connections.h"
#include "ports/Directions.h"
#include "ports/PortAttributes.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"

using OrvPortAttributes::kConnectionPoints;

int ZemEOrvPortConnectionPointManagerAccessTestPrecond(ZemBaseUnknown* object)
{
    int version = 0;
    Forward(object, &ZemIOrvPortAccess::GetVersion, version);
    return version >= kConnectionPointVersion ? 1 : 0;
}

/// Manages the connection points of a port.
class ZemEOrvPortConnectionPointManagerAccess final : public ZemIOrvConnectionPointManagerAccess {
    using Point = ZemIOrvConnectionPointAccess;

public:
    HRESULT ConnectAtOrientation(const ZemBaseUnknown_var& component, const ZemMathVector2D& direction) override
    {
        ORV_CHECK_HANDLE(ZemIOrvConnectionPointAccess_var{component}, E_UNEXPECTED);
        return ForwardToPoint(direction, &Point::Connect, component);
    }

    HRESULT DisconnectAtOrientation(const ZemBaseUnknown_var& component, const ZemMathVector2D& direction) override
    {
        return ForwardToPoint(direction, &Point::Disconnect, component);
    }

    HRESULT DisconnectAllAtOrientation(const ZemMathVector2D& direction) override
    {
        return ForwardToPoint(direction, &Point::DisconnectAll);
    }

    /// Every other operation starts from here, and so fails on a port whose version was lowered under a held handle.
    HRESULT GetConnectionPoints(ZemListValZemBaseUnknown_var& points) override
    {
        ORV_CHECK(IsConnectionPointModel(), E_UNEXPECTED);
        const OrvAttribute stored{this, kConnectionPoints};
        if (!stored) return E_UNEXPECTED;
        points = stored.GetLinks();
        return S_OK;
    }

    HRESULT FindConnectionPoint(ZemIOrvConnectionPointAccess_var& point, const ZemMathVector2D& direction) override
    {
        ZemListValZemBaseUnknown_var points;
        ORV_PASS_FAILURE(GetConnectionPoints(points));
        return FindByDirection(points, direction, point);
    }

    HRESULT GetOrientations(ZemListValZemMathVector2D& directions) override
    {
        ZemListValZemBaseUnknown_var points;
        ORV_PASS_FAILURE(GetConnectionPoints(points));
        for (const ZemBaseUnknown_var& point : points) {
            ZemMathVector2D direction;
            ORV_PASS_FAILURE(ForwardChecked(point.Get(), &Point::GetOrientation, direction));
            directions.Append(direction);
        }
        return S_OK;
    }

    HRESULT GetConnectedRoutesAtOrientation(ZemListValZemBaseUnknown_var& routes,
                                            const ZemMathVector2D& direction) override
    {
        ZemIOrvConnectionPointAccess_var point;
        ORV_PASS_FAILURE(FindConnectionPoint(point, direction));
        ORV_CHECK_HANDLE(point, E_UNEXPECTED);
        routes.RemoveAll();
        return CollectRoutes(point, routes);
    }

    HRESULT GetConnectedRoutes(ZemListValZemBaseUnknown_var& routes) override
    {
        return CollectFromAllPoints(CollectRoutes, routes);
    }

    HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components) override
    {
        return CollectFromAllPoints(AppendConnections, components);
    }

    HRESULT RemoveConnectionPoint(const ZemMathVector2D& direction) override
    {
        ZemListValZemBaseUnknown_var points;
        ORV_PASS_FAILURE(GetConnectionPoints(points));
        ORV_CHECK(points.Size() > 1, E_UNEXPECTED);
        ZemIOrvConnectionPointAccess_var point;
        ORV_PASS_FAILURE(FindByDirection(points, direction, point));
        if (!point) return S_FALSE;

        ORV_CHECK_CALL(point->DisconnectAll(), E_UNEXPECTED);
        return OrvAttribute{this, kConnectionPoints}.RemoveLink(point);
    }

private:
    bool IsConnectionPointModel() { return OwnsConnectionPoints(this); }

    /// Answers what the operation of the point of that direction answers; S_FALSE when there is no such point.
    template <class Operation, class... Arguments>
    HRESULT ForwardToPoint(const ZemMathVector2D& direction, Operation operation, const Arguments&... arguments)
    {
        ZemIOrvConnectionPointAccess_var point;
        ORV_PASS_FAILURE(FindConnectionPoint(point, direction));
        return point ? (*point.*operation)(arguments...) : S_FALSE;
    }

    /// Replaces the contents of `collected` by what `collect` appends for each point.
    template <class Collect>
    HRESULT CollectFromAllPoints(Collect collect, ZemListValZemBaseUnknown_var& collected)
    {
        ZemListValZemBaseUnknown_var points;
        ORV_PASS_FAILURE(GetConnectionPoints(points));
        collected.RemoveAll();
        for (const ZemBaseUnknown_var& point : points) ORV_PASS_FAILURE(collect(point, collected));
        return S_OK;
    }
};

ZEM_REGISTER_BOA_IF(OwnsConnectionPoints, ZemEOrvPortConnectionPointManagerAccess, ZemIOrvConnectionPointManagerAccess,
                    CodeExtension, "OrvPortInstance");
