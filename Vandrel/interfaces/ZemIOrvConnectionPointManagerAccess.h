#pragma once

#include "ZemHandle.h"
#include "ZemIOrvConnectionPointAccess.h"
#include "ZemMathLists.h"

ZEM_DECLARE_HANDLE(ZemIOrvConnectionPointManagerAccess);

/// The connection points of a port, one per direction in the frame of the port. Old ports and route ends lack it.
class VANDREL_EXPORT ZemIOrvConnectionPointManagerAccess : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvConnectionPointManagerAccess);

public:
    /// Each acts on the point of that direction; S_FALSE when there is none.
    virtual HRESULT ConnectAtOrientation(const ZemBaseUnknown_var& component, const ZemMathVector2D& direction) = 0;
    virtual HRESULT DisconnectAtOrientation(const ZemBaseUnknown_var& component, const ZemMathVector2D& direction) = 0;
    virtual HRESULT DisconnectAllAtOrientation(const ZemMathVector2D& direction) = 0;

    /// Replaces the contents of `points`; the first is the main connection point.
    virtual HRESULT GetConnectionPoints(ZemListValZemBaseUnknown_var& points) = 0;

    /// S_FALSE, with `point` null, when none has that direction.
    virtual HRESULT FindConnectionPoint(ZemIOrvConnectionPointAccess_var& point, const ZemMathVector2D& direction) = 0;

    /// Appends the direction of each point.
    virtual HRESULT GetOrientations(ZemListValZemMathVector2D& directions) = 0;

    /// Replace the contents of the list. A route is listed once per end; a direction without a point is a failure.
    virtual HRESULT GetConnectedRoutesAtOrientation(ZemListValZemBaseUnknown_var& routes,
                                                    const ZemMathVector2D& direction) = 0;
    virtual HRESULT GetConnectedRoutes(ZemListValZemBaseUnknown_var& routes) = 0;
    virtual HRESULT GetConnectedComponents(ZemListValZemBaseUnknown_var& components) = 0;

    /// Disconnects and removes a point, but never the last one. S_FALSE when none has that direction.
    virtual HRESULT RemoveConnectionPoint(const ZemMathVector2D& direction) = 0;
};

/// 1 when `object` is a port that is new enough to own connection points, else 0.
extern "C" VANDREL_EXPORT int ZemEOrvPortConnectionPointManagerAccessTestPrecond(ZemBaseUnknown* object);
