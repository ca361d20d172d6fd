#pragma once

// The engines write their traces to standard output, in the stream's own number format.

#include "ZemMathPoint2D.h"

#include <iostream>
#include <span>
#include <sstream>
#include <string>

namespace tracing {

/// Writes the items one after the other, and ends and flushes the line.
template <class... Items>
[[gnu::cold]] void PrintLine(const Items&... items)
{
    (std::cout << ... << items) << std::endl;
}

template <class... Items>
[[gnu::cold]] std::string Text(const Items&... items)
{
    std::ostringstream text;
    (text << ... << items);
    return text.str();
}

/// A stretch of a line that is there only under a condition.
template <class... Items>
std::string When(bool condition, const Items&... items)
{
    return condition ? Text(items...) : std::string{};
}

/// Prints the coordinates of a point or vector, with a separator between them.
template <class Pair>
struct XY {
    Pair pair;
    const char* separator = " , ";

    friend std::ostream& operator<<(std::ostream& out, const XY& xy)
    {
        return out << xy.pair.x << xy.separator << xy.pair.y;
    }
};
template <class Pair>
XY(Pair, const char* = "") -> XY<Pair>;

/// Prints a title between two empty lines.
template <class... Items>
void PrintBanner(const Items&... title)
{
    PrintLine("");
    PrintLine(title...);
    PrintLine("");
}

/// Prints one line per point, numbered from `block` * 1000 + 1.
inline void PrintPoints(std::span<const ZemMathPoint2D> points, long long block)
{
    long long number = block * 1000;
    for (const ZemMathPoint2D& point : points) PrintLine("Elt ", ++number, " x: ", point.x, " y: ", point.y);
}

/// Prints the source text of two arrays, with the x and the y coordinates of points or vectors.
template <class Pairs>
void PrintCoordinateArrays(const char* xOpening, const char* yOpening, const Pairs& pairs)
{
    for (const bool isX : {true, false}) {
        std::cout << (isX ? xOpening : yOpening);
        const char* separator = "";
        for (const auto& pair : pairs) {
            std::cout << separator << (isX ? pair.x : pair.y);
            separator = " , ";
        }
        PrintLine(" };");
    }
}

} // namespace tracing
