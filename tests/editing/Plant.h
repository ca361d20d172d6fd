#pragma once

// The sheet that the tests of refused and repeated calls edit.

#include "ZemHostClipboard.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvSymbolOnRoute.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "support/Ports.h"
#include "support/Routes.h"

/// Four symbols joined by three automatic routes, a fifth alone in a group, and a symbol on a route.
struct Plant : Sheet {
    explicit Plant(double scale) : Sheet{{.scale = scale}} {}

    TwoPortSymbol a{*this, {0, 0}}, b{*this, {100, 0}}, c{*this, {40, 80}}, d{*this, {200, 80}}, e{*this, {300, -80}};
    ZemIOrvRoute_var ab = BuildRoute(*this, a.right, b.left);
    ZemIOrvRoute_var ac = BuildRoute(*this, a.right, c.left);
    ZemIOrvRoute_var bd = BuildRoute(*this, b.right, d.left);
    ZemIOrvGroupManager_var groups = view;
    ZemIOrvGroup_var group = groups->CreateGroup({e.symbol});
    ZemBaseUnknown_var reference = TwoPortReference(*this);
    ZemIOrvSymbolOnRoute_var onRoute = ZemIOrvSymbolOnRouteFactory_var(ac)->CreateSymbolOnRouteFromSymbol(
        reference, 2, 0, OrvPositionMode::FirstSegment, OrvSegmentAnchor::Free, 0);
    ZemHost::Clipboard clipboard;
};

/// What a creation answers: a null handle is its refusal.
inline HRESULT Made(const ZemAnyHandle& created)
{
    return created ? S_OK : E_FAIL;
}
