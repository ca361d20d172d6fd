// Plays fixed edits on the benchmarks' sheets and compares every route's points and every gap with a record.
//
// The records were written by this program, with RECORD_GEOMETRY=1 in its environment. A change that is meant to move
// routes or gaps writes them anew, and says why in its message.

#include "ConnectorSheet.h"
#include "ZemIOrvRouteIntersectionsAccess.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvRoutingServices.h"
#include "support/Records.h"
#include "support/Reports.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

/// Exact, so that any change of a coordinate shows.
std::string TextOf(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

/// One line per route: its points, then its gaps.
std::string GeometryOf(const ZemListValZemBaseUnknown_var& routes)
{
    std::string text;
    for (int route = 1; route <= routes.Size(); ++route) {
        text += std::to_string(route) + ":";
        for (const ZemMathPoint2D& point : ZemHost::PointsOf(routes[route]))
            text += " " + TextOf(point.x) + " " + TextOf(point.y);
        const ZemIOrvRouteIntersectionsAccess_var gaps = routes[route];
        text += " |";
        for (int gap = 1; gap <= gaps->GetNumberOfGaps(); ++gap) {
            const OrvGapIntersection found = gaps->GetGap(gap);
            text += " " + TextOf(found.x) + " " + TextOf(found.y) + " " + TextOf(found.size) + " " +
                    std::to_string(found.segment);
        }
        text += "\n";
    }
    return text;
}

/// What a sheet looks like after each of a series of edits, each followed by an evaluation of the gaps.
class Record {
public:
    Record(const ZemBaseUnknown_var& root, const ZemListValZemBaseUnknown_var& routes) : _root{root}, _routes{routes}
    {
        Take("built");
    }

    void Move(const char* name, const ZemIOrvSymbol_var& symbol, const ZemMathVector2D& shift)
    {
        ZemMathPoint2D position;
        symbol->GetPosition(position);
        ASSERT_EQ(symbol->SetPosition(position + shift), S_OK) << name;
        Take(name);
    }

    /// In a view of the older kind, whose routes the edition manager computes.
    void MoveInOldView(const char* name, const ZemIOrvSymbol_var& symbol, const ZemMathVector2D& shift)
    {
        const ZemIOrvVersion_var view = _root;
        view->SetVersion(ZemIOrvVersion::kHandEditedRoutes);
        Move(name, symbol, shift);
        view->SetVersion(ZemIOrvVersion::kAutomaticRoutes);
    }

    /// Writes the record, or compares with it.
    void Check(const std::string& file) const { CheckWithRecord(_text, std::string{RECORDED_DIR} + "/" + file); }

private:
    void Take(const char* name)
    {
        ASSERT_EQ(ZemOrvRoutingServices::EvaluateGaps(_root, true, true, true), S_OK) << name;
        _text += std::string{"== "} + name + "\n" + GeometryOf(_routes);
    }

    ZemBaseUnknown_var _root;
    ZemListValZemBaseUnknown_var _routes;
    std::string _text;
};

TEST(RecordedGeometry, OfTheConnectorSheet)
{
    const ConnectorSheet sheet;
    Record record{sheet.root, sheet.routes};
    record.Move("connector moved", sheet.connector, {30, 45});
    record.Move("part moved", sheet.PartAt(1, 0, ConnectorSheet::kRows / 2), {3, 4});
    record.Move("far part moved", sheet.PartAt(-1, 2, 3), {-20, 35});
    record.MoveInOldView("connector moved in an old view", sheet.connector, {-6, -8});
    record.Check("connector.txt");
}

/// Routes that the router searches long for, and some for which it finds no path and which stay straight. The record
/// was written by the code as it was before the router indexed the routes to avoid.
TEST(RecordedGeometry, OfThePackedConnectorSheet)
{
    Reports reports;
    const ConnectorSheet sheet{ConnectorSheet::kPackedRowPitch};
    Record record{sheet.root, sheet.routes};
    record.Move("connector moved", sheet.connector, {30, 45});
    record.Move("part moved", sheet.PartAt(1, 0, ConnectorSheet::kRows / 2), {3, 4});
    record.Check("packed.txt");
    const Reports::List made = reports.Take();
    EXPECT_FALSE(made.empty());
    for (const std::string& report : made) EXPECT_NE(report.find("no path found for"), std::string::npos) << report;
}

TEST(RecordedGeometry, OfAGeneratedSheet)
{
    const GeneratedSheet sheet{400};
    Record record{sheet.root, sheet.routes};
    const int middle = sheet.columns / 2;
    record.Move("symbol moved", sheet.SymbolAt(middle, middle), GeneratedSheet::kPitch * 0.3);
    record.Move("neighbour moved", sheet.SymbolAt(middle + 1, middle), {-12, 31});
    record.MoveInOldView("symbol moved in an old view", sheet.SymbolAt(middle, middle - 2), {14, 16});
    record.Check("generated.txt");
}

} // namespace
