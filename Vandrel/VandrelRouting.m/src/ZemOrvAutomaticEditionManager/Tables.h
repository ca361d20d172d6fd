#pragma once

// The rows of the sheet's tables. Rows are numbered from 1 and never removed, so 0 always means "none". A "first point"
// is a position in the sheet's one list of points.

#include "Geometry.h"

#include <array>
#include <deque>
#include <optional>
#include <vector>

namespace edition {

/// Counts from 1 to `last` in a range-based loop.
struct RowNumbers {
    struct Iterator {
        int number;

        int operator*() const { return number; }
        void operator++() { ++number; }
        bool operator==(const Iterator&) const = default;
    };

    int last;

    Iterator begin() const { return {1}; }
    Iterator end() const { return {last + 1}; }
};

/// Rows numbered from 1. A reference to a row stays valid while the table grows.
template <class Row>
class Table {
public:
    int Size() const { return _size; }
    bool Has(int number) const { return number >= 1 && number <= _size; }

    /// The numbers of the rows that exist now.
    RowNumbers Numbers() const { return {_size}; }

    Row& operator[](int number) { return _rows[Offset(number)]; }
    const Row& operator[](int number) const { return _rows[Offset(number)]; }

    /// Answers the number of the new row.
    int Append(Row row)
    {
        _rows.push_back(std::move(row));
        return ++_size;
    }

    void RemoveAll() { *this = {}; }

    auto begin() { return _rows.begin(); }
    auto end() { return _rows.end(); }
    auto begin() const { return _rows.begin(); }
    auto end() const { return _rows.end(); }

private:
    std::size_t Offset(int number) const
    {
        if (!Has(number)) [[unlikely]]
            ZemError::IndexOutOfRange(number, _size);
        return static_cast<std::size_t>(number) - 1;
    }

    std::deque<Row> _rows;
    int _size = 0;
};

inline constexpr int _EditRouteType = 1;
inline constexpr int _EditSymbolType = 2;
inline constexpr int _EditPortType = 3;
inline constexpr int kDeletedType = 0;
/// A route that is set aside or has served its purpose; unlike a deleted element it keeps its row.
inline constexpr int kDroppedType = -1;

enum class Status { Deleted = -1, ToUpdate = 0, Updated = 1, Failed = 2 };

/// Diagnostics of an element, besides 0 and the router's own statuses.
inline constexpr int kDiagDeleted = -1;
inline constexpr int kDiagMissedConstraint = 1;
inline constexpr int kDiagDegenerate = 2;
inline constexpr int kDiagSharpEdge = 5;
inline constexpr int kDiagFallback = 6;

/// What symbols, ports and routes have in common. The number of the row is the element's Id.
struct ElementRow {
    int _EditElementType = kDeletedType;
    bool _EditElementInternal = false; ///< Made by the manager for its own use, and never handed out.
    int _EditElementRow = 0;           ///< In the table of its type.
    int _EditElementTag = 0;           ///< Counts the changes since the outermost transaction began.
    Status _EditElementStatus = Status::Updated;
    int _EditElementFirstPoint = 0;    ///< Of the sheet contour of a symbol or port.
    int _EditElementRefFirstPoint = 0; ///< Of the points as they were before the edit.
    int _EditElementNbPoint = 0;       ///< How many of those there are.
    int _EditElementDiag = 0;
    int _EditElementOrigin = 0; ///< The route that this one was split from.
    Box _EditElementBox{};
};

struct SymbolRow {
    Point _EditSymbolAnchor{};
    Vector _EditSymbolXAxis{};
    Vector _EditSymbolYAxis{};
    double _EditSymbolClearance = 0;
    int _EditSymbolShield = 0;
    int _EditSymbolNbPoint = 0;
    int _EditSymbolFirstPoint = 0; ///< Of the contour in the symbol's own frame.
    double _EditSymbolOffsetWidth = 0;
    int _EditSymbolOffsetFirstPoint = 0;
    int offsetRoom = 0;           ///< How many points that range has of its own; 0 while it is the contour itself.
    bool anchorMoved = false;     ///< By a move of the whole view, ahead of the symbol's recomputation.
    int _EditSymbolFirstPort = 0; ///< The port registered last.
    int _EditSymbolLink = 0;      ///< The link by which this symbol follows another.
    std::vector<int> links{};     ///< Every link that names or has named one of its ports, in rising order.

    Transformation Placement() const { return FramePlacement(_EditSymbolAnchor, _EditSymbolXAxis, _EditSymbolYAxis); }
};

/// The owner of the slave port follows the reference port.
struct LinkRow {
    int _EditLinkRefPort = 0;
    int _EditLinkSlavePort = 0;

    bool IsCleared() const { return _EditLinkRefPort == 0 || _EditLinkSlavePort == 0; }
};

/// Stack positions and limits are measured from the connection point, along the left normal of its direction.
struct PortRow {
    int _EditPortSymbol = 0;
    Point _EditPortAnchor{}; ///< With the two axes, the port's frame within that of its symbol.
    Vector _EditPortXAxis{};
    Vector _EditPortYAxis{};
    int _EditPortNbPoint = 0;
    int _EditPortFirstPoint = 0; ///< Of the contour in the port's own frame.
    Point _EditPortPoint{};      ///< The connection point, in the port's own frame like its direction.
    Vector _EditPortDirection{};
    double _EditPortStackDistance = 0;
    int _EditPortMinLimitElement = 0;
    int _EditPortMaxLimitElement = 0;
    double _EditPortMinStack = 0;
    double _EditPortMaxStack = 0;
    double _EditPortMinLimit = -kUnbounded;
    double _EditPortMaxLimit = kUnbounded;
    double _EditPortStackWidth = 0;
    int _EditPortStackSymbol = 0;
    int _EditPortNextPort = 0;   ///< The port registered before this one on the same symbol.
    int _EditPortFirstRoute = 0; ///< The first node of its route list.

    Transformation Placement() const { return FramePlacement(_EditPortAnchor, _EditPortXAxis, _EditPortYAxis); }
    bool HasDirection() const { return _EditPortDirection.SquareNorm() >= _EditNumericTolerance; }
    bool IsStacking() const { return _EditPortStackDistance > _EditLengthTolerance; }
};

/// One node of a port's route list.
struct RouteNode {
    int _EditPortListRoute = 0;
    int _EditPortListPrev = 0;
    int _EditPortListNext = 0;
};

/// The values are the bits of `_EditRouteTextExtremity`.
enum class RouteEnd { Start = 1, End = 2 };
inline constexpr std::array kRouteEnds{RouteEnd::Start, RouteEnd::End};

constexpr RouteEnd Opposite(RouteEnd end)
{
    return end == RouteEnd::Start ? RouteEnd::End : RouteEnd::Start;
}

/// Chooses between two siblings.
template <class Value>
constexpr Value& AtEnd(RouteEnd end, Value& atStart, Value& atEnd)
{
    return end == RouteEnd::Start ? atStart : atEnd;
}

/// The index of the point that lies `steps` inwards from an end of a route of `count` points.
constexpr int IndexFromEnd(RouteEnd end, int count, int steps = 0)
{
    return end == RouteEnd::Start ? 1 + steps : count - steps;
}

/// The outermost segment at one end of a polyline, pointing inwards.
inline Vector EndSegment(const PointRange& points, RouteEnd end)
{
    return points[IndexFromEnd(end, points.Size(), 1)] - points[IndexFromEnd(end, points.Size())];
}

/// How the chamfers left a route, so that the next edit can take off exactly what they changed.
struct ChamferRecord {
    Points cut;                    ///< The route's points as the chamfers left them.
    Points plain{};                ///< Its points before; empty when no corner was cut.
    std::vector<int> addedAfter{}; ///< The corners after which a point was added, in rising order.
};

struct RouteRow {
    int _EditRouteStartPort = 0;
    int _EditRouteEndPort = 0;
    bool _EditRouteShield = false; ///< It was registered at a port of a shield symbol.
    double _EditRouteStartClearance = 0;
    double _EditRouteEndClearance = 0;
    int _EditRouteTextExtremity = 0;
    double _EditRouteStartStack = 0;
    double _EditRouteEndStack = 0;
    double _EditRouteWStart = 0; ///< How much of the first segment lies inside the symbol at the start.
    double _EditRouteWEnd = 0;
    double _EditRouteWidth = 0;
    int _EditRouteFamily = 0; ///< Positive for a member, negative for the central route.
    int _EditRouteOrientation = 0;
    double _EditRouteDelta = 0; ///< A member's offset to the left of the central route.
    int _EditRouteNbPoint = 0;
    int _EditRouteFirstPoint = 0;
    int _EditRouteFirstCst = 0;
    int _EditRouteFirstGap = 0;
    int _EditRouteFirstPiece = 0;
    int _EditRouteNbPiece = 0;
    int _EditRouteFirstVisuPoint = 0;
    bool _EditRouteReversed = false;         ///< Its points are handed out last first.
    std::optional<ChamferRecord> chamfers{}; ///< As the chamfers of the last edit left the route.

    int& Port(RouteEnd end) { return AtEnd(end, _EditRouteStartPort, _EditRouteEndPort); }
    int Port(RouteEnd end) const { return AtEnd(end, _EditRouteStartPort, _EditRouteEndPort); }
    double& Clearance(RouteEnd end) { return AtEnd(end, _EditRouteStartClearance, _EditRouteEndClearance); }
    double Clearance(RouteEnd end) const { return AtEnd(end, _EditRouteStartClearance, _EditRouteEndClearance); }
    double& Stack(RouteEnd end) { return AtEnd(end, _EditRouteStartStack, _EditRouteEndStack); }
    double Stack(RouteEnd end) const { return AtEnd(end, _EditRouteStartStack, _EditRouteEndStack); }
    double& InnerLength(RouteEnd end) { return AtEnd(end, _EditRouteWStart, _EditRouteWEnd); }
    double InnerLength(RouteEnd end) const { return AtEnd(end, _EditRouteWStart, _EditRouteWEnd); }
    bool HasText(RouteEnd end) const { return (_EditRouteTextExtremity & static_cast<int>(end)) != 0; }

    /// The length that the router gives the outermost segment when it turns as early as it may.
    double StubLength(RouteEnd end) const { return Clearance(end) + InnerLength(end); }
};

enum class ConstraintType { Deleted = -1, OnPoint = 0, OnLine = 1 };

/// The constraints of a route form a chain in the order of its segments.
struct ConstraintRow {
    int _EditCstRoute = 0;
    int _EditCstSource = 0; ///< For a working copy, the constraint that it copies.
    int _EditCstNext = 0;
    ConstraintType _EditCstType = ConstraintType::OnLine;
    int _EditCstFamily = 0;  ///< The central route that handed it down.
    int _EditCstSegment = 0; ///< The segment that it holds; 0 when not located, -1 in a retired copy.
    int _EditCstVertex = 0;  ///< The same for the vertex of a point constraint.
    Point _EditCstPoint{};
    Vector _EditCstDirection{};

    bool IsLine() const { return _EditCstType == ConstraintType::OnLine; }
    bool IsPoint() const { return _EditCstType == ConstraintType::OnPoint; }
    bool IsDeleted() const { return _EditCstType == ConstraintType::Deleted; }
};

/// Positions run from 0 at the start of the segment to 1 at its end.
struct GapRow {
    int _EditGapNext = 0;
    int _EditGapSegment = 0;
    double _EditGapStart = 0;
    double _EditGapPosition = 0;
    double _EditGapEnd = 0;
};

} // namespace edition
