#pragma once

/// The environment switches that are read once, as the library loads. One is on when its variable is defined at all.
namespace OrvSwitches {

extern const bool kEditorPicking;         ///< Picks are decoded the platform's way.
extern const bool kShowGroupBoxes;        ///< Groups are drawn with their box.
extern const bool kShowRouteConstraints;  ///< Routes are drawn with their constraints.
extern const bool kShowStretchBoundaries; ///< Stretch boundaries are announced and drawn.
extern const bool kAutoRouting;           ///< `ComputeRoute` may call the router for routes with free points.
extern const bool kNoStretch;             ///< Stretching a symbol does nothing.

} // namespace OrvSwitches
