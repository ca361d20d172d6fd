#pragma once

#include "ZemVisManager.h"

#include <filesystem>

namespace ZemHost {

/// The drawing of a view object, or of a symbol reference, on one kind of display:
///
///     Drawing{view, ZemDisplay::Print}.WriteSvg("sheet.svg");
///
/// While it lives it follows the edits of the model, rebuilding only what they have changed. Its points are in view
/// coordinates.
///
/// A few setters of the library announce nothing: those of the gap settings, the current representation, the position
/// of a connection point, and the anchor and the segment of a symbol on a route. Their caller has the view root, the
/// symbol or the port redrawn with `ZemTamVisuEventsToolbox::DispatchModify`; and after moving symbols from one route
/// to another with `ZemOrvRoutingServices::TransferSymbolsOnRoute`, both routes.
class ZEM_EXPORT Drawing {
public:
    explicit Drawing(const ZemBaseUnknown_var& object, ZemDisplay display = ZemDisplay::Screen);

    /// The tree of reps, up to date; an empty bag when there is nothing to draw.
    ZemRepPtr GetRep();

    /// E_FAIL when the file cannot be written.
    HRESULT WriteSvg(const std::filesystem::path& file);
    HRESULT WritePng(const std::filesystem::path& file, double pixelsPerUnit = 6);

    /// What a click at `point` selects: the objects from the view down to the picked one, or none.
    ZemPathElement Pick(const ZemMathPoint2D& point, double tolerance = 1);

private:
    Zem2DViewpoint _viewpoint;
};

} // namespace ZemHost
