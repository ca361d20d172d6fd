#pragma once

#include "ZemOrvAutomaticEditionManager.h"
#include "support/Geometry.h"
#include "support/Output.h"

using Ids = ZemRawCollint;
using Transformation = ZemMathTransformation2D;

inline constexpr Vector kX{1, 0};
inline constexpr Vector kY{0, 1};

std::ostream& operator<<(std::ostream& out, const Ids& ids);

/// What an edit answered.
struct Outcome {
    HRESULT result = S_OK;
    Ids impacted{};
    Ids diagnostics{};

    /// Fails the test when the element is not listed.
    int DiagnosticOf(int id) const;
};

struct Constraint {
    int id;
    int type;
    int segment;
    int vertex;
    Point point;
    Vector direction;
};

/// A square around (0, 0), counter-clockwise.
Points Square(double half);

Transformation Shift(double x, double y);

/// An edition manager with shorthands for building, editing and reading a sheet. They fail the test when refused.
class Editor : public ZemOrvAutomaticEditionManager {
public:
    void UseExplicitMode() { EditSetViewParameters(0, 0, 0, 0); }

    /// An upright square.
    int AddSymbol(const Point& center, double half = 5, double clearance = 1);

    /// A port without contour, at a position in its symbol's frame.
    int AddPort(int symbol, const Point& position, const Vector& direction, double stackDistance = 0);
    int AddRoute(const Points& points, int startPort = 0, int endPort = 0, double width = 1, double clearance = 2);
    int AddLineConstraint(int route, const Point& point, const Vector& direction);
    int AddPointConstraint(int route, const Point& point);

    /// Adds the two symbols of the base sheet with their ports, and then its route.
    void AddBaseSymbols(double stackDistanceAtA = 0);
    void AddBaseSheet();

    Outcome MoveSelection(const Transformation& transformation);

    /// Moves some elements on a selection of their own.
    Outcome Move(const Ids& ids, const Transformation& transformation);
    Outcome MoveSegments(int route, const Ids& segments, const Transformation& transformation);
    Outcome Link(int referencePort, int slavePort);
    Outcome CheckSchema();

    int TypeOf(int id) const;
    Points PointsOf(int id) const;

    /// The frame of a symbol or a port on the sheet.
    Transformation PlacementOf(int id) const;
    Point AnchorOf(int id) const { return PlacementOf(id).GetOrigin(); }
    std::vector<Constraint> ConstraintsOf(int route);

    /// The dump of all the elements, which shows what no query does.
    std::string Dump() const;
};

// The base sheet: squares of side 10 at (0, 0) and (40, 0), and a straight route between their facing ports.
inline constexpr int kA = 1;
inline constexpr int kPortOfA = 2;
inline constexpr int kB = 3;
inline constexpr int kPortOfB = 4;
inline constexpr int kRoute = 5;

inline constexpr int kWholeView = 0;
