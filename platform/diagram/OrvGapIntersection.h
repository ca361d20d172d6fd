#pragma once

/// One gap of a route.
struct OrvGapIntersection {
    double x = 0; ///< The crossing point, in view coordinates.
    double y = 0;
    double size = 0; ///< The width of the opening, without its spacing.
    int segment = 0; ///< The segment that is cut, from 1.

    bool operator==(const OrvGapIntersection&) const = default;
};
