#pragma once

#include <cstddef>
#include <span>

/// Moves the numbers from `first` on by `shift`. The places of all the symbols of a view, and of the slots among the
/// obstacles, move so for each run of them that symbols coming or going move, so the numbers go a few at a time,
/// without a branch, which the compiler turns into one step for all of them.
inline void MoveNumbersFrom(std::span<int> numbers, int first, int shift)
{
    constexpr std::size_t kLanes = 8;
    const std::size_t whole = numbers.size() / kLanes * kLanes;
    const auto move = [&](int& number) { number += number >= first ? shift : 0; };
    for (std::size_t lanes = 0; lanes < whole; lanes += kLanes)
        for (std::size_t lane = 0; lane < kLanes; ++lane) move(numbers[lanes + lane]);
    for (std::size_t rest = whole; rest < numbers.size(); ++rest) move(numbers[rest]);
}
