#pragma once

#include "ZemHandle.h"
#include "ZemList.h"
#include "ZemListEdit.h"

#include <cstdint>
#include <functional>
#include <vector>

ZEM_DECLARE_HANDLE(ZemIOrvGapProperties);

/// Which crossings cut gaps, and how, and how they are drawn.
struct GapSettings {
    bool withRoutes = true;
    bool withSymbols = true;
    bool withTexts = true;
    double spacing = 0;
    int priority = 0;
    // These cut nothing, but a route shows them only when it is told, and the setters tell nobody.
    int visuMode = 0;
    double representationSize = 0;

    bool operator==(const GapSettings&) const = default;
};

/// Reads the routes, the symbols (the members of groups included) and the annotations of a view, in its order.
using ContentsReader =
    std::function<HRESULT(ZemListValZemBaseUnknown_var& routes, ZemListValZemBaseUnknown_var& symbols,
                          ZemListValZemBaseUnknown_var& annotations)>;

/// The insertions and removals of the three lists of a view, each in the order they were made.
struct ContentsEdits {
    std::vector<ZemListEdit> routes, symbols, annotations;
};

/// Appends to `edits` those of the view's lists since the change count of its document was `count`; false when the
/// view cannot tell them all. A view may begin to keep them only when first asked.
using ContentsEditsReader = std::function<bool(std::uint64_t count, ContentsEdits& edits)>;

/// Gives every route of a view the gaps where it crosses what the settings ask for, and tells (ZemModify) each route
/// whose gaps changed.
///
/// It keeps, for each view, what its last evaluation saw and gave: the routes' paths, the outlines of the symbols
/// and texts, the line rooms that were asked for, and the gaps. The next evaluation of the same view with the same
/// settings cuts again only the routes whose own path or stored gaps changed, or that come near a path or an outline
/// that changed, appeared or went, and leaves every other route with the gaps that it has, which are those that a
/// new evaluation would give it. When the document tells which features changed since, only those are read again,
/// with the symbols that show one of them without holding it, as they may show a representation of their reference,
/// or all that the record keeps after a change that it cannot place, such as one of the view's position; and when the
/// view also tells how its lists changed, only the edits of its lists. Otherwise the whole view is read, and compared.
/// Without a fitting record, or when the settings or the view's scale changed, the gaps are evaluated in full, and
/// every route is told.
///
/// `root` is the view's root; the reader gives what the view lists. On failure: a report and E_UNEXPECTED; when the
/// outlines cannot be read, every route is left without gaps, and told.
HRESULT EvaluateGapsOfView(const ZemBaseUnknown_var& root, const ZemBaseUnknown_var& gapManager,
                           const GapSettings& settings, const ContentsReader& readContents,
                           const ContentsEditsReader& readEdits);
