/*
 * Turns calls on the edition manager into values that a test can compare. The adders answer the id
 * of the new element and record a failure when the manager refuses, while the edits hand back an
 * Outcome whose result is left to the test, since some tests expect a refusal. Nothing is kept
 * here between calls: the sheet and the current selection live in the manager, so ids follow from
 * the order in which a test adds its elements.
 */
#include "Fixture.h"

namespace {

constexpr int kOnSheet = 2;
constexpr int kLast = 999;

} // namespace

std::ostream& operator<<(std::ostream& out, const Ids& ids)
{
    out << '[';
    for (const int id : ids) out << ' ' << id;
    return out << " ]";
}

int Outcome::DiagnosticOf(int id) const
{
    // The lists count from 1 and run in parallel, so the rank of an id in impacted finds its
    // diagnostic, and rank 0 means absent.
    const int rank = impacted.Locate(id);
    EXPECT_NE(rank, 0) << "element " << id << " is not impacted";
    // A listed element can have diagnostic 0 as well, so for an absent one it is the failure above
    // that tells the difference.
    return rank == 0 ? 0 : diagnostics[rank];
}

Points Square(double half)
{
    return {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
}

Transformation Shift(double x, double y)
{
    return Transformation{Vector{x, y}};
}

int Editor::AddSymbol(const Point& center, double half, double clearance)
{
    int id = 0;
    EXPECT_EQ(EditAddSymbol(0, Square(half), clearance, center, {1, 0}, {0, 1}, id), S_OK);
    return id;
}

int Editor::AddPort(int symbol, const Point& position, const Vector& direction, double stackDistance)
{
    int id = 0;
    EXPECT_EQ(EditAddPort(symbol, {}, position, {1, 0}, {0, 1}, {0, 0}, direction, stackDistance, id), S_OK);
    return id;
}

int Editor::AddRoute(const Points& points, int startPort, int endPort, double width, double clearance)
{
    int id = 0;
    EXPECT_EQ(EditAddRoute(points, width, clearance, clearance, startPort, endPort, 0, 0, id), S_OK);
    return id;
}

int Editor::AddLineConstraint(int route, const Point& point, const Vector& direction)
{
    int id = 0;
    EXPECT_EQ(EditAddLineConstraint(route, kLast, point, direction, id), S_OK);
    return id;
}

int Editor::AddPointConstraint(int route, const Point& point)
{
    int id = 0;
    EXPECT_EQ(EditAddPointConstraint(route, kLast, point, id), S_OK);
    return id;
}

void Editor::AddBaseSymbols(double stackDistanceAtA)
{
    // On an empty sheet this order yields ids 1 to 4, which kA, kPortOfA, kB and kPortOfB rely on;
    // adding anything earlier shifts them.
    AddPort(AddSymbol({0, 0}), {5, 0}, {1, 0}, stackDistanceAtA);
    AddPort(AddSymbol({40, 0}), {-5, 0}, {-1, 0});
}

void Editor::AddBaseSheet()
{
    AddBaseSymbols();
    AddRoute({{5, 0}, {35, 0}}, kPortOfA, kPortOfB);
}

Outcome Editor::MoveSelection(const Transformation& transformation)
{
    Outcome outcome;
    outcome.result = EditApplyMove(transformation, outcome.impacted, outcome.diagnostics);
    return outcome;
}

Outcome Editor::Move(const Ids& ids, const Transformation& transformation)
{
    // The selection is made and deleted around the move, so that these ids do not stay selected
    // for the next edit.
    EditCreateSelection();
    for (const int id : ids) EXPECT_EQ(EditAddSelectedElement(id), S_OK);
    const Outcome outcome = MoveSelection(transformation);
    EditDeleteSelection();
    return outcome;
}

Outcome Editor::MoveSegments(int route, const Ids& segments, const Transformation& transformation)
{
    EditCreateSelection();
    EXPECT_EQ(EditAddSelectedSegments(route, segments), S_OK);
    const Outcome outcome = MoveSelection(transformation);
    EditDeleteSelection();
    return outcome;
}

Outcome Editor::Link(int referencePort, int slavePort)
{
    Outcome outcome;
    // The snap answer is dropped; a test that needs it calls EditSetLinkedSymbol itself.
    int snap = 0;
    outcome.result = EditSetLinkedSymbol(referencePort, slavePort, snap, outcome.impacted, outcome.diagnostics);
    return outcome;
}

Outcome Editor::CheckSchema()
{
    Outcome outcome;
    outcome.result = EditCheckSchema(outcome.impacted, outcome.diagnostics);
    return outcome;
}

int Editor::TypeOf(int id) const
{
    int type = 0;
    int origin = 0;
    Points points;
    // The result is not checked, so that a test can ask after a deleted element, whose type reads
    // -1.
    EditGetElement(id, kOnSheet, type, origin, points);
    return type;
}

Points Editor::PointsOf(int id) const
{
    int type = 0;
    int origin = 0;
    Points points;
    EditGetElement(id, kOnSheet, type, origin, points);
    return points;
}

Transformation Editor::PlacementOf(int id) const
{
    Point anchor;
    Vector xAxis;
    Vector yAxis;
    EXPECT_EQ(EditGetAxis(id, kOnSheet, anchor, xAxis, yAxis), S_OK);
    // Axes and anchor go into one transformation, so that a single comparison covers turn,
    // mirroring, scale and place.
    return {{xAxis, yAxis}, anchor.AsVector()};
}

std::vector<Constraint> Editor::ConstraintsOf(int route)
{
    Ids ids, types, segments, vertices;
    Points points;
    ZemListValZemMathVector2D directions;
    EXPECT_EQ(EditGetRouteConstraints(route, ids, types, segments, vertices, points, directions), S_OK);

    std::vector<Constraint> constraints;
    for (int rank = 1; rank <= ids.Size(); ++rank)
        constraints.push_back({ids[rank], types[rank], segments[rank], vertices[rank], points[rank], directions[rank]});
    return constraints;
}

std::string Editor::Dump() const
{
    int index = 0;
    return OutputOf([&] { EditCompareRoute(1, 0, {}, 1, index, nullptr, nullptr); });
}
