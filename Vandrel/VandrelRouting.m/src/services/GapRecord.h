#pragma once

#include "ZemHandle.h"
#include "ZemList.h"

#include <functional>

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

/// Reads the routes, the symbols (the members of groups included) and the annotations of a view, in its order.
using ContentsReader =
    std::function<HRESULT(ZemListValZemBaseUnknown_var& routes, ZemListValZemBaseUnknown_var& symbols,
                          ZemListValZemBaseUnknown_var& annotations)>;

/// Gives every route of a view the gaps where it crosses what the settings ask for, and tells (ZemModify) each route
/// whose gaps changed.
///
/// It keeps, for each view, what its last evaluation saw and gave: the routes' paths, the outlines of the symbols
/// and texts, the line rooms that were asked for, and the gaps. The next evaluation of the same view with the same
/// settings cuts again only the routes whose own path or stored gaps changed, or that come near a path or an outline
/// that changed, appeared or went, and leaves every other route with the gaps that it has, which are those that a
/// new evaluation would give it. When the document tells which features changed since, only those are read again;
/// otherwise the whole view is read, and compared. Without a fitting record, or when the settings or the view's scale
/// changed, the gaps are evaluated in full, and every route is told.
///
/// `root` is the view's root; the reader gives what the view lists. On failure: a report and E_UNEXPECTED; when the
/// outlines cannot be read, every route is left without gaps, and told.
HRESULT EvaluateGapsOfView(const ZemBaseUnknown_var& root, const ZemBaseUnknown_var& gapManager,
                           const GapSettings& settings, const ContentsReader& readContents);
