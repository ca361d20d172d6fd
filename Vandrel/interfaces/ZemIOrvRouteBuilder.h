#pragma once

#include "ZemHandle.h"
#include "ZemMathLine2D.h"
#include "ZemMathLists.h"

class ZemOrvRouteExtremityInformation;
ZEM_DECLARE_HANDLE(ZemIOrvRoute);
ZEM_DECLARE_HANDLE(ZemIOrvRouteBuilder);

/// Draws automatic routes in a view, one at a time. It is asked of the view object, and keeps its state between calls.
///
/// Give it two extremities and any number of lines, show `GetRoutePath` as often as needed, then call `CreateRoute`.
/// To change a route instead, begin with `InitFromRoute`. Failures are E_UNEXPECTED unless an operation says otherwise.
class VANDREL_EXPORT ZemIOrvRouteBuilder : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteBuilder);

public:
    /// The caller keeps `extremity` alive for as long as the builder may use it. An extremity on a port is one of a
    /// symbol of this view: the path and the route refuse a port that is deleted, or of a symbol reference or of
    /// another view, and the route refuses the end of another route too.
    virtual HRESULT SetStartExtremity(ZemOrvRouteExtremityInformation* extremity) = 0;
    virtual HRESULT SetEndExtremity(ZemOrvRouteExtremityInformation* extremity) = 0;

    /// Adds a line for the route to follow, as line number `position`; 0 appends. The line is in view coordinates, as
    /// the extremities are.
    /// E_INVALIDARG unless the line is exactly horizontal or vertical, through a finite point.
    virtual HRESULT AddLineConstraint(const ZemMathLine2D& line, int position) = 0;
    virtual HRESULT RemoveLineConstraint(int position) = 0;

    /// Takes the ends and the lines of a route, which the next `CreateRoute` changes instead of making a new one; until
    /// then a further call is refused. S_FALSE, with nothing taken, for a route between two ports of the older kind.
    virtual HRESULT InitFromRoute(const ZemBaseUnknown_var& route) = 0;

    /// The path from start to end around all symbols of the view; a straight line when there is none.
    /// It is computed again only after an extremity or a line has been given or removed, or a route taken up has been
    /// deleted or brought back since.
    virtual HRESULT GetRoutePath(ZemListValZemMathPoint2D& points) = 0;

    /// Stores the route, connected to its ports and constrained by the lines, which the builder then forgets.
    /// Null on failure, as in a view that has not been upgraded to automatic routes, or when a route taken up has
    /// been deleted since, or its making undone, while an end taken from it is still given: the builder then forgets
    /// the route, those ends and the lines. Given both ends anew, it makes a new route instead, which follows only the
    /// lines given since the route was taken up, as the path shown for it does.
    virtual ZemIOrvRoute_var CreateRoute() = 0;
};
