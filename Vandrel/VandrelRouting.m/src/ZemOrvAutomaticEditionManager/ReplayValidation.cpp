// Turns the outcome of a replayed call into two arrays of numbers, to print as a reference or to check against one.

#include "Operations.h"
#include "Traces.h"

#include <charconv>

namespace edition {
namespace {

enum class CompareMode { Check = 0, Print = 1, PrintAndCompare = 2 };

constexpr double kCompareTolerance = 0.001;
constexpr int kValuesPerLine = 15;

/// What the arrays hold of one element: its code, negative for an error, and then its points or the error.
struct Record {
    int element = 0; ///< 0 for the error of the call itself.
    std::optional<int> error;
    Points points{};
};

/// Puts the codes of a call far above any coordinate.
double CodeOf(const Record& record, int caseNumber)
{
    const double code = (caseNumber + 900.0) * 1000 + record.element;
    return record.error ? -code : code;
}

/// Each value is a point, since it has an entry in both arrays.
Points ValuesOf(const std::vector<Record>& records, int caseNumber)
{
    Points values;
    const auto appendTwice = [&](double value) { values.Append({value, value}); };
    for (const Record& record : records) {
        appendTwice(CodeOf(record, caseNumber));
        if (record.error) appendTwice(*record.error);
        values.AppendAll(record.points);
    }
    return values;
}

/// A route as it is drawn, with a stroke across it at the end of each gap.
Points DrawnPoints(const Sheet& sheet, int route)
{
    Points points;
    ZemRawCollint counts;
    EditGetVisualizationRoute(sheet, route, points, counts);

    for (int piece = counts.Size(), first = points.Size() + 1; piece > 1; --piece) {
        first -= counts[piece];
        const Point resumption = points[first];
        const Vector stroke = sheet._EditGapSize * LeftNormal(DirectionBetween(points[first - 1], resumption));
        points.InsertAt(first, resumption + stroke);
        points.InsertAt(first + 1, resumption - stroke);
    }
    return points;
}

Record RecordOf(const Sheet& sheet, int id)
{
    const int diagnostic = sheet.Element(id)._EditElementDiag;
    if (diagnostic != 0 && diagnostic != kDiagSharpEdge) return {id, diagnostic};

    Points points;
    int type = 0;
    int origin = 0;
    if (sheet.IsRoute(id) && sheet._EditVisuMode != 0)
        points = DrawnPoints(sheet, id);
    else
        EditGetElement(sheet, id, kOnSheet, type, origin, points);
    return points.IsEmpty() ? Record{id, 0} : Record{id, std::nullopt, points};
}

/// Names the elements on the way.
std::vector<Record> CollectRecords(const Sheet& sheet, const Ids& impactedIds)
{
    std::vector<Record> records;
    if (sheet._EditLastResult != 0) records.push_back({0, sheet._EditLastResult});
    if (impactedIds.IsEmpty()) return records;

    std::string names;
    for (const int id : impactedIds) {
        if (!sheet.Exists(id) || sheet.IsInternal(id)) continue;
        names += (sheet.IsSymbol(id) ? "S" : sheet.IsPort(id) ? "P" : "R") + std::to_string(id) + " ";
        records.push_back(RecordOf(sheet, id));
    }
    PrintLine(" Impacted elements : ", names);
    return records;
}

/// With as many digits as it takes to read the same number back.
std::string ExactText(double value)
{
    std::array<char, 32> text{};
    return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

void PrintArray(const char* declaration, const Points& values, double Point::*coordinate)
{
    std::cout << declaration << values.Size() << "] = {";
    for (int index = 1; index <= values.Size(); ++index) {
        std::cout << ExactText(values[index].*coordinate) << (index < values.Size() ? "," : "");
        if (index % kValuesPerLine == 0 && values.Size() > kValuesPerLine) PrintLine();
    }
    PrintLine("};");
}

/// Reads the reference arrays value by value, and prints a verdict on each record.
class ReferenceReader {
public:
    ReferenceReader(const double* x, const double* y) : _x{x}, _y{y} {}

    bool Matches(const std::vector<Record>& records, int caseNumber)
    {
        bool allMatch = true;
        for (const Record& record : records) {
            if (!IsClose(Next().x, CodeOf(record, caseNumber))) {
                PrintLine("**ERROR elements list different from the reference ");
                return false;
            }
            allMatch &= record.error ? MatchesError(record.element, *record.error) : MatchesPoints(record);
        }
        return allMatch;
    }

private:
    static bool IsClose(double a, double b) { return std::abs(a - b) <= kCompareTolerance; }

    Point Next() { return {*_x++, *_y++}; }

    bool MatchesError(int element, int error)
    {
        const bool matches = IsClose(Next().x, error);
        if (element == 0)
            PrintLine(matches ? "---Validation global error OK  "
                              : "**ERROR global error different from the reference ",
                      error);
        else
            PrintLine(matches ? "---Validation element error OK  elt "
                              : "**ERROR element error different from the reference  elt ",
                      element, " error ", error);
        return matches;
    }

    bool MatchesPoints(const Record& record)
    {
        bool matches = true;
        for (const Point& point : record.points) {
            const Point reference = Next();
            if (IsClose(point.x, reference.x) && IsClose(point.y, reference.y)) continue;
            PrintLine("**ERROR element different from its reference  elt ", record.element);
            matches = false;
        }
        if (matches) PrintLine("---Validation OK for element ", record.element);
        return matches;
    }

    const double* _x;
    const double* _y;
};

} // namespace

HRESULT EditCompareRoute(const Sheet& sheet, int dumpElements, int caseNumber, const Ids& impactedIds, int compareMode,
                         int& refIndex, const double refX[], const double refY[])
{
    if (caseNumber == 0) refIndex = 0;
    if (dumpElements == 1) EditDumpElement(sheet, kAllElements, sheet._EditVisuMode != 0);
    PrintLine();

    const std::vector<Record> records = CollectRecords(sheet, impactedIds);
    if (records.empty()) {
        PrintLine(" No impacted element ");
        return S_OK;
    }

    const CompareMode mode{compareMode};
    const Points values = ValuesOf(records, caseNumber);
    if (mode == CompareMode::Print || mode == CompareMode::PrintAndCompare) {
        PrintArray("double RefX[", values, &Point::x);
        PrintArray("double RefY[", values, &Point::y);
    }
    if (mode != CompareMode::Check && mode != CompareMode::PrintAndCompare) return S_OK;
    if (!refX || !refY || refIndex < 0) return E_FAIL;

    const bool matches = ReferenceReader{refX + refIndex, refY + refIndex}.Matches(records, caseNumber);
    refIndex += values.Size();
    return matches || mode != CompareMode::Check ? S_OK : E_FAIL;
}

} // namespace edition
