#pragma once

#include <bit>
#include <cstddef>

namespace routing {

/// The hash of a sequence after one more value.
constexpr std::size_t Mixed(std::size_t hash, std::size_t value)
{
    constexpr std::size_t kMixer = 0x9E3779B97F4A7C15;
    constexpr int kRotation = 29;
    return std::rotl((hash + value) * kMixer, kRotation);
}

} // namespace routing
