// What the user waits for: the everyday operations on whole sheets, as one table with a column per size.

#include "GeneratedSheet.h"
#include "Timing.h"
#include "ZemHostDelete.h"
#include "ZemHostDrawing.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvRouteBuilder.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemIOrvVersion.h"
#include "ZemOrvPortExtremityInfo.h"
#include "ZemOrvRoutingServices.h"

#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kRuns = 15;

/// Times an edit as one undo step, and takes it back, so that every run finds the same sheet.
template <class Edit>
double MillisecondsOfEdit(const GeneratedSheet& sheet, Edit edit)
{
    return MillisecondsOfEdit(sheet.document, edit);
}

/// Two free ports near the middle of the sheet, with symbols and routes between them. Runs take different pairs.
std::pair<ZemIOrvPort_var, ZemIOrvPort_var> PortsToConnect(const GeneratedSheet& sheet, int run)
{
    const int column = ((sheet.columns / 2 - 4) | 1) + run % 2 * 2;
    const int row = sheet.columns / 2 - 4 + run % 5;
    return {sheet.PortAt(column, row, GeneratedSheet::Top), sheet.PortAt(column + 4, row + 3, GeneratedSheet::Bottom)};
}

/// Near the middle of the sheet. Runs take different ones.
ZemIOrvSymbol_var SymbolWithFourRoutes(const GeneratedSheet& sheet, int run)
{
    return sheet.SymbolAt(sheet.columns / 4 * 2, sheet.columns / 2 - 2 + run % 5);
}

double Place(const GeneratedSheet& sheet, int run)
{
    const ZemMathPoint2D position{-GeneratedSheet::kPitch.x, run * GeneratedSheet::kPitch.y};
    return MillisecondsOfEdit(
        sheet, [&] { Require(bool{ZemHost::PlaceSymbol(sheet.view, sheet.reference, position)}, "placing"); });
}

double Preview(const GeneratedSheet& sheet, int run)
{
    const auto [from, to] = PortsToConnect(sheet, run);
    ZemOrvPortExtremityInfo start{from};
    ZemOrvPortExtremityInfo end{to};
    const ZemIOrvRouteBuilder_var builder = sheet.view;
    builder->SetStartExtremity(&start);
    builder->SetEndExtremity(&end);
    ZemListValZemMathPoint2D path;
    return MillisecondsOf([&] { Require(builder->GetRoutePath(path) == S_OK && path.Size() > 2, "the preview"); });
}

double Route(const GeneratedSheet& sheet, int run)
{
    const auto ports = PortsToConnect(sheet, run);
    return MillisecondsOfEdit(sheet, [&] {
        const ZemIOrvRoute_var route = ZemHost::BuildRoute(sheet.view, ports.first, ports.second);
        Require(route && ZemHost::PointsOf(route).Size() > 2, "routing");
    });
}

/// Drags a symbol with four routes into the lane above it, where it obstructs those of its neighbours.
void MoveSymbol(const GeneratedSheet& sheet, int run)
{
    const ZemIOrvSymbol_var symbol = SymbolWithFourRoutes(sheet, run);
    ZemMathPoint2D position;
    symbol->GetPosition(position);
    position += GeneratedSheet::kPitch * (0.2 + 0.1 * (run % 3));
    Require(symbol->SetPosition(position) == S_OK, "moving");
}

double Move(const GeneratedSheet& sheet, int run)
{
    return MillisecondsOfEdit(sheet, [&] { MoveSymbol(sheet, run); });
}

void EvaluateAllGaps(const GeneratedSheet& sheet)
{
    Require(ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, true, true) == S_OK, "evaluating gaps");
}

/// What the user waits for after a move. The host evaluates the gaps after each edit, so the sheet has them already,
/// from here on.
double MoveThenEvaluateGaps(const GeneratedSheet& sheet, int run)
{
    if (run == 0) EvaluateAllGaps(sheet);
    return MillisecondsOfEdit(sheet, [&] {
        MoveSymbol(sheet, run);
        EvaluateAllGaps(sheet);
    });
}

double MoveInOldView(const GeneratedSheet& sheet, int run)
{
    const ZemIOrvVersion_var view = sheet.view;
    view->SetVersion(ZemIOrvVersion::kHandEditedRoutes);
    const double time = Move(sheet, run);
    view->SetVersion(ZemIOrvVersion::kAutomaticRoutes);
    return time;
}

/// Deletes a symbol with four routes, whose ends become free.
void DeleteSymbol(const GeneratedSheet& sheet, int run)
{
    Require(ZemHost::Delete({SymbolWithFourRoutes(sheet, run)}) == S_OK, "deleting");
}

double Delete(const GeneratedSheet& sheet, int run)
{
    return MillisecondsOfEdit(sheet, [&] { DeleteSymbol(sheet, run); });
}

/// What the user waits for after a deletion: the gaps, once the symbol and its routes' ends are gone.
double DeleteThenEvaluateGaps(const GeneratedSheet& sheet, int run)
{
    if (run == 0) EvaluateAllGaps(sheet);
    return MillisecondsOfEdit(sheet, [&] {
        DeleteSymbol(sheet, run);
        EvaluateAllGaps(sheet);
    });
}

/// Takes back such a deletion.
double Undo(const GeneratedSheet& sheet, int run)
{
    ZemUndoHistory& history = sheet.document->GetHistory();
    history.OpenStep();
    DeleteSymbol(sheet, run);
    history.CloseStep();
    return MillisecondsOf([&] { Require(history.Undo(), "undoing"); });
}

/// Groups two neighbours near the middle of the sheet, which hold routes. The members of a group follow the symbols
/// that stand in the view itself in the view's list, so they leave their places in it.
double GroupTwo(const GeneratedSheet& sheet, int run)
{
    const int column = sheet.columns / 4 * 2 + 1;
    const int row = sheet.columns / 2 - 2 + run % 5;
    const ZemListValZemBaseUnknown_var members{sheet.SymbolAt(column, row), sheet.SymbolAt(column + 1, row)};
    const ZemIOrvGroupManager_var manager = sheet.view;
    return MillisecondsOfEdit(sheet, [&] { Require(bool{manager->CreateGroup(members)}, "grouping"); });
}

/// Of every route of the sheet, once all have lost their gaps.
double EvaluateGaps(const GeneratedSheet& sheet, int)
{
    double time = 0;
    MillisecondsOfEdit(sheet, [&] {
        for (const ZemIOrvRouteIntersections_var route : sheet.routes) route->RemoveAllGaps();
        time = MillisecondsOf([&] { EvaluateAllGaps(sheet); });
    });
    return time;
}

/// Builds the reps of the whole view, with the gaps of its crossings.
double Draw(const GeneratedSheet& sheet, int)
{
    double time = 0;
    MillisecondsOfEdit(sheet, [&] {
        ZemOrvRoutingServices::EvaluateGaps(sheet.root, true, false, false);
        std::optional<ZemHost::Drawing> drawing;
        time = MillisecondsOf([&] { drawing.emplace(sheet.view); });
        Require(drawing->Pick(ZemHost::PointsOf(sheet.routes.Last()).Last()).GetSize() > 0, "drawing");
    });
    return time;
}

/// Brings a drawing up to date after one symbol has moved, and moved back.
double Redraw(const GeneratedSheet& sheet, int run)
{
    ZemHost::Drawing drawing{sheet.view};
    Move(sheet, run);
    return MillisecondsOf([&] { drawing.GetRep(); });
}

/// Of the whole process so far. The sizes are measured in rising order, so it is that of this sheet.
double PeakMemory(const GeneratedSheet&, int)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// A row of the table. Its figure is the median of several runs, each of which leaves the sheet as it was.
struct Row {
    const char* name;
    double (*measure)(const GeneratedSheet& sheet, int run);
};

// clang-format off
constexpr Row kRows[] = {
    {"place a symbol (ms)", Place},
    {"preview a route (ms)", Preview},
    {"create a route (ms)", Route},
    {"move a symbol (ms)", Move},
    {"... then evaluate gaps (ms)", MoveThenEvaluateGaps},
    {"... in an old view (ms)", MoveInOldView},
    {"delete a symbol (ms)", Delete},
    {"... then evaluate gaps (ms)", DeleteThenEvaluateGaps},
    {"undo (ms)", Undo},
    {"group two symbols (ms)", GroupTwo},
    {"evaluate gaps (ms)", EvaluateGaps},
    {"draw the view (ms)", Draw},
    {"redraw after a move (ms)", Redraw},
    {"peak memory (MB)", PeakMemory},
};
// clang-format on

/// One figure per chosen row.
std::vector<double> MeasureColumn(int symbolCount, const std::vector<const Row*>& rows)
{
    const GeneratedSheet sheet{symbolCount};
    std::vector<double> column;
    for (const Row* row : rows) column.push_back(MedianOf(kRuns, [&](int run) { return row->measure(sheet, run); }));
    return column;
}

/// The rows pick symbols and ports about the middle of the sheet, which a smaller one may not have.
constexpr int kSmallestSheet = 100;

/// A count of symbols written out whole, from the smallest sheet on; nothing for any other word.
std::optional<int> SizeIn(std::string_view word)
{
    int size = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
    if (error != std::errc{} || end != word.data() + word.size() || size < kSmallestSheet) return std::nullopt;
    return size;
}

} // namespace

/// usage: sheet_bench [--smallest] [--row NAME] [SYMBOLS...]
/// NAME picks the rows whose names begin with it; the sizes, of 100 symbols or more, replace 100, 1,000 and 5,000.
int main(int count, char** arguments)
{
    std::vector<int> sizes;
    std::string_view rowName;
    for (int argument = 1; argument < count; ++argument) {
        const std::string_view word = arguments[argument];
        if (word == "--smallest")
            sizes = {kSmallestSheet};
        else if (word == "--row" && argument + 1 < count)
            rowName = arguments[++argument];
        else if (const std::optional<int> size = SizeIn(word))
            sizes.push_back(*size);
        else {
            std::fprintf(stderr, "usage: sheet_bench [--smallest] [--row NAME] [SYMBOLS...], each %d or more\n",
                         kSmallestSheet);
            return 2;
        }
    }
    if (sizes.empty()) sizes = {100, 1'000, 5'000};
    std::vector<const Row*> rows;
    for (const Row& row : kRows)
        if (std::string_view{row.name}.starts_with(rowName)) rows.push_back(&row);

    std::vector<std::vector<double>> columns;
    for (const int size : sizes) columns.push_back(MeasureColumn(size, rows));

    std::printf("%-28s", "symbols");
    for (const int size : sizes) std::printf("%10d", size);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::printf("\n%-28s", rows[row]->name);
        for (const std::vector<double>& column : columns) std::printf("%10.3f", column[row]);
    }
    std::printf("\n");
}
