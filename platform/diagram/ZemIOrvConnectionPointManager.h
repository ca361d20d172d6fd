#pragma once

#include "ZemHandle.h"
#include "ZemMathLists.h"

ZEM_DECLARE_HANDLE(ZemIOrvConnectionPointAccess);
ZEM_DECLARE_HANDLE(ZemIOrvConnectionPointManager);

/// The public face of the connection points of a port. Old ports and route ends lack it.
class ZEM_EXPORT ZemIOrvConnectionPointManager : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvConnectionPointManager);

public:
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
