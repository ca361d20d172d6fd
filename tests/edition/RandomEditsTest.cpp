/*
 * Drives an editor with seeded random edits and checks what has to hold whatever they do.
 * RandomEditor carries its generator, so a copy taken before an edit draws the same numbers and
 * must reach the same outcome and points. Edit makes a checked move or another operation and tests
 * the form of the report; a move is also compared with the shapes recorded before it. Abuse feeds
 * in extreme numbers and expects no more than a regular result code. The highest known Id, _count,
 * bounds the draws and Shapes, so it has to grow with the sheet.
 */
#include "Fixture.h"

#include <map>
#include <random>

namespace {

constexpr unsigned kSeeds = 12;
constexpr int kEditsPerSeed = 24;

constexpr int kRouteType = 1;
constexpr int kSymbolType = 2;
constexpr int kPortType = 3;

/// A route whose points move by less than this counts as unchanged.
constexpr double kUnchanged = 1e-3;

/// An editor with the dice that drive it, so that a copy goes on in exactly the same way.
class RandomEditor : public Editor {
public:
    explicit RandomEditor(unsigned seed) : _random{seed}, _hasChamfers{seed % 5 == 4}
    {
        // The seed picks the settings, so the seeds 0 to 11 cover different mixtures: the grid of
        // 2.5 comes with 2, 5, 8 and 11, implicit mode with 0, 4 and 8, chamfers with 4 and 9.
        EditSetViewParameters(seed % 7 == 6 ? 45 : 0, seed % 3 == 2 ? 2.5 : 0, _hasChamfers ? 1 : 0, seed % 4 == 0);
        EditSetVisualizationParameters(0.5, seed % 3, 1, 0);
        // Two rows of three symbols. With three ports each they take the Ids 1 to 24, a symbol
        // followed by its ports; Abuse relies on this layout.
        for (int index = 0; index < 6; ++index) AddSymbolWithPorts({index % 3 * 40.0, index / 3 * 40.0});
        for (int index = 0; index < 7; ++index) Connect();
        // Computes the routes that Connect added without points, so that the first edit starts
        // from a finished sheet.
        Move({}, {});
    }

    /// Makes one edit and checks what must hold after it.
    Outcome Edit()
    {
        const Outcome outcome = Below(2) == 0 ? CheckedMove() : OtherEdit();
        EXPECT_TRUE(outcome.result == S_OK || outcome.result == E_FAIL);
        EXPECT_EQ(outcome.impacted.Size(), outcome.diagnostics.Size());
        // Finds neighbours of which the first is not smaller than the second. Finding none means
        // that the Ids ascend strictly, so that none is reported twice.
        EXPECT_EQ(std::ranges::adjacent_find(outcome.impacted, std::greater_equal{}), outcome.impacted.end());
        // An edit may report an element that it has just added. Without this, Any would not pick
        // it on purpose and Shapes would leave it out.
        for (const int id : outcome.impacted) _count = std::max(_count, id);
        return outcome;
    }

    /// Replaces an element by a degenerate or enormous one, and edits on a selection that has gone stale.
    HRESULT Abuse()
    {
        Points points;
        for (int count = Below(5); count > 0; --count) points.Append(Point{} + OddVector());
        const Vector xAxis = OddVector();
        const Vector yAxis = OddVector();
        const double size = OddNumber();
        const int port = Any(kPortType);
        int id = Any(1 + Below(3));

        // Selects before the element is replaced, so that the move further down works on a
        // selection made for the former sheet.
        SelectAnything();
        // Goes by the type that the Id really has, since Any may return another one than it was
        // asked for, or an Id without an element.
        switch (TypeOf(id)) {
        case kRouteType: EditAddRoute(points, size, xAxis.x, xAxis.y, Below(2) * port, 0, yAxis.x, yAxis.y, id); break;
        case kSymbolType: EditAddSymbol(0, points, size, AnyPoint(), xAxis, yAxis, id); break;
        // Within the first 24 Ids, id - (id - 1) % 4 is the symbol that a port belongs to: for
        // port 7 it is 7 - 2 = 5.
        default: EditAddPort(id - (id - 1) % 4, points, AnyPoint(), xAxis, kY, {}, yAxis, size, id);
        }
        OtherEdit();
        const HRESULT result =
            MoveSelection(Below(4) == 0 ? Transformation{{xAxis, yAxis}, {size, 0}} : AnyMotion()).result;
        EditDeleteSelection();
        return result;
    }

    /// The points of each element, by its Id.
    std::vector<Points> Shapes() const
    {
        std::vector<Points> shapes;
        // Starts at 0 although no element has that Id, so that the index of a shape is the Id of
        // its element.
        for (int id = 0; id <= _count; ++id) shapes.push_back(PointsOf(id));
        return shapes;
    }

private:
    // The limit has to be positive. The remainder of the raw generator is used because the
    // standard fixes the sequence of mt19937 but not the results of its distributions, so a seed
    // means the same edits everywhere.
    int Below(int limit) { return static_cast<int>(_random() % limit); }
    Point AnyPoint() { return {Below(240) / 2.0 - 20, Below(160) / 2.0 - 20}; }

    double OddNumber()
    {
        constexpr double kOdd[] = {0, 0, 0, 1, 1, -1, 0.1, 1e-9, 7, -30, 1e9, 1e160, -1e308};
        // NaN comes up once in 60 draws on average. The zeros and ones are repeated in the table
        // so that the harmless numbers are frequent enough to let some edits get past the first
        // check.
        return Below(60) == 0 ? kNaN : kOdd[Below(std::size(kOdd))];
    }
    // Braces evaluate from left to right, which fixes the order of the two draws; the arguments of
    // a call would have no fixed order.
    Vector OddVector() { return {OddNumber(), OddNumber()}; }

    /// Mostly an element of the given type, and now and then any number at all.
    int Any(int type)
    {
        // Gives -1 to _count + 1, so Ids on both sides of the valid range occur. One time in
        // twelve that number stands; otherwise up to 50 draws look for the type, and the last one
        // is returned even if it does not match.
        int id = Below(_count + 3) - 1;
        for (int tries = Below(12) == 0 ? 0 : 50; tries > 0 && TypeOf(id) != type; --tries) id = 1 + Below(_count);
        return id;
    }

    /// Its first two ports, which follow its own Id, are opposite each other.
    int AddSymbolWithPorts(const Point& center, double half = 5)
    {
        const int symbol = AddSymbol(center, half);
        // Left and right come first, which makes symbol + 1 and symbol + 2 the opposite pair that
        // inverting and inserting a symbol ask for. AddPort returns the newest Id, so _count ends
        // at the third port.
        for (const Vector& side : {-kX, kX, kY})
            _count = AddPort(symbol, Point{} + half * side, side, Below(4) == 0 ? 2 : 0);
        return symbol;
    }

    HRESULT Connect()
    {
        int id = 0;
        // The ports are drawn in statements of their own to keep the order of the draws fixed.
        // Both may be the same port, or no port at all.
        const int start = Any(kPortType);
        const int end = Any(kPortType);
        const HRESULT result = EditAddRoute({}, 1 + Below(2), 2, 2, start, end, 0, 0, id);
        _count = std::max(_count, id);
        return result;
    }

    Transformation AnyMotion()
    {
        const Point origin = AnyPoint();
        const Vector shift{Below(41) - 20.0, Below(41) - 20.0};
        // Two times in three a plain translation, otherwise one of the modes 0 to 4. Scaling has
        // the fixed factor 1.25, and angles are multiples of an eighth of a turn.
        const int mode = Below(3) == 0 ? Below(5) : 0;
        const double value = mode == 4 ? 1.25 : Below(8) * ZemPIBY4;
        Transformation motion;
        EditComputeTransformation(origin, kX, kY, mode, value, shift, motion);
        return motion;
    }

    void SelectAnything()
    {
        const Point corner = AnyPoint();
        // Points and segments count from 1, so 0 and numbers past the end of a short route are
        // tried as well.
        const int index = Below(5);
        switch (Below(10)) {
        case 0: EditAddSelectedElement(Any(kPortType)); break;
        case 1: EditAddSelectedSegments(Any(kRouteType), {index}); break;
        case 2: EditAddSelectedPoints(Any(kRouteType), {index, index + 1}); break;
        case 3: EditAddSelectionBox({corner, corner + 30 * kX, corner + Vector{30, 30}, corner + 30 * kY}); break;
        case 4: EditAddSelectedElement(kWholeView); break;
        default: EditAddSelectedElement(Any(kSymbolType));
        }
    }

    Outcome CheckedMove()
    {
        // Recorded before the move, as the editor keeps no former points to compare with.
        const std::vector<Points> before = Shapes();
        EditCreateSelection();
        SelectAnything();
        const Outcome outcome = MoveSelection(AnyMotion());
        EditDeleteSelection();
        // A refused move has no report that the checks below could be held against.
        if (FAILED(outcome.result)) return outcome;

        for (const auto& [route, ports] : PortsOfRoutes()) {
            const bool isImpacted = outcome.impacted.Contains(route);
            if (isImpacted && outcome.DiagnosticOf(route) == 0) ExpectOnPorts(route, ports);
            // Routes without points are computed by a later move, so such a route has no former
            // course to compare. Sheets with chamfers are left out of this comparison. As at()
            // throws beyond the end, _count must cover the routes in the dump.
            const bool wasComputed = !before.at(route).IsEmpty(); // A route in error hands out no points.
            if (!isImpacted && wasComputed && !_hasChamfers) {
                EXPECT_TRUE(Near(PointsOf(route), before.at(route), kUnchanged)) << "route " << route;
            }
        }
        return outcome;
    }

    /// No query tells the ports of a route, but the dump does.
    std::map<int, std::pair<int, int>> PortsOfRoutes() const
    {
        std::map<int, std::pair<int, int>> ports;
        const std::string dump = Dump();
        // Each round starts at the heading of a route and reads the first number after each label
        // from there on. This depends on the wording of the dump and on both port labels following
        // the heading of their route.
        for (auto at = dump.find("--- Route "); at != std::string::npos; at = dump.find("--- Route ", at + 1)) {
            const auto numberAfter = [&](const std::string& label) {
                return std::atoi(&dump[dump.find(label, at) + label.size()]);
            };
            if (const int route = numberAfter("Route "); TypeOf(route) == kRouteType)
                ports[route] = {numberAfter("PSt "), numberAfter("PEd ")};
        }
        return ports;
    }

    void ExpectOnPorts(int route, const std::pair<int, int>& ports) const
    {
        const Points points = PointsOf(route);
        // Returns from this function before First and Last are read from an empty list. ASSERT
        // macros need a function that returns void, which is why this one reports through the test
        // and not by a result.
        ASSERT_GE(points.Size(), 2) << "route " << route;
        for (const auto& [port, end] :
             {std::pair{ports.first, points.First()}, std::pair{ports.second, points.Last()}}) {
            // Port 0 stands for a free end, which has no anchor to lie on.
            if (port == 0) continue;
            EXPECT_TRUE(Near(end, AnchorOf(port), 0.1)) << "route " << route << ' ' << points;
        }
    }

    Outcome OtherEdit()
    {
        // These inputs are drawn ahead of the choice, whether or not the operation uses them. The
        // constraint number is a guess from 0 to 29, so missing constraints are tried too.
        const int route = Any(kRouteType);
        const int symbol = Any(kSymbolType);
        const int port = Any(kPortType);
        const Point point = AnyPoint();
        int index = Below(5);
        int constraint = Below(30);
        int answer = 0;
        Points points;
        ZemListValZemMathVector2D directions;

        Outcome outcome;
        // The names refer to the members of the outcome, so the calls below write straight into
        // what is returned.
        auto& [result, impacted, diagnostics] = outcome;
        switch (Below(15)) {
        case 0: return Link(port, Any(kPortType));
        case 1: return CheckSchema();
        case 2: result = Connect(); break;
        case 3: result = EditAddLineConstraint(route, index, point, index % 2 ? kX : kY, constraint); break;
        case 4: result = EditAddPointConstraint(route, index, point, constraint); break;
        case 5: result = EditApplySlidePoint(route, index, point, impacted, diagnostics, answer); break;
        case 6: result = EditApplySlideSegment(route, index, point, constraint, impacted, diagnostics, answer); break;
        case 7: result = EditApplySlideSymbol(symbol, point, kX, impacted, diagnostics, answer); break;
        case 8: result = EditApplyInvertSymbol(symbol, symbol + 1, symbol + 2, impacted, diagnostics, answer); break;
        case 9: result = EditSplitRoute(route, index % 2, constraint % 2, point, answer, impacted, diagnostics); break;
        case 10: result = EditCompleteRoute(route, index % 2 * port, point, constraint, answer); break;
        case 11: result = EditDeleteElement(Below(_count + 2)); break;
        case 12: result = EditDeleteConstraint(constraint, impacted, diagnostics); break;
        case 13: result = EditExtractExplitConstraints(route, points, directions); break;
        // Has to stay the last label as long as it has no braces of its own, because a jump to a
        // later one would pass over the initialisation of the new symbol. That symbol is placed at
        // height -60, below the points that AnyPoint gives, which start at -20.
        default:
            const int fitting = AddSymbolWithPorts({0, -60}, 2);
            result =
                EditApplyInsertSymbol(fitting, route, point, fitting + 1, fitting + 2, impacted, diagnostics, answer);
        }
        return outcome;
    }

    std::mt19937 _random;
    bool _hasChamfers;
    int _count = 0;
};

TEST(RandomEdits, KeepTheSheetSoundAndACopyInStep)
{
    // Stops at the first failure, so that the trace names the edit that broke the sheet and not
    // those that went on from it. This also catches failures in helpers, which do not end the test
    // themselves.
    for (unsigned seed = 0; seed < kSeeds && !HasFailure(); ++seed) {
        RandomEditor editor{seed};
        for (int step = 0; step < kEditsPerSeed && !HasFailure(); ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", edit " << step);
            // Taken before the edit, together with the state of the generator. The copy must then
            // match exactly, without a tolerance, so state that a copy shares with its original or
            // fails to carry over shows up.
            RandomEditor copy = editor;
            const Outcome outcome = editor.Edit();
            const Outcome repeated = copy.Edit();
            EXPECT_EQ(std::tie(outcome.result, outcome.impacted, outcome.diagnostics),
                      std::tie(repeated.result, repeated.impacted, repeated.diagnostics));
            EXPECT_EQ(editor.Shapes(), copy.Shapes());
        }
    }
}

TEST(RandomEdits, SurviveDegenerateAndEnormousInput)
{
    for (unsigned seed = 0; seed < kSeeds; ++seed) {
        RandomEditor editor{seed};
        for (int step = 0; step < kEditsPerSeed; ++step) {
            const HRESULT result = editor.Abuse();
            // Both codes are fine here, since the input may well be refused. What counts is that
            // the call returns with one of them and that the same editor can go on with the next
            // edit.
            ASSERT_TRUE(result == S_OK || result == E_FAIL) << "seed " << seed << ", edit " << step;
        }
    }
}

} // namespace
