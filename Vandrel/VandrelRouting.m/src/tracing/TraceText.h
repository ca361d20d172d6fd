#pragma once

// The engines write their traces to standard output, in the stream's own number format.

#include <iostream>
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

} // namespace tracing
