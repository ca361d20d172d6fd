#pragma once

#include "Fixture.h"

/// What an edit answered that the geometry may not allow.
struct Attempt : Outcome {
    int error = 0;

    testing::AssertionResult Made() const
    {
        return testing::AssertionResult{result == S_OK && error == 0} << "result " << result << ", error " << error;
    }
};

/// A square of side 4 with a port on its left and one on its right.
struct Fitting {
    int symbol;
    int left;
    int right;
};

/// An editor in explicit mode, with shorthands for the edits that only this mode allows.
class ExplicitEditor : public Editor {
public:
    ExplicitEditor() { UseExplicitMode(); }

    Fitting AddFitting(const Point& center = {0, -50})
    {
        const int symbol = AddSymbol(center, 2);
        return {symbol, AddPort(symbol, {-2, 0}, {-1, 0}), AddPort(symbol, {2, 0}, kX)};
    }

    Attempt Insert(const Fitting& fitting, int route, const Point& point)
    {
        Attempt done;
        done.result = EditApplyInsertSymbol(fitting.symbol, route, point, fitting.left, fitting.right, done.impacted,
                                            done.diagnostics, done.error);
        return done;
    }

    Attempt Invert(const Fitting& fitting)
    {
        Attempt done;
        done.result = EditApplyInvertSymbol(fitting.symbol, fitting.left, fitting.right, done.impacted,
                                            done.diagnostics, done.error);
        return done;
    }

    Attempt SlideSymbol(int symbol, const Point& target)
    {
        Attempt done;
        done.result = EditApplySlideSymbol(symbol, target, kX, done.impacted, done.diagnostics, done.error);
        return done;
    }

    Attempt SlidePoint(int route, int index, const Point& target)
    {
        Attempt done;
        done.result = EditApplySlidePoint(route, index, target, done.impacted, done.diagnostics, done.error);
        return done;
    }

    Attempt SlideSegment(int route, int segment, const Point& target, int constraint = 0)
    {
        Attempt done;
        done.result =
            EditApplySlideSegment(route, segment, target, constraint, done.impacted, done.diagnostics, done.error);
        return done;
    }

    /// Answers the other route, 0 when the split is refused.
    int Split(int route, const Point& point, int keepStart = 1, int withJunction = 0)
    {
        Outcome done;
        int other = 0;
        done.result = EditSplitRoute(route, keepStart, withJunction, point, other, done.impacted, done.diagnostics);
        EXPECT_EQ(done.result, other == 0 ? E_FAIL : S_OK);
        return other;
    }

    HRESULT Extract(int route)
    {
        Points points;
        ZemListValZemMathVector2D directions;
        return EditExtractExplitConstraints(route, points, directions);
    }

    /// The base sheet with B raised by 10, so that the route has a jog at x = 20.
    void AddSheetWithJog()
    {
        AddBaseSheet();
        Move({kB}, Shift(0, 10));
    }
};

/// The route of that sheet with its jog somewhere.
inline Points JogAt(double x)
{
    return {{5, 0}, {x, 0}, {x, 10}, {35, 10}};
}
