#pragma once

#include <cstdint>
#include <vector>

struct ZemPixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; ///< As 0xAARRGGBB, row by row from the top left.
};
