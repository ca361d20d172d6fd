#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

namespace routing {

/// Windows of numbers, each its first number and how many it holds, in rising order and apart, read one after the
/// other as one run, so that a renumbering among them leaves the numbers between them as they are.
class RefWindows {
public:
    using Window = std::pair<int, int>;

    explicit RefWindows(std::vector<Window> windows) : _windows(std::move(windows))
    {
        // Summed wide, so that windows from outside that AreWithin refuses cannot overflow the sum before it is asked.
        std::int64_t sum = 0;
        _offsets.reserve(_windows.size());
        for (const auto& [first, count] : _windows) {
            _offsets.push_back(Narrowed(sum));
            sum += count;
        }
        _count = Narrowed(sum);
    }
    RefWindows(int first, int count) : RefWindows(std::vector<Window>{{first, count}}) {}

    /// Whether each window lies between 1 and `high`, after the one before it.
    bool AreWithin(int high) const
    {
        std::int64_t next = 1;
        for (const auto& [first, count] : _windows) {
            if (first < next || count < 0 || std::int64_t{first} - 1 + count > high) return false;
            next = std::int64_t{first} + count;
        }
        return true;
    }

    const std::vector<Window>& All() const { return _windows; }
    /// The numbers that they hold.
    int Count() const { return _count; }
    int First() const { return _windows.empty() ? 1 : _windows.front().first; }
    int Last() const { return _windows.empty() ? 0 : _windows.back().first + _windows.back().second - 1; }

    /// The position of `number` among them, from 0, or -1 for a number outside them.
    int OffsetOf(int number) const
    {
        if (_windows.size() > kFewWindows) return OffsetAmongMany(number);
        for (std::size_t window = 0; window < _windows.size(); ++window) {
            const int offset = number - _windows[window].first;
            // Before this window, it lies after the one before.
            if (offset < _windows[window].second) return offset >= 0 ? _offsets[window] + offset : -1;
        }
        return -1;
    }

    /// The number at a position among them; beyond the last, the numbers go on after it.
    int NumberAt(int offset) const
    {
        if (_windows.size() > kFewWindows) return NumberAmongMany(offset);
        std::size_t window = 0;
        while (window + 1 < _offsets.size() && _offsets[window + 1] <= offset) ++window;
        return _windows[window].first + offset - _offsets[window];
    }

    /// Their numbers up to `high`.
    RefWindows Below(int high) const
    {
        std::vector<Window> below;
        for (const auto& [first, count] : _windows)
            if (first <= high) below.emplace_back(first, std::min(count, high - first + 1));
        return RefWindows{std::move(below)};
    }

private:
    /// Up to so many are looked through one by one.
    static constexpr std::size_t kFewWindows = 4;

    static int Narrowed(std::int64_t sum)
    {
        return static_cast<int>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    int OffsetAmongMany(int number) const
    {
        const auto after = std::ranges::upper_bound(_windows, number, {}, &Window::first);
        if (after == _windows.begin()) return -1;
        const auto window = static_cast<std::size_t>(after - _windows.begin()) - 1;
        const int offset = number - _windows[window].first;
        return offset < _windows[window].second ? _offsets[window] + offset : -1;
    }

    int NumberAmongMany(int offset) const
    {
        const auto window = static_cast<std::size_t>(std::ranges::upper_bound(_offsets, offset) - _offsets.begin()) - 1;
        return _windows[window].first + offset - _offsets[window];
    }

    std::vector<Window> _windows;
    std::vector<int> _offsets; ///< The position of the first number of each.
    int _count = 0;
};

} // namespace routing
