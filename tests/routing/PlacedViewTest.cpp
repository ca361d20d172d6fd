#include "Fixture.h"
#include "ZemHostClipboard.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemIRekViewPositioning.h"
#include "ZemOrvRoutingServices.h"
#include "ZemOrvRoutingToolbox.h"
#include "support/Groups.h"

#include <regex>
#include <sstream>

namespace {

using enum OrvPositionMode;
using enum OrvSegmentAnchor;
using Services = ZemOrvRoutingServices;
using Toolbox = ZemOrvRoutingToolbox;

/// What an edit answered and what the view shows after it, one line per edit.
struct Record {
    std::ostringstream text;

    void Note(const char* edit, HRESULT result, const Sheet& sheet)
    {
        text << edit << ' ' << std::hex << result << std::dec;
        for (const ZemIOrvRouteAccess_var route : RoutesOf(sheet)) {
            Point start, end;
            Toolbox::RetrieveRouteStartPosition(route, start);
            Toolbox::RetrieveRouteEndPosition(route, end);
            text << " | " << start << ' ' << end << ' ' << PointsOf(route);
        }
        text << '\n';
    }
};

/// Stacks the two pipes of a pump, crosses them with a loose route, puts a symbol on that, breaks a pipe and
/// mends it, moves, stretches, groups and pastes: every edit takes or gives points in the view.
std::string PlayEdits(const SheetOptions& options, std::string& stored)
{
    const Sheet sheet{options};
    const double scale = options.scale;
    const TwoPortSymbol pump{sheet, {0, 0}}, upper{sheet, {120 / scale, 30 / scale}},
        lower{sheet, {120 / scale, -30 / scale}}, spare{sheet, {0, 80 / scale}};
    Record record;

    // Views of old data versions take no automatic routes, and so cannot break or merge them either.
    const bool isOld = options.version < 10;
    const ZemIOrvRoute_var upperPipe =
        isOld ? AddRoute(sheet, pump.right, upper.left) : BuildRoute(sheet, pump.right, upper.left, {Vertical(60)});
    const ZemIOrvRoute_var lowerPipe =
        isOld ? AddRoute(sheet, pump.right, lower.left) : BuildRoute(sheet, pump.right, lower.left);
    const ZemIOrvRoute_var loose = AddRoute(sheet, Point{95, -60} / scale, kUp, Point{95, 60} / scale, kDown);
    record.Note("build", S_OK, sheet);

    StackCutAndPlaceOnRoute(sheet, pump.right, loose,
                            [&](const char* edit, HRESULT result) { record.Note(edit, result, sheet); });

    const Points pipe = PointsOf(lowerPipe);
    ZemIOrvRoute_var rest;
    if (!isOld) record.Note("break", Services::BreakRoute(lowerPipe, Midpoint(pipe[2], pipe[3]), rest), sheet);
    if (rest)
        record.Note("merge",
                    Services::MergeRoutes(AccessOf(lowerPipe)->GetExtremityB(), AccessOf(rest)->GetExtremityA()),
                    sheet);

    record.Note("move", upper->SetPosition(Point{130, 45} / scale), sheet);
    record.Note("stretch", ZemIOrvStretchSymbol_var(lower.symbol)->Stretch(ZemIOrvStretchSymbol::OrvRightArea, 6),
                sheet);
    const ZemIOrvGroup_var group = Group(sheet, {spare.symbol, pump.symbol});
    record.Note("group", group ? group->SetPosition({5, 10}) : E_FAIL, sheet);

    ZemHost::Clipboard clipboard;
    clipboard.Copy({upper.symbol});
    record.Note("paste", clipboard.Paste(sheet.view).Size() == 1 ? S_OK : E_FAIL, sheet);

    stored = sheet.Dump();
    return record.text.str();
}

/// The numbers of a text, and the text with each number replaced by '#'; addresses of objects are left out.
std::pair<std::string, std::vector<double>> Split(const std::string& text)
{
    static const std::regex address{R"(0x[0-9a-f]+)"};
    static const std::regex number{R"(-?(inf|nan|[0-9]+(\.[0-9]*)?(e[-+]?[0-9]+)?))"};
    const std::string kept = std::regex_replace(text, address, "");
    std::vector<double> numbers;
    for (auto match = std::sregex_iterator(kept.begin(), kept.end(), number); match != std::sregex_iterator(); ++match)
        numbers.push_back(std::stod(match->str()));
    return {std::regex_replace(kept, number, "#"), numbers};
}

/// Whether two texts differ only by rounding in their numbers.
testing::AssertionResult AlikeBarRounding(const std::string& actual, const std::string& expected)
{
    const auto [actualWords, actualNumbers] = Split(actual);
    const auto [expectedWords, expectedNumbers] = Split(expected);
    if (actualWords != expectedWords) return testing::AssertionFailure() << actual << "\nin place of\n" << expected;
    for (std::size_t index = 0; index < actualNumbers.size(); ++index)
        if (std::abs(actualNumbers[index] - expectedNumbers[index]) > 1e-9 * (1 + std::abs(expectedNumbers[index])))
            return testing::AssertionFailure() << "number " << index << ": " << actualNumbers[index] << " in place of "
                                               << expectedNumbers[index] << " in\n"
                                               << actual;
    return testing::AssertionSuccess();
}

/// Where the view stands on its sheet is left out of every point in the view, and so of everything stored.
TEST(PlacedView, EditsGiveWhatTheyGiveInAViewAtTheOrigin)
{
    for (const auto& [scale, version] : {std::pair{1.0, 10}, {2.0, 10}, {0.5, 10}, {2.0, 1}}) {
        std::string storedAtOrigin, storedElsewhere;
        const std::string atOrigin = PlayEdits({.scale = scale, .version = version}, storedAtOrigin);
        const std::string elsewhere =
            PlayEdits({.scale = scale, .version = version, .position = {100, 50}}, storedElsewhere);
        EXPECT_TRUE(AlikeBarRounding(elsewhere, atOrigin)) << "scale " << scale << ", version " << version;

        // The view itself stands elsewhere.
        const auto viewLine = [](const std::string& dump) {
            return std::regex_replace(dump, std::regex{R"(position=[^ ]*, scale)"}, "scale");
        };
        EXPECT_TRUE(AlikeBarRounding(viewLine(storedElsewhere), viewLine(storedAtOrigin)))
            << "scale " << scale << ", version " << version;
    }
}

} // namespace
