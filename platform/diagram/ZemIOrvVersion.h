#pragma once

#include "ZemHandle.h"

ZEM_DECLARE_HANDLE(ZemIOrvVersion);

/// The data version of a view.
class ZEM_EXPORT ZemIOrvVersion : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIOrvVersion);

public:
    /// The version of views whose automatic routes are edited point by point.
    static constexpr int kHandEditedRoutes = 1;

    /// From this version on, routes are rebuilt under their constraints and moves are spread.
    static constexpr int kAutomaticRoutes = 10;

    virtual HRESULT GetVersion(int& version) = 0;
    virtual HRESULT SetVersion(int version) = 0;
};
