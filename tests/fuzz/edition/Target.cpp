// Feeds the edition manager a sequence of calls decoded from the fuzzer's bytes: settings, registrations, selections,
// edits and queries, with any values and with Ids that may be 0, negative, past the end, deleted or of another type.
// It checks what the manager promises: every call ends with S_OK or E_FAIL, a call refused for an unknown Id or a
// number that is not finite changes nothing, an edit lists each changed element once, in rising order, with a
// diagnostic, and a route reported computed has finite points that end on its ports.

#include "Decoder.h"
#include "ZemOrvAutomaticEditionManager.h"

#include <climits>
#include <map>

namespace {

using Manager = ZemOrvAutomaticEditionManager;
using Ids = ZemRawCollint;

// Upper bound on the calls of one input. Play stops earlier when the bytes run out.
constexpr int kMostCalls = 48;
// Compared with _count, the highest Id seen, so deleted elements still use up the limit. The bound
// matters for speed: Observe walks all Ids up to _count, and a watched call that is refused runs
// it twice.
constexpr int kMostElements = 60;

// These values are compared directly with the type number that EditGetElement hands out, so they
// must stay equal to the manager's own numbers. 0 is left free: TypeOf starts from it to mean no
// type.
enum Type { Route = 1, Symbol = 2, Port = 3 };

/// A route end may miss its port by this much.
constexpr double kOnPort = 0.1;

bool IsFinite(double value)
{
    return std::isfinite(value);
}
// An empty list counts as finite, because all_of holds when there is nothing to test.
// CheckComputedRoute therefore tests the number of points separately, and a route registered
// without points is not held to be bad.
bool IsFinite(const Points& points)
{
    return std::ranges::all_of(points, [](const Point& point) { return IsFinite(point.AsVector()); });
}

// Stops at the first value that is not finite; the overload of IsFinite is chosen separately for
// each argument, so numbers, points, vectors and lists can be mixed in one call.
template <class... Values>
bool AreFinite(const Values&... values)
{
    return (IsFinite(values) && ...);
}

// Hexadecimal notation writes a finite double exactly, so two snapshots differ even when only the
// last bit of a value or the sign of a zero has changed. A value that is not a number becomes text
// too, and so can match itself, which it would not do with ==.
void Append(std::string& text, double value)
{
    char number[40];
    std::snprintf(number, sizeof number, " %a", value);
    text += number;
}

void Append(std::string& text, const Point& point)
{
    Append(text, point.x);
    Append(text, point.y);
}

void Append(std::string& text, const Vector& vector)
{
    Append(text, vector.x);
    Append(text, vector.y);
}

// The brackets mark where a list starts and ends, so a value that moves from the end of one list
// to the start of the next still changes the text.
template <class List>
void AppendList(std::string& text, const List& list)
{
    text += " [";
    for (const auto& item : list) Append(text, item);
    text += " ]";
}

/// What the fuzzer registered of a port: where its connection point is, in its own frame.
struct PortData {
    // Multiplied by the axes that EditGetAxis reports and added to the anchor in
    // CheckComputedRoute, so it stays valid when the port is moved or turned.
    Point point;
    // Set when the stack length given to AddPort is above 0.1. Route ends on such a port are not
    // compared with the connection point.
    bool stacks = false;
};

// Ports as given to EditAddRoute. 0 stands for an end without a port; it has no entry in _ports,
// so that end is passed over when the route is checked.
struct RouteData {
    int startPort = 0;
    int endPort = 0;
};

class Session {
public:
    // One input in three starts with all view parameters at zero; the others start with whatever
    // the manager sets up by itself, until a Settings call changes it.
    explicit Session(Decoder& dice) : _dice{dice}
    {
        if (_dice.OneIn(3)) Call("explicit", _manager.EditSetViewParameters(0, 0, 0, 0));
    }

    void Play()
    {
        // Tests for bytes before each call, not within it. A call that runs out half-way still
        // completes, since the provider then returns the low end of each range: Between(-40, 40)
        // gives -40 and OneIn gives true.
        for (int count = 0; count < kMostCalls && _dice.HasMore(); ++count) PlayCall();
        // Runs even for an empty input, so the state left by the last call is checked as well.
        CheckSchema();
    }

private:
    // Choosing Ids

    int TypeOf(int id) const
    {
        // The result of the query is ignored on purpose of this default: if the call leaves the
        // type unwritten, 0 is returned, which equals none of the Type values.
        int type = 0;
        int origin = 0;
        Points points;
        _manager.EditGetElement(id, 2, type, origin, points);
        return type;
    }

    // Asks the manager for the present type instead of keeping a record, so deletions and
    // replacements are taken into account. Routes registered with Id -1 are also accepted through
    // _internal, whatever type the query reports for them.
    bool Names(int id, Type type) const { return TypeOf(id) == type || (type == Route && _internal.contains(id)); }

    /// Mostly an element of the type, and now and then anything at all.
    int Pick(Type type)
    {
        static constexpr int kOdd[] = {0, -1, -2, INT_MIN, INT_MAX};
        // Of 16 kinds, one gives an odd constant, one an Id past the end, one any Id up to _count,
        // and the other 13 look for the type. With _count at 5, kind 1 gives 6, 7 or 8.
        const int kind = _dice.Between(0, 15);
        if (kind == 0) return _dice.OneOf(kOdd);
        if (kind == 1) return _count + _dice.Between(1, 3);
        // The provider aborts when the low bound exceeds the high one, so with no elements yet the
        // range must be 1 to 1 and not 1 to 0. The result is then an Id that nothing has been seen
        // under.
        if (kind == 2 || _count == 0) return _dice.Between(1, std::max(1, _count));
        std::vector<int> found;
        for (int id = 1; id <= _count; ++id)
            if (TypeOf(id) == type) found.push_back(id);
        // Without an element of the type, the draw below would have the range 0 to -1. Falling
        // back to any Id also feeds the call an element of another type.
        if (found.empty()) return _dice.Between(1, std::max(1, _count));
        return found[_dice.Between(0, static_cast<int>(found.size()) - 1)];
    }

    // Only ever raises the count, so deleted Ids stay in the range that Pick draws from and
    // Observe reads. 0 and negative Ids have no effect.
    void Saw(int id) { _count = std::max(_count, id); }

    // Checking

    /// All that the queries tell of the sheet.
    std::string Observe()
    {
        std::string text;
        // Goes one past the highest Id seen, so an element that a refused call left behind under
        // the next Id shows up as a difference. Callers run Saw only after Checked has compared,
        // so both snapshots cover the same Ids.
        for (int id = 1; id <= _count + 1; ++id) {
            for (const int mode : {1, 2}) {
                int type = 0;
                // The outputs start from fixed, unlikely values for each query. If a refused query
                // leaves them alone, the text is the same in both snapshots, and a value written
                // on failure becomes visible.
                int origin = INT_MIN;
                Points points;
                const HRESULT result = _manager.EditGetElement(id, mode, type, origin, points);
                text += " e" + std::to_string(id) + ":" + std::to_string(result) + "," + std::to_string(type) + "," +
                        std::to_string(origin);
                AppendList(text, points);
            }
            // The anchor and axes are read in two modes, because a change could show in one frame
            // and not in the other. The result code goes in front, so a query that begins or
            // ceases to fail also counts as a change.
            for (const int mode : {0, 2}) {
                Point anchor{7, 7};
                Vector xAxis{7, 7};
                Vector yAxis{7, 7};
                text += " a" + std::to_string(_manager.EditGetAxis(id, mode, anchor, xAxis, yAxis));
                Append(text, anchor);
                Append(text, xAxis);
                Append(text, yAxis);
            }
            Ids constraints, types, segments, vertices;
            Points points;
            Vectors directions;
            text += " c" + std::to_string(_manager.EditGetRouteConstraints(id, constraints, types, segments, vertices,
                                                                           points, directions));
            // These lists hold whole numbers and are written as decimal text; only the lists of
            // doubles, points and vectors go through AppendList.
            for (const Ids* list : {&constraints, &types, &segments, &vertices})
                for (const int value : *list) text += " " + std::to_string(value);
            AppendList(text, points);
            AppendList(text, directions);
            Ids gapSegments;
            ZemRawColldouble positions;
            text += " g" + std::to_string(_manager.EditGetRouteIntersections(id, gapSegments, positions));
            for (const int value : gapSegments) text += " " + std::to_string(value);
            AppendList(text, positions);
            Points pieces;
            Ids counts;
            text += " v" + std::to_string(_manager.EditGetVisualizationRoute(id, pieces, counts));
            AppendList(text, pieces);
            for (const int value : counts) text += " " + std::to_string(value);
        }
        return text;
    }

    // The argument is evaluated before this body runs, so the manager has already answered when
    // the name is noted. Callers with arguments note them first and leave the line open; this ends
    // it with the outcome.
    void Call(const char* name, HRESULT result)
    {
        Note("%s -> %s\n", name, result == S_OK ? "S_OK" : result == E_FAIL ? "E_FAIL" : "other");
        FUZZ_EXPECT(IsOutcome(result), "%s answers %x", name, static_cast<unsigned>(result));
    }

    /// Runs a call that, refused while `isWatched`, changes nothing. A call is watched when it has an unknown Id or a
    /// number that is not finite, and always when it checks everything before it writes anything.
    template <class Run>
    HRESULT Checked(const char* name, bool isWatched, Run run)
    {
        // The snapshot has to be taken before run, since the lambda may write to the manager and
        // to the caller's variables. Calls that are not watched skip it, which saves a walk over
        // all Ids.
        const std::string before = isWatched ? Observe() : std::string{};
        const HRESULT result = run();
        Call(name, result);
        // Only a refusal is compared. A watched call that succeeds may change the sheet freely,
        // which is why valid calls can be watched too.
        if (isWatched && FAILED(result)) FUZZ_EXPECT(Observe() == before, "a refused %s changed the sheet", name);
        return result;
    }

    // Passed as isWatched by calls whose every refusal must leave the sheet as it was, whatever
    // the reason. The other calls pass a condition on their Ids and numbers, so a refusal for
    // another reason is not compared.
    static constexpr bool kChecksFirst = true;

    /// What an edit hands out: each changed element once, in rising order, with its diagnostic.
    void CheckImpacted(const char* name, HRESULT result, const Ids& impacted, const Ids& diagnostics)
    {
        // Comes first because the loop reads both lists with the same rank. The lists count from
        // 1.
        FUZZ_EXPECT(impacted.Size() == diagnostics.Size(), "%s lists %d elements and %d diagnostics", name,
                    impacted.Size(), diagnostics.Size());
        for (int rank = 1; rank <= impacted.Size(); ++rank) {
            const int id = impacted[rank];
            const int diagnostic = diagnostics[rank];
            // A strict comparison rules out duplicates along with wrong order: for 3, 5, 5 it
            // fails at rank 3, as 5 is not above 5. The test for rank 1 keeps the list from being
            // read at index 0.
            FUZZ_EXPECT(id >= 1 && (rank == 1 || id > impacted[rank - 1]), "%s lists element %d out of order", name,
                        id);
            FUZZ_EXPECT(diagnostic >= -1 && diagnostic <= 6, "%s gives element %d diagnostic %d", name, id, diagnostic);
            // An edit can create elements, so the Ids it lists extend the range for later picks
            // and snapshots.
            Saw(id);
            // The lists are checked for a failed edit as well, but the geometry only after
            // success, and only for routes with diagnostic 0, the one taken to mean computed.
            if (SUCCEEDED(result) && diagnostic == 0 && TypeOf(id) == Route) CheckComputedRoute(name, id);
        }
    }

    // Reads the route back from the manager and checks it in steps: enough points, finite points,
    // then ends against ports. The order matters, as First and Last need a list with points in it.
    void CheckComputedRoute(const char* name, int route)
    {
        int type = 0;
        int origin = 0;
        Points points;
        _manager.EditGetElement(route, 2, type, origin, points);
        FUZZ_EXPECT(points.Size() >= 2, "%s reports route %d computed, with %d points", name, route, points.Size());
        FUZZ_EXPECT(IsFinite(points), "%s gives route %d points %s", name, route, Text(points).c_str());
        const auto known = _routes.find(route);
        // The ports can be compared only for a route this session registered, and only while no
        // edit has handed routes to other ports. The checks above hold in either case.
        if (!_arePortsKnown || known == _routes.end()) return;
        for (const auto& [port, end] :
             {std::pair{known->second.startPort, points.First()}, std::pair{known->second.endPort, points.Last()}}) {
            const auto data = _ports.find(port);
            // Passes over a free end, a port that was not registered here and a port with a stack
            // length.
            if (data == _ports.end() || data->second.stacks) continue;
            Point anchor;
            Vector xAxis, yAxis;
            if (FAILED(_manager.EditGetAxis(port, 2, anchor, xAxis, yAxis))) continue;
            // Takes the port's present frame, so the expected place follows moves. With anchor
            // (10, 5), x axis (0, 1) and connection point (2, 0), the place is (10, 7).
            const Point place = anchor + data->second.point.x * xAxis + data->second.point.y * yAxis;
            // Coincide adds a share of the coordinates' size to the tolerance: near 10 the limit
            // is about 0.1, near 1e9 it is about 1.1.
            FUZZ_EXPECT(Coincide(end, place, kOnPort), "%s leaves route %d %s away from port %d at (%g, %g)", name,
                        route, Text(points).c_str(), port, place.x, place.y);
        }
    }

    // Calls

    void PlayCall()
    {
        // The number of labels sets how often a call is made: ports and routes have 3 of 30 each,
        // selections 4 with the default. Changing the range or the order changes what inputs
        // already saved decode to.
        switch (_dice.Between(0, 29)) {
        case 0: return Settings();
        case 1:
        case 2: return AddSymbol();
        case 3:
        case 4:
        case 5: return AddPort();
        case 6:
        case 7:
        case 8: return AddRoute();
        case 9: return AddText();
        case 10: return AddConstraint();
        case 11: return Link();
        case 12:
        case 13:
        case 14: return Select();
        case 15:
        case 16:
        case 17: return Move();
        case 18: return CheckSchema();
        case 19: return Complete();
        case 20: return Delete();
        case 21: return Extract();
        case 22:
        case 23: return Slide();
        case 24: return InsertOrInvert();
        case 25: return Split();
        case 26: return Query();
        case 27: Call("crossings", _manager.EditComputeRouteIntersections()); return;
        case 28: {
            // Copies the manager and assigns the copy back, so later calls work on state that has
            // been through both operations. Anything lost on the way can then surface in a later
            // check.
            const Manager copy{_manager};
            _manager = copy;
            return Note("copy\n");
        }
        default: return Select();
        }
    }

    void Settings()
    {
        switch (_dice.Between(0, 2)) {
        case 0: Call("collision mode", _manager.EditSetCollisionMode(_dice.Between(-1, 3))); return;
        case 1: {
            static constexpr int kAngles[] = {0, 45, 30};
            const int angle = _dice.OneOf(kAngles);
            const double grid = _dice.OneIn(2) ? 0 : _dice.Length();
            const double chamfer = _dice.OneIn(2) ? 0 : _dice.Length();
            const int implicit = _dice.Between(0, 2);
            Note("view parameters %d %g %g %d: ", angle, grid, chamfer, implicit);
            // The arguments are noted before the call, so with printing turned on they are visible
            // even if the call does not return.
            Checked("view parameters", kChecksFirst,
                    [&] { return _manager.EditSetViewParameters(angle, grid, chamfer, implicit); });
            return;
        }
        default: {
            const double gap = _dice.Length();
            const int rule = _dice.Between(0, 3);
            Note("visualisation %g %d: ", gap, rule);
            Checked("visualisation", kChecksFirst, [&] {
                return _manager.EditSetVisualizationParameters(gap, rule, _dice.Between(0, 1), _dice.Number());
            });
        }
        }
    }

    /// 0 to add an element, or one to replace.
    int IdToRegister(Type type) { return _dice.OneIn(5) ? Pick(type) : 0; }

    void AddSymbol()
    {
        // Returns before drawing anything, so the remaining bytes go to the next call.
        if (_count >= kMostElements) return;
        const int shield = _dice.Between(0, 1);
        const Points contour = _dice.OneIn(8) ? _dice.Polyline(5) : _dice.Outline();
        const double clearance = _dice.Length();
        const Point anchor = _dice.AnyPoint();
        const Vector xAxis = _dice.OneIn(5) ? _dice.Direction() : Vector{1, 0};
        const Vector yAxis = _dice.OneIn(5) ? _dice.Direction() : Vector{0, 1};
        int id = IdToRegister(Symbol);
        // Must be worked out before the call: the manager writes the new Id into id, and Names
        // would then find the element just added.
        const bool isBad = (id != 0 && !Names(id, Symbol)) || !AreFinite(contour, clearance, anchor, xAxis, yAxis);
        Note("symbol %d %s %g (%g, %g) (%g, %g) (%g, %g) id %d: ", shield, Text(contour).c_str(), clearance, anchor.x,
             anchor.y, xAxis.x, xAxis.y, yAxis.x, yAxis.y, id);
        if (SUCCEEDED(Checked("add symbol", isBad, [&] {
                return _manager.EditAddSymbol(shield, contour, clearance, anchor, xAxis, yAxis, id);
            })))
            Saw(id);
    }

    void AddPort()
    {
        if (_count >= kMostElements) return;
        const int symbol = Pick(Symbol);
        const Points contour = _dice.OneIn(3) ? _dice.Outline() : Points{};
        const Point anchor = _dice.AnyPoint();
        const Vector xAxis = _dice.OneIn(6) ? _dice.Direction() : Vector{1, 0};
        const Vector yAxis = _dice.OneIn(6) ? _dice.Direction() : Vector{0, 1};
        const Point point = _dice.OneIn(3) ? _dice.AnyPoint() : Point{};
        const Vector direction = _dice.OneIn(8) ? Vector{} : _dice.Direction();
        const double stack = _dice.OneIn(4) ? _dice.Length() : 0;
        int id = IdToRegister(Port);
        const bool isBad = !Names(symbol, Symbol) || (id != 0 && !Names(id, Port)) ||
                           !AreFinite(contour, anchor, xAxis, yAxis, point, direction, stack);
        Note("port on %d %s (%g, %g) (%g, %g) (%g, %g) point (%g, %g) direction (%g, %g) stack %g id %d: ", symbol,
             Text(contour).c_str(), anchor.x, anchor.y, xAxis.x, xAxis.y, yAxis.x, yAxis.y, point.x, point.y,
             direction.x, direction.y, stack, id);
        if (SUCCEEDED(Checked("add port", isBad, [&] {
                return _manager.EditAddPort(symbol, contour, anchor, xAxis, yAxis, point, direction, stack, id);
            }))) {
            Saw(id);
            // Keyed by the Id the manager wrote back. Replacing a port overwrites its entry, so
            // routes are then checked against the new connection point.
            _ports[id] = {point, stack > 0.1};
        }
    }

    void AddRoute()
    {
        if (_count >= kMostElements) return;
        const Points points = _dice.OneIn(2) ? Points{} : _dice.Polyline(6);
        const double width = _dice.OneIn(3) ? _dice.Length() : 1;
        const double startClearance = _dice.Length();
        const double endClearance = _dice.Length();
        const int startPort = _dice.OneIn(6) ? 0 : Pick(Port);
        const int endPort = _dice.OneIn(6) ? 0 : Pick(Port);
        const double startStack = _dice.OneIn(4) ? _dice.Number() : 0;
        const double endStack = _dice.OneIn(4) ? _dice.Number() : 0;
        int id = _dice.OneIn(8) ? -1 : IdToRegister(Route);
        // Kept before the call, because id is overwritten with the Id given out. The -1 can also
        // come from Pick through IdToRegister.
        const bool isInternal = id == -1;
        // 0 is a valid port here and means a free end. For the route itself 0 and -1 are both
        // requests for a new one, so only lower values, or a positive Id that names no route,
        // count as unknown.
        const bool isBad = (startPort != 0 && !Names(startPort, Port)) || (endPort != 0 && !Names(endPort, Port)) ||
                           (id > 0 && !Names(id, Route)) || id < -1 ||
                           !AreFinite(points, width, startClearance, endClearance, startStack, endStack);
        Note("route %s width %g clearances %g %g ports %d %d stacks %g %g id %d: ", Text(points).c_str(), width,
             startClearance, endClearance, startPort, endPort, startStack, endStack, id);
        if (SUCCEEDED(Checked("add route", isBad, [&] {
                return _manager.EditAddRoute(points, width, startClearance, endClearance, startPort, endPort,
                                             startStack, endStack, id);
            }))) {
            Saw(id);
            // A replaced route gets its new ports here, so later checks do not use the old ones.
            _routes[id] = {startPort, endPort};
            if (isInternal) _internal[id] = true;
        }
    }

    void AddText()
    {
        const int route = Pick(Route);
        const int extremity = _dice.Between(-1, 4);
        const double extent = _dice.Length();
        Note("text %d %d %g: ", route, extremity, extent);
        Checked("add text", kChecksFirst, [&] { return _manager.EditAddRouteExtremityText(route, extremity, extent); });
    }

    void AddConstraint()
    {
        const int route = Pick(Route);
        const int position = _dice.Between(-1, 5);
        const Point point = _dice.AnyPoint();
        const Vector direction = _dice.Direction();
        int constraint = 0;
        const bool isLine = _dice.Flag();
        Note("%s constraint on %d at %d (%g, %g) (%g, %g): ", isLine ? "line" : "point", route, position, point.x,
             point.y, direction.x, direction.y);
        Checked("add constraint", kChecksFirst, [&] {
            return isLine ? _manager.EditAddLineConstraint(route, position, point, direction, constraint)
                          : _manager.EditAddPointConstraint(route, position, point, constraint);
        });
        // Starts from 0 for each call, so a refusal that writes nothing leaves the highest
        // constraint Id as it is.
        _constraintCount = std::max(_constraintCount, constraint);
    }

    void Link()
    {
        const int reference = Pick(Port);
        const int slave = _dice.OneIn(6) ? reference : Pick(Port);
        int snap = 0;
        Ids impacted, diagnostics;
        Note("link %d %d: ", reference, slave);
        const HRESULT result = Checked("link", !Names(reference, Port) || !Names(slave, Port), [&] {
            return _manager.EditSetLinkedSymbol(reference, slave, snap, impacted, diagnostics);
        });
        CheckImpacted("link", result, impacted, diagnostics);
        // Cleared after CheckImpacted, so the routes this link reports are still held to their
        // registered ports. A failed link leaves the check in force for later edits.
        if (SUCCEEDED(result)) _arePortsKnown = false;
    }

    void Select()
    {
        switch (_dice.Between(0, 5)) {
        case 0: Call("create selection", _manager.EditCreateSelection()); return;
        case 1: Call("delete selection", _manager.EditDeleteSelection()); return;
        case 2: {
            // The two indices may be equal or out of range. Braces evaluate them from left to
            // right, so the same bytes give the same order with any compiler.
            const Ids indices{_dice.Between(-1, 6), _dice.Between(-1, 6)};
            const int route = Pick(Route);
            const bool isPoints = _dice.Flag();
            Note("select %s %d of %d: ", isPoints ? "points" : "segments", indices[1], route);
            Checked("select part", kChecksFirst, [&] {
                return isPoints ? _manager.EditAddSelectedPoints(route, indices)
                                : _manager.EditAddSelectedSegments(route, indices);
            });
            return;
        }
        case 3: {
            const Points polygon = _dice.Outline();
            Note("select box %s: ", Text(polygon).c_str());
            Checked("select box", kChecksFirst, [&] { return _manager.EditAddSelectionBox(polygon); });
            return;
        }
        default: {
            static constexpr Type kTypes[] = {Symbol, Symbol, Port, Route};
            const int id = Pick(_dice.OneOf(kTypes));
            Note("select %d: ", id);
            Checked("select", kChecksFirst, [&] { return _manager.EditAddSelectedElement(id); });
        }
        }
    }

    ZemMathTransformation2D AnyMotion()
    {
        // Sets raw coefficients without asking the manager, so Move also receives motions that
        // skew, flatten, or are not finite.
        if (_dice.OneIn(6)) {
            const double coefficients[6] = {_dice.Number(), _dice.Number(), _dice.Number(),
                                            _dice.Number(), _dice.Number(), _dice.Number()};
            ZemMathTransformation2D motion;
            motion.SetCoef(coefficients);
            return motion;
        }
        const Point origin = _dice.AnyPoint();
        const Vector xAxis = _dice.OneIn(5) ? _dice.Direction() : Vector{1, 0};
        const Vector yAxis = _dice.OneIn(5) ? _dice.Direction() : Vector{0, 1};
        const int mode = _dice.OneIn(3) ? _dice.Between(-1, 5) : 0;
        // Half the values are multiples of pi / 4 from 0 to 2 pi; a draw of 2 gives pi / 2. The
        // rest are any number.
        const double value = _dice.OneIn(2) ? _dice.Between(0, 8) * 0.7853981633974483 : _dice.Number();
        const Vector shift{_dice.Number(), _dice.Number()};
        ZemMathTransformation2D motion;
        Note("transformation (%g, %g) mode %d value %g shift (%g, %g): ", origin.x, origin.y, mode, value, shift.x,
             shift.y);
        Checked("transformation", kChecksFirst,
                [&] { return _manager.EditComputeTransformation(origin, xAxis, yAxis, mode, value, shift, motion); });
        // Returned even when the call was refused, so Move is then tried with whatever the motion
        // holds.
        return motion;
    }

    void Move()
    {
        const ZemMathTransformation2D motion = AnyMotion();
        double coefficients[6];
        // Reads the coefficients back, so that the note and the test for finite values concern
        // what is really applied, whichever way AnyMotion built it.
        motion.GetCoef(coefficients);
        Ids impacted, diagnostics;
        Note("move [%g %g %g %g %g %g]: ", coefficients[0], coefficients[1], coefficients[2], coefficients[3],
             coefficients[4], coefficients[5]);
        const bool isBad = !std::ranges::all_of(coefficients, [](double value) { return std::isfinite(value); });
        const HRESULT result =
            Checked("move", isBad, [&] { return _manager.EditApplyMove(motion, impacted, diagnostics); });
        // A move does not clear _arePortsKnown: computed routes must still end on their ports at
        // the places the ports have now.
        CheckImpacted("move", result, impacted, diagnostics);
    }

    void CheckSchema()
    {
        Ids impacted, diagnostics;
        // Takes no Id or number, so there is nothing to watch for; only the outcome and the lists
        // are checked.
        const HRESULT result = _manager.EditCheckSchema(impacted, diagnostics);
        Call("check schema", result);
        CheckImpacted("check schema", result, impacted, diagnostics);
    }

    void Complete()
    {
        const int route = Pick(Route);
        const int port = _dice.OneIn(2) ? 0 : Pick(Port);
        const Point point = _dice.AnyPoint();
        // Reaches from below the first constraint to one past the highest seen. The constraint is
        // not part of isBad, so a refusal on its account alone is not compared.
        int constraint = _dice.OneIn(2) ? 0 : _dice.Between(-1, _constraintCount + 1);
        int error = 0;
        Note("complete %d to %d (%g, %g) constraint %d: ", route, port, point.x, point.y, constraint);
        const bool isBad = !Names(route, Route) || (port != 0 && !Names(port, Port)) || !AreFinite(point);
        // Completing can give the route another port than the one in _routes, so the comparison
        // with ports ends here for the rest of the session, even if the call fails.
        _arePortsKnown = false;
        Checked("complete", isBad, [&] { return _manager.EditCompleteRoute(route, port, point, constraint, error); });
    }

    void Delete()
    {
        if (_dice.Flag()) {
            const int constraint = _dice.Between(-1, _constraintCount + 1);
            Ids impacted, diagnostics;
            Note("delete constraint %d: ", constraint);
            // Only Ids outside the range given out so far are watched. One that was deleted
            // earlier lies inside it and is not.
            const HRESULT result = Checked("delete constraint", constraint < 1 || constraint > _constraintCount, [&] {
                return _manager.EditDeleteConstraint(constraint, impacted, diagnostics);
            });
            CheckImpacted("delete constraint", result, impacted, diagnostics);
            return;
        }
        static constexpr Type kTypes[] = {Symbol, Port, Route};
        const int id = Pick(_dice.OneOf(kTypes));
        Note("delete %d: ", id);
        // Deleting a port or symbol can leave routes whose recorded ports no longer apply. The
        // entries in _ports and _routes stay, so this flag is what keeps them from being used.
        _arePortsKnown = false;
        Checked("delete", kChecksFirst, [&] { return _manager.EditDeleteElement(id); });
    }

    void Extract()
    {
        const int route = Pick(Route);
        Points points;
        Vectors directions;
        Note("extract %d: ", route);
        Checked("extract", !Names(route, Route),
                [&] { return _manager.EditExtractExplitConstraints(route, points, directions); });
    }

    void Slide()
    {
        const int route = Pick(Route);
        const Point target = _dice.AnyPoint();
        Ids impacted, diagnostics;
        int error = 0;
        HRESULT result = S_OK;
        switch (_dice.Between(0, 2)) {
        case 0: {
            const int index = _dice.Between(-1, 7);
            Note("slide point %d of %d to (%g, %g): ", index, route, target.x, target.y);
            result = Checked("slide point", !Names(route, Route) || !AreFinite(target), [&] {
                return _manager.EditApplySlidePoint(route, index, target, impacted, diagnostics, error);
            });
            break;
        }
        case 1: {
            int segment = _dice.Between(-1, 7);
            // Only segment 0 comes with a constraint; for other segments 0 is passed. Both are
            // variables and not constants because the call takes them together with its outputs.
            int constraint = segment == 0 ? _dice.Between(-1, _constraintCount + 1) : 0;
            Note("slide segment %d (constraint %d) of %d to (%g, %g): ", segment, constraint, route, target.x,
                 target.y);
            result = Checked("slide segment", !Names(route, Route) || !AreFinite(target), [&] {
                return _manager.EditApplySlideSegment(route, segment, target, constraint, impacted, diagnostics, error);
            });
            break;
        }
        default: {
            const int symbol = Pick(Symbol);
            const Vector direction = _dice.Direction();
            Note("slide symbol %d to (%g, %g) along (%g, %g): ", symbol, target.x, target.y, direction.x, direction.y);
            result = Checked("slide symbol", !Names(symbol, Symbol) || !AreFinite(target, direction), [&] {
                return _manager.EditApplySlideSymbol(symbol, target, direction, impacted, diagnostics, error);
            });
        }
        }
        // Shared by the three kinds of slide. As with a move, the ports remain known, so computed
        // routes must still end on them.
        CheckImpacted("slide", result, impacted, diagnostics);
    }

    void InsertOrInvert()
    {
        const int symbol = Pick(Symbol);
        // The ports of a symbol mostly follow it.
        const bool isNear = symbol > 0 && symbol < _count && !_dice.OneIn(3);
        // For symbol 4 the ports tried are 5 and 6. As the symbol is below _count, the sums cannot
        // overflow, but the second may be one past the end; Names then marks the call as bad.
        const int first = isNear ? symbol + 1 : Pick(Port);
        const int second = isNear ? symbol + 2 : Pick(Port);
        Ids impacted, diagnostics;
        int error = 0;
        HRESULT result = S_OK;
        // Both edits hand routes over to other ports, also when they fail half-way.
        _arePortsKnown = false;
        if (_dice.Flag()) {
            const int route = Pick(Route);
            const Point point = _dice.AnyPoint();
            Note("insert %d by %d %d on %d at (%g, %g): ", symbol, first, second, route, point.x, point.y);
            const bool isBad = !Names(symbol, Symbol) || !Names(first, Port) || !Names(second, Port) ||
                               !Names(route, Route) || !AreFinite(point);
            result = Checked("insert", isBad, [&] {
                return _manager.EditApplyInsertSymbol(symbol, route, point, first, second, impacted, diagnostics,
                                                      error);
            });
        } else {
            Note("invert %d by %d %d: ", symbol, first, second);
            const bool isBad = !Names(symbol, Symbol) || !Names(first, Port) || !Names(second, Port);
            result = Checked("invert", isBad, [&] {
                return _manager.EditApplyInvertSymbol(symbol, first, second, impacted, diagnostics, error);
            });
        }
        CheckImpacted("insert or invert", result, impacted, diagnostics);
    }

    void Split()
    {
        const int route = Pick(Route);
        const int keepStart = _dice.Between(0, 1);
        const int withJunction = _dice.Between(0, 1);
        const Point point = _dice.AnyPoint();
        int other = 0;
        Ids impacted, diagnostics;
        Note("split %d at (%g, %g) keep start %d junction %d: ", route, point.x, point.y, keepStart, withJunction);
        // Either piece may keep the Id of the route, and a junction brings ports of its own.
        _arePortsKnown = false;
        const HRESULT result = Checked("split", !Names(route, Route) || !AreFinite(point), [&] {
            return _manager.EditSplitRoute(route, keepStart, withJunction, point, other, impacted, diagnostics);
        });
        CheckImpacted("split", result, impacted, diagnostics);
        // The second piece may have a new Id. Split has no limit of its own, so this can take
        // _count above kMostElements, after which the calls that add elements return at once.
        if (SUCCEEDED(result)) Saw(other);
    }

    /// A query changes nothing.
    void Query()
    {
        // Observe is itself the set of queries under test: the first run makes them all, and the
        // second would show any trace they left.
        const std::string before = Observe();
        Note("queries\n");
        FUZZ_EXPECT(Observe() == before, "a query changed the sheet");
    }

    // Only a reference, so the decoder must outlive the session; PlayInput creates it first.
    Decoder& _dice;
    // Belongs to the session, so each input starts from a new manager and can be replayed alone.
    Manager _manager;
    // The highest element Id seen, not the number of elements alive.
    int _count = 0;
    int _constraintCount = 0;
    std::map<int, PortData> _ports;
    std::map<int, RouteData> _routes;
    // Used as a set: only the presence of an Id matters, and entries are not removed.
    std::map<int, bool> _internal;

    /// Until an edit reconnects routes, they end where they were registered.
    bool _arePortsKnown = true;
};

} // namespace

// The entry point libFuzzer looks up by its unmangled name, hence extern "C" and its place outside
// the unnamed namespace. It is called many times in one process, so nothing may carry over from
// one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return PlayInput<Session>(data, size);
}
