#pragma once

// Turns the fuzzer's bytes into the values of public calls. Most values are small and whole, so that things touch,
// line up and can be routed; the others are zero, negative, tiny, huge, infinite, not a number, or any bit pattern.

#include "ZemMathLists.h"
#include "ZemResult.h"

#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <string>

using Point = ZemMathPoint2D;
using Vector = ZemMathVector2D;
using Points = ZemListValZemMathPoint2D;
using Vectors = ZemListValZemMathVector2D;

/// The calls of the present input, printed when a promise is broken.
inline std::string& Transcript()
{
    static std::string text;
    return text;
}

/// With VANDREL_FUZZ_CALLS set, each call is also printed as it is made, which shows what an input that hangs does.
[[gnu::format(printf, 1, 2)]] inline void Note(const char* format, ...)
{
    static const bool isTold = std::getenv("VANDREL_FUZZ_CALLS") != nullptr;
    std::va_list values;
    va_start(values, format);
    char line[4096];
    std::vsnprintf(line, sizeof line, format, values);
    va_end(values);
    Transcript() += line;
    if (isTold) std::fputs(line, stderr);
}

inline std::string Text(const Points& points)
{
    std::string text = "{";
    for (const Point& point : points) {
        char pair[80];
        std::snprintf(pair, sizeof pair, " (%.17g, %.17g)", point.x, point.y);
        text += pair;
    }
    return text + " }";
}

/// Stops the run with a message when a promise is broken; the fuzzer then keeps the input.
#define FUZZ_EXPECT(condition, ...)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "calls:\n%s", Transcript().c_str());                                                  \
            std::fprintf(stderr, "broken promise: %s\n", #condition);                                                  \
            std::fprintf(stderr, __VA_ARGS__);                                                                         \
            std::fprintf(stderr, "\n");                                                                                \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

inline bool IsOutcome(HRESULT result)
{
    return result == S_OK || result == E_FAIL;
}

/// Equal to the last bit, so that a value that is not a number equals itself.
inline bool Same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline bool Same(const Point& a, const Point& b)
{
    return Same(a.x, b.x) && Same(a.y, b.y);
}

inline bool Same(const Vector& a, const Vector& b)
{
    return Same(a.x, b.x) && Same(a.y, b.y);
}

template <class List>
bool SameList(const List& a, const List& b)
{
    if (a.Size() != b.Size()) return false;
    for (int i = 1; i <= a.Size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

/// Whether two points coincide, allowing for rounding at their size.
inline bool Coincide(const Point& a, const Point& b, double tolerance)
{
    const double size = std::max({std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y)});
    return std::hypot(a.x - b.x, a.y - b.y) <= tolerance + 1e-9 * size;
}

class Decoder {
public:
    Decoder(const std::uint8_t* data, std::size_t size) : _bytes{data, size} {}

    bool HasMore() { return _bytes.remaining_bytes() > 0; }

    int Between(int low, int high) { return _bytes.ConsumeIntegralInRange(low, high); }
    bool Flag() { return _bytes.ConsumeBool(); }
    bool OneIn(int count) { return Between(1, count) == 1; }

    template <class Item, std::size_t count>
    Item OneOf(const Item (&items)[count])
    {
        return items[Between(0, static_cast<int>(count) - 1)];
    }

    double Number()
    {
        static constexpr double kOdd[] = {0,
                                          -0.0,
                                          0.0005,
                                          0.001,
                                          0.01,
                                          0.1,
                                          -0.1,
                                          1e-9,
                                          1e-300,
                                          -1e-300,
                                          std::numeric_limits<double>::denorm_min(),
                                          1e9,
                                          -1e9,
                                          1e17,
                                          1e20,
                                          -1e20,
                                          1e40,
                                          1e200,
                                          -1e300,
                                          std::numeric_limits<double>::max(),
                                          -std::numeric_limits<double>::max(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN()};
        const int kind = Between(0, 255);
        if (kind < 150) return Between(-40, 40);
        if (kind < 200) return Between(-160, 160) / 4.0;
        if (kind < 248) return OneOf(kOdd);
        return std::bit_cast<double>(_bytes.ConsumeIntegral<std::uint64_t>());
    }

    /// Mostly a length that is not negative.
    double Length() { return OneIn(4) ? Number() : Between(0, 12) / 2.0; }

    Point AnyPoint() { return {Number(), Number()}; }

    /// Mostly a unit vector along an axis.
    Vector Direction()
    {
        static constexpr Vector kAxes[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        if (OneIn(5)) return {Number(), Number()};
        const Vector axis = OneOf(kAxes);
        return OneIn(6) ? axis * Number() : axis;
    }

    /// Up to `most` points, each mostly in line with the one before.
    Points Polyline(int most)
    {
        Points points;
        for (int count = Between(0, most); count > 0; --count) {
            Point point = AnyPoint();
            if (!points.IsEmpty() && !OneIn(4)) {
                if (Flag())
                    point.x = points.Last().x;
                else
                    point.y = points.Last().y;
            }
            points.Append(point);
        }
        return points;
    }

    /// Mostly a rectangle, either way round.
    Points Outline()
    {
        if (OneIn(4)) return Polyline(8);
        const Point low = AnyPoint();
        const Point high{low.x + Length() + 1, low.y + Length() + 1};
        Points box{low, {high.x, low.y}, high, {low.x, high.y}};
        if (OneIn(4)) std::ranges::reverse(box);
        return box;
    }

private:
    FuzzedDataProvider _bytes;
};

/// Plays one input on a fresh session of a fuzz target.
template <class Session>
int PlayInput(const std::uint8_t* data, std::size_t size)
{
    Transcript().clear();
    Decoder dice{data, size};
    Session{dice}.Play();
    return 0;
}
