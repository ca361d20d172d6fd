#pragma once

#include "ZemMathPoint2D.h"
#include "ZemTie.h"
#include "ZemUnicodeString.h"

ZEM_DECLARE_HANDLE(ZemIOrvRoute);
ZEM_DECLARE_HANDLE(ZemIOrvRouteFactoryPriv);

/// Creates way-point routes. It is made by the class name "ZemOrvRouteFactoryPrivImpl".
///
/// The parent is a symbol set that has gap settings or makes them, usually the root of a view: a group is refused, and
/// so is the view object of a view that has no gap settings yet. A failed creation is reported and gives a null handle.
class ZEM_EXPORT ZemIOrvRouteFactoryPriv : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvRouteFactoryPriv);

public:
    /// Names the start-up of the routes; to be called before the first creation.
    virtual HRESULT SetStartUp(const ZemUnicodeString& startUp, const ZemUnicodeString& catalog) = 0;

    /// A route with two free ends, each with the direction in which the route leaves it. The points are in view
    /// coordinates divided by the view scale.
    virtual ZemIOrvRoute_var CreateRoute(const ZemBaseUnknown_var& parent, const ZemMathPoint2D& start,
                                         const ZemMathVector2D& startDirection, const ZemMathPoint2D& end,
                                         const ZemMathVector2D& endDirection) = 0;

    virtual ZemIOrvRoute_var CreateRouteBetweenConnectionPoints(const ZemBaseUnknown_var& parent,
                                                                const ZemBaseUnknown_var& pointA,
                                                                const ZemBaseUnknown_var& pointB) = 0;
};

template <class Extension>
class ZemIOrvRouteFactoryPrivTie final : public ZemTie<ZemIOrvRouteFactoryPriv, Extension> {
    HRESULT SetStartUp(const ZemUnicodeString& startUp, const ZemUnicodeString& catalog) override
    {
        return this->Target().SetStartUp(startUp, catalog);
    }
    ZemIOrvRoute_var CreateRoute(const ZemBaseUnknown_var& parent, const ZemMathPoint2D& start,
                                 const ZemMathVector2D& startDirection, const ZemMathPoint2D& end,
                                 const ZemMathVector2D& endDirection) override
    {
        return this->Target().CreateRoute(parent, start, startDirection, end, endDirection);
    }
    ZemIOrvRoute_var CreateRouteBetweenConnectionPoints(const ZemBaseUnknown_var& parent,
                                                        const ZemBaseUnknown_var& pointA,
                                                        const ZemBaseUnknown_var& pointB) override
    {
        return this->Target().CreateRouteBetweenConnectionPoints(parent, pointA, pointB);
    }
};
