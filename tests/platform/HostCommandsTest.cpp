/*
 * Checks that host commands given unusable arguments answer with a failure value and leave
 * documents unchanged. The first test runs a table of refused calls, each row on a freshly built
 * pair of documents, and compares dumps taken before and after. The second keeps handles and a
 * drawing beyond the life of the document they came from, then hands them to the commands while
 * another document is open. That other document supplies the valid arguments, and its dump shows
 * whether a call reached it.
 */
#include "ZemCanvas.h"
#include "ZemHostClipboard.h"
#include "ZemHostDelete.h"
#include "ZemHostDrawing.h"
#include "ZemHostFigure.h"
#include "ZemHostRoutes.h"
#include "ZemHostShapes.h"
#include "ZemHostXml.h"
#include "support/Ports.h"

#include <functional>

namespace {

/// Two documents, with symbols and a route in the first, and a symbol and a symbol reference that are gone.
struct TwoDocuments {
    // Runs after the members below are built, so gone's ports already have their handles when the
    // symbol is deleted. Nothing resets those handles, which lets a row pass a deleted object
    // rather than null.
    TwoDocuments()
    {
        ZemHost::Delete({gone.symbol, goneReference});
        sheet.reports.Take();
    }

    // The sheets come first because members are built in declaration order and destroyed in
    // reverse: the rest are made from them and go before them. For the same reason route has to
    // follow first and second.
    Sheet sheet;
    Sheet other;
    TwoPortSymbol first{sheet, {0, 0}};
    TwoPortSymbol second{sheet, {100, 40}};
    TwoPortSymbol gone{sheet, {0, 200}};
    TwoPortSymbol foreign{other, {0, 0}};
    ZemBaseUnknown_var goneReference = TwoPortReference(sheet);
    ZemBaseUnknown_var route = ZemHost::ConnectByRoute(sheet.view, first.right, second.left);
    ZemISpecObject_var arc = ZemHost::CreateArc(sheet.document, {}, 5);
};

// isRefused makes the call and reports whether it gave its own sign of failure: a null handle, an
// empty list or a failing result code.
struct Refusal {
    const char* call;
    std::function<bool(TwoDocuments&)> isRefused;
};

bool IsNull(const ZemBaseUnknown_var& made)
{
    return !made;
}

const ZemListValZemMathPoint2D kZigzag{{0, 0}, {10, 0}, {10, 10}, {20, 10}, {30, 10}};

const Refusal kRefusals[] = {
    {"a view of no document", [](auto&) { return IsNull(ZemHost::CreateView(nullptr)); }},
    {"a box reference of a size that is not finite",
     [](auto& on) { return IsNull(ZemHost::CreateBoxReference(on.sheet.document, NAN, 10)); }},
    {"a symbol of a deleted reference",
     [](auto& on) {
         return IsNull(ZemHost::PlaceSymbol(on.sheet.view, on.goneReference, {50, 50}));
     }},
    {"a symbol of a route",
     [](auto& on) {
         // The route is neither null nor deleted, so the refusal has to come from the kind of
         // object it is.
         return IsNull(ZemHost::PlaceSymbol(on.sheet.view, on.route, {50, 50}));
     }},
    {"a symbol of a symbol",
     [](auto& on) {
         return IsNull(ZemHost::PlaceSymbol(on.sheet.view, on.first.symbol, {50, 50}));
     }},
    {"a port without a direction",
     [](auto& on) {
         // {0, 0} has no length, so no unit direction can be had from it.
         return IsNull(ZemHost::AddPort(on.first.symbol, {}, {0, 0}));
     }},
    {"a port of a direction that is not finite",
     [](auto& on) {
         return IsNull(ZemHost::AddPort(on.first.symbol, {}, {NAN, 1}));
     }},
    {"a port of a deleted symbol",
     [](auto& on) {
         return IsNull(ZemHost::AddPort(on.gone.symbol, {}, {1, 0}));
     }},
    {"a route to a port of another document",
     [](auto& on) { return IsNull(ZemHost::ConnectByRoute(on.sheet.view, on.first.right, on.foreign.left)); }},
    {"a route between two connection points of another document",
     [](auto& on) {
         // Both ends share one document, so comparing them with each other finds nothing wrong; it
         // is the view that belongs elsewhere.
         return IsNull(
             ZemHost::ConnectByRoute(on.other.view, MainPointOf(on.first.right), MainPointOf(on.second.left)));
     }},
    {"a route from a deleted port",
     [](auto& on) { return IsNull(ZemHost::ConnectByRoute(on.sheet.view, on.gone.right, on.second.left)); }},
    {"a built route to a port of another document",
     [](auto& on) { return IsNull(ZemHost::BuildRoute(on.sheet.view, on.first.right, on.foreign.left)); }},
    {"a built route between ports of another document",
     [](auto& on) { return IsNull(ZemHost::BuildRoute(on.other.view, on.first.right, on.second.left)); }},
    {"a drawn route through a point that is not finite",
     [](auto& on) {
         ZemListValZemMathPoint2D points = kZigzag;
         // Spoils an inner point, which a look at the two ends alone would miss.
         points[3].x = NAN;
         return IsNull(ZemHost::DrawRoute(on.sheet.view, points));
     }},
    {"a drawn route in no view", [](auto&) { return IsNull(ZemHost::DrawRoute(nullptr, kZigzag)); }},
    {"a drawn route in a symbol", [](auto& on) { return IsNull(ZemHost::DrawRoute(on.first.symbol, kZigzag)); }},
    {"the points of a symbol", [](auto& on) { return ZemHost::PointsOf(on.first.symbol).IsEmpty(); }},
    {"the angles of an arc that are not finite",
     [](auto& on) { return FAILED(ZemHostFigure{on.arc}.SetAngles(0, INFINITY)); }},
};

} // namespace

TEST(HostCommands, ARefusedCallAnswersSoAndLeavesBothDocumentsAsTheyWere)
{
    for (const auto& [call, isRefused] : kRefusals) {
        SCOPED_TRACE(call);
        // A new pair for each row keeps the effects of one call out of the next.
        TwoDocuments documents;
        const std::string before = documents.sheet.Dump();
        const std::string otherBefore = documents.other.Dump();
        // Stays false if the call throws, so the row fails and the loop still goes on to the
        // others.
        bool isRefusal = false;
        EXPECT_NO_THROW(isRefusal = isRefused(documents));
        EXPECT_TRUE(isRefusal);
        EXPECT_EQ(documents.sheet.Dump(), before);
        EXPECT_EQ(documents.other.Dump(), otherBefore);
        documents.sheet.reports.Take();
        documents.other.reports.Take();
    }
}

TEST(HostCommands, OnAViewWhoseDocumentHasClosedEachAnswersAFailureAndTouchesNoOther)
{
    ZemBaseUnknown_var view;
    ZemIOrvSymbol_var symbol;
    ZemIOrvPort_var port;
    // Optional because the drawing has to be made inside the block, from a live view, and used
    // after it.
    std::optional<ZemHost::Drawing> drawing;
    {
        const Sheet closing;
        const TwoPortSymbol placed{closing, {0, 0}};
        view = closing.view;
        symbol = placed.symbol;
        port = placed.right;
        drawing.emplace(view);
        // Proves that the drawing shows something while its document is open; otherwise the empty
        // pick further down would prove nothing.
        ASSERT_FALSE(ZemMeasureExtent(*drawing->GetRep()).IsEmpty());
    }
    Sheet sheet;
    const TwoPortSymbol mine{sheet, {0, 0}};
    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    const std::string before = sheet.Dump();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "closed view.xml";
    // A file left by an earlier run would make the check for its absence fail.
    std::filesystem::remove(file);

    EXPECT_FALSE(ZemHost::RootOf(view));
    EXPECT_FALSE(ZemHost::PlaceSymbol(view, reference, {}));
    EXPECT_FALSE(ZemHost::AddPort(symbol, {}, {1, 0}));
    EXPECT_FALSE(ZemHost::DrawRoute(view, kZigzag));
    EXPECT_FALSE(ZemHost::ConnectByRoute(view, port, mine.left));
    EXPECT_FALSE(ZemHost::BuildRoute(view, port, mine.left));
    // Here the view is live and a single port is dead, unlike in the two calls before.
    EXPECT_FALSE(ZemHost::ConnectByRoute(sheet.view, port, mine.left));
    EXPECT_EQ(ZemHost::ExportView(view, 100, file), E_INVALIDARG);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(drawing->Pick({0, 0}).GetSize() == 0);
    ZemHost::Clipboard clipboard;
    EXPECT_FALSE(clipboard.Copy({symbol}));
    EXPECT_TRUE(clipboard.Duplicate({symbol}).IsEmpty());
    // Delete differs from the calls above: it answers S_OK although both objects belonged to the
    // closed document.
    EXPECT_EQ(ZemHost::Delete({symbol, port}), S_OK);
    EXPECT_EQ(sheet.Dump(), before);
    sheet.reports.Take();
}
