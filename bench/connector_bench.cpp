// Moves on a sheet where one symbol holds many routes, as a connector does on a circuit board's sheet.

#include "ConnectorSheet.h"
#include "Timing.h"
#include "ZemLog.h"
#include "ZemOrvRoutingServices.h"

#include <cstdio>
#include <string_view>

namespace {

/// Moves a symbol aslant, by a step of 18, 36 or 54 that changes with the run, and answers the time taken.
double MillisecondsOfMove(const ConnectorSheet& sheet, const ZemIOrvSymbol_var& symbol, int run)
{
    ZemMathPoint2D position;
    symbol->GetPosition(position);
    position += ZemMathVector2D{10, 15} * (1 + run % 3);
    return MillisecondsOfEdit(sheet.document, [&] { Require(symbol->SetPosition(position) == S_OK, "moving"); });
}

double MoveConnector(const ConnectorSheet& sheet, int run)
{
    return MillisecondsOfMove(sheet, sheet.connector, run);
}

/// A part of the nearest column, half way up, whose routes run among those of the connector.
double MovePart(const ConnectorSheet& sheet, int run)
{
    return MillisecondsOfMove(sheet, sheet.PartAt(1, 0, ConnectorSheet::kRows / 2), run);
}

double EvaluateGaps(const ConnectorSheet& sheet, int)
{
    return MillisecondsOfEdit(sheet.document, [&] {
        Require(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true) == S_OK, "evaluating gaps");
    });
}

struct Row {
    const char* name;
    double (*measure)(const ConnectorSheet& sheet, int run);
};

constexpr Row kRows[] = {
    {"move the connector (ms)", MoveConnector},
    {"move a part beside it (ms)", MovePart},
    {"evaluate gaps (ms)", EvaluateGaps},
};

} // namespace

/// usage: connector_bench [--smallest]
/// A column for each sheet: its parts spread out, and packed closer. `--smallest` takes one run of each row instead
/// of the median of five.
int main(int count, char** arguments)
{
    const bool once = count > 1 && std::string_view{arguments[1]} == "--smallest";
    // On the packed sheet some routes find no path, and each rebuild of one reports it: they would break the table.
    ZemLog::SetListener([](ZemLog::Destination, std::string_view) {});
    const ConnectorSheet spread;
    const ConnectorSheet packed{ConnectorSheet::kPackedRowPitch};
    const ConnectorSheet* const sheets[] = {&spread, &packed};
    std::printf("%-28s", "row pitch");
    for (const int pitch : {ConnectorSheet::kRowPitch, ConnectorSheet::kPackedRowPitch}) std::printf("%10d", pitch);
    std::printf("\n%-28s", "symbols");
    for (const ConnectorSheet* sheet : sheets) std::printf("%10d", sheet->symbols.Size());
    std::printf("\n%-28s", "routes");
    for (const ConnectorSheet* sheet : sheets) std::printf("%10d", sheet->routes.Size());
    for (const Row& row : kRows) {
        std::printf("\n%-28s", row.name);
        for (const ConnectorSheet* sheet : sheets)
            std::printf("%10.3f", MedianOf(once ? 1 : 5, [&](int run) { return row.measure(*sheet, run); }));
    }
    std::printf("\n");
}
