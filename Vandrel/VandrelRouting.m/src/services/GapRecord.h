#pragma once

#include "ZemHandle.h"
#include "ZemList.h"

ZEM_DECLARE_HANDLE(ZemIOrvGapProperties);

/// Which crossings cut gaps, and how.
struct GapSettings {
    bool withRoutes = true;
    bool withSymbols = true;
    bool withTexts = true;
    double spacing = 0;
    int priority = 0;

    bool operator==(const GapSettings&) const = default;
};

/// Gives every route of a view the gaps where it crosses what the settings ask for, and tells (ZemModify) each route
/// whose gaps changed.
///
/// It keeps, for each view, what its last evaluation saw and gave: the routes' paths, the outlines of the symbols
/// and texts, the line rooms that were asked for, and the gaps. The next evaluation of the same view with the same
/// settings then cuts again only the routes whose own path or stored gaps changed, or that come near a path or an
/// outline that changed, appeared or went, and leaves every other route with the gaps that it has, which are those
/// that a new evaluation would give it. Anything else is evaluated in full, and then every route is told.
///
/// `routes`, `symbols` and `annotations` are those of the view, as the view lists them. On failure: a report and
/// E_UNEXPECTED; when the outlines cannot be read, every route is left without gaps, and told.
HRESULT EvaluateGapsOfView(const ZemBaseUnknown_var& root, const ZemListValZemBaseUnknown_var& routes,
                           const ZemListValZemBaseUnknown_var& symbols, const ZemListValZemBaseUnknown_var& annotations,
                           const GapSettings& settings);
