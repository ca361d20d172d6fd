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
        if (_windows.size() != 1) return OffsetAmongSeveral(number);
        const std::int64_t offset = std::int64_t{number} - _windows.front().first;
        return offset >= 0 && offset < _count ? static_cast<int>(offset) : -1;
    }

    /// The number at a position among them; beyond the last, the numbers go on after it.
    int NumberAt(int offset) const
    {
        return _windows.size() == 1 ? _windows.front().first + offset : NumberAmongSeveral(offset);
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

    int OffsetAmongSeveral(int number) const
    {
        std::size_t window = 0;
        if (_windows.size() > kFewWindows)
            window = static_cast<std::size_t>(std::max<std::ptrdiff_t>(
                std::ranges::upper_bound(_windows, number, {}, &Window::first) - _windows.begin() - 1, 0));
        else
            while (window + 1 < _windows.size() && _windows[window + 1].first <= number) ++window;
        if (window >= _windows.size()) return -1;
        const std::int64_t offset = std::int64_t{number} - _windows[window].first;
        return offset >= 0 && offset < _windows[window].second ? _offsets[window] + static_cast<int>(offset) : -1;
    }

    int NumberAmongSeveral(int offset) const
    {
        std::size_t window = 0;
        if (_offsets.size() > kFewWindows)
            window = static_cast<std::size_t>(std::ranges::upper_bound(_offsets, offset) - _offsets.begin()) - 1;
        else
            while (window + 1 < _offsets.size() && _offsets[window + 1] <= offset) ++window;
        return _windows[window].first + offset - _offsets[window];
    }

    std::vector<Window> _windows;
    std::vector<int> _offsets; ///< The position of the first number of each.
    int _count = 0;
};

} // namespace routing
