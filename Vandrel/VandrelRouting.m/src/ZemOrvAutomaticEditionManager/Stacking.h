#pragma once

// What the steps of one stacking pass share.

#include "Operations.h"

namespace edition {

/// The straight line on which ports stand side by side, all facing to its right.
struct PortLine {
    Point anchor;
    Vector direction;

    double PositionOf(const Point& point) const { return Dot(point - anchor, direction); }
    Point At(double position) const { return anchor + position * direction; }
};

/// A port that carries routes.
struct LinePort {
    int id = 0;
    Extremity connection;
    int line = 0;
    double position = 0;
    bool leads = true; ///< Of several ports in one place, only the first is a neighbour to the others on the line.
    int stackSize = 1; ///< How many routes it stacks; 1 when it does not stack.
};

/// The ports that carry routes, grouped into lines.
struct PortLines {
    explicit PortLines(const Sheet& sheet);
    PortLines(const PortLines&) = delete;
    PortLines& operator=(const PortLines&) = delete;

    Table<PortLine> lines;
    std::vector<LinePort> ports;       ///< By Id.
    std::vector<LinePort*> alongLines; ///< The same, line after line by rising position.
};

/// The positions of the two outermost routes of a stack.
struct StackRange {
    double low = 0;
    double high = 0;
};

/// The end at which a route meets one of its ports.
inline RouteEnd EndAtPort(const RouteRow& route, int port)
{
    return route._EditRouteStartPort == port ? RouteEnd::Start : RouteEnd::End;
}

inline double& StackAtPort(Sheet& sheet, int route, int port)
{
    RouteRow& row = sheet.Route(route);
    return row.Stack(EndAtPort(row, port));
}

/// The routes of a port's list, without one that is set aside.
std::vector<int> LiveRoutesAt(const Sheet& sheet, int port);

/// The distance that the routes of a port need between them: the widest of them, or the grid step.
double RouteSpacing(const Sheet& sheet, int port);

/// Sorts the routes of a port by where they lead, and spreads them over the usable `range`, which becomes the range
/// that they take. `changed` tells whether a route got another place.
HRESULT EditOrderRoutesAroundPort(Sheet& sheet, const LinePort& port, StackRange& range, bool& changed);

/// Forgets the families of the last pass and, in explicit mode, groups the routes that run side by side anew.
void DetectFamilies(Sheet& sheet, const PortLines& portLines);

/// Takes a central route off the sheet.
void DropCentralRoute(Sheet& sheet, int route);

void LeaveFamily(RouteRow& route);

} // namespace edition
