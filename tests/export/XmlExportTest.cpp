/*
 * Checks the XML in which symbols, ports, routes and whole views are exported, down to the format
 * of single numbers, and how the export behaves when it is refused something. A typical test
 * builds a sheet, gives objects an identity with Represent, has them written into a new document
 * and compares the text. Larger tests read the numbers back into view coordinates and compare them
 * with what the view shows. The writer and the reader must use the same height, since y is counted
 * down from it.
 */
#include "ZemCanvas.h"
#include "ZemHostDelete.h"
#include "ZemHostDrawing.h"
#include "ZemHostShapes.h"
#include "ZemHostXml.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvPLMInformationAccess.h"
#include "ZemIOrvXMLElementInfos.h"
#include "ZemOrvSVGBoundingBoxToolbox.h"
#include "support/Groups.h"
#include "support/Ports.h"
#include "support/Product.h"
#include "support/Routes.h"

#include <clocale>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <regex>

namespace {

constexpr double kHeight = 297;

// The relation id is asked of the object, so the expected text holds whatever id it was given. The
// indent and the line end belong to the result; a search in a file with another indent has to cut
// the indent off.
std::string IdentityOf(const ZemIOrvPLMInformationAccess_var& object, const std::string& coreType)
{
    ZemUnicodeString relation;
    EXPECT_EQ(object->GetRelationId(relation), S_OK);
    return "  <ID IDRel=\"" + relation + "\" PLMCoreType=\"" + coreType + "\" />\n";
}

std::string XmlOf(const ZemIOrvXMLElementInfos_var& object, HRESULT expected = S_OK)
{
    const ZemIDOMDocument_var document = ZemHost::CreateXmlDocument();
    // The document is passed twice, as the maker of elements and as the parent, so the element
    // written ends up directly under it.
    EXPECT_EQ(object->WriteXMLElement(document, document, kHeight), expected);
    return ZemHost::TextOf(document);
}

/// The corners that the "BoundingBox" and "Segment" elements of a text hold, back in view coordinates.
Points CornersIn(const std::string& xml)
{
    // Each match takes one corner, a or b, so an element gives two, in the order written. Ya="287"
    // at a height of 297 comes back as y = 10. std::stod follows the decimal sign of the current
    // locale, so this reader suits only tests that run under "C".
    static const std::regex corner{"X[ab]=\"([^\"]*)\" Y[ab]=\"([^\"]*)\""};
    Points corners;
    for (auto match = std::sregex_iterator{xml.begin(), xml.end(), corner}; match != std::sregex_iterator{}; ++match)
        corners.Append({std::stod((*match)[1]), kHeight - std::stod((*match)[2])});
    return corners;
}

/// The ends of the segments of a polyline, each segment on its own.
Points SegmentEndsOf(const Points& points)
{
    Points ends;
    // The list counts from 1, and the loop stops one short of the end. Three points give four
    // ends, 1, 2, 2, 3; fewer than two points give none.
    for (int index = 1; index < points.Size(); ++index) {
        ends.Append(points[index]);
        ends.Append(points[index + 1]);
    }
    return ends;
}

std::string ExportedText(const Sheet& sheet)
{
    // The file lies beside the folder of locales, and each call writes over the one before, so the
    // text is read back at once.
    const std::filesystem::path file = std::filesystem::path{TEST_LOCALES}.replace_filename("edited view.xml");
    EXPECT_EQ(ZemHost::ExportView(sheet.view, kHeight, file), S_OK);
    std::ifstream in{file};
    return {std::istreambuf_iterator<char>{in}, {}};
}

/// A document that refuses one call, counted from 1 over itself and its elements.
struct Refusal {
    // The count goes up on each call, refused or not, so exactly one call fails. A number beyond
    // the last call refuses nothing.
    HRESULT Answer() { return ++calls == refused ? E_FAIL : S_OK; }

    // Must stay the first member: the document fills it by position, with the count left at 0.
    int refused;
    int calls = 0;
};

struct RefusingElement final : ZemIDOMElement {
    explicit RefusingElement(Refusal& shared) : refusal{shared} {}
    HRESULT AppendChild(const ZemIDOMNode_var&) override { return refusal.Answer(); }
    HRESULT SetAttribute(const ZemUnicodeString&, const ZemUnicodeString&) override { return refusal.Answer(); }

    // Refers to the counter of the document, so that calls on all elements count in one sequence.
    // An element must therefore not be used after its document is gone.
    Refusal& refusal;
};

struct RefusingDocument final : ZemIDOMDocument {
    explicit RefusingDocument(int refusedCall) : refusal{refusedCall} {}

    HRESULT AppendChild(const ZemIDOMNode_var&) override
    {
        const HRESULT answer = refusal.Answer();
        // Only an accepted append counts, which lets a test see whether anything reached the
        // document.
        hasChild = SUCCEEDED(answer);
        return answer;
    }

    /// Refuses by giving no element.
    HRESULT CreateElement(const ZemUnicodeString&, ZemIDOMElement_var& element) override
    {
        // The answer is S_OK either way, so a writer that looks at the HRESULT alone would go on
        // with an empty handle.
        if (SUCCEEDED(refusal.Answer())) element = ZemMake<RefusingElement>(refusal);
        return S_OK;
    }

    Refusal refusal;
    bool hasChild = false;
};

/// Each test runs under the locale of that name.
class XmlNumbers : public testing::TestWithParam<const char*> {
    void SetUp() override
    {
        // Has to come before setlocale, which looks for "comma" in this folder.
        setenv("LOCPATH", TEST_LOCALES, 1);
        // setlocale answers null for a locale that it cannot find; the tests would then run under
        // the old one and prove nothing.
        ASSERT_TRUE(std::setlocale(LC_NUMERIC, GetParam()));
        // The character after the 0 shows that the locale really changes how the C library prints
        // numbers.
        ASSERT_EQ(std::to_string(0.5)[1], GetParam() == std::string{"comma"} ? ',' : '.');
    }

    void TearDown() override
    {
        // With a null name setlocale only answers the current locale. An export that switched it
        // and did not switch back is caught here.
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), GetParam());
        // The locale belongs to the process, and the other tests expect "C".
        std::setlocale(LC_NUMERIC, "C");
    }
};

INSTANTIATE_TEST_SUITE_P(Locales, XmlNumbers, testing::Values("C", "comma"));

} // namespace

TEST_P(XmlNumbers, OfATurnedSymbolAreItsBoxFromTheTop)
{
    Sheet sheet{{.scale = 2}};
    const ZemIOrvSymbol_var symbol =
        ZemHost::PlaceSymbol(sheet.view, ZemHost::CreateBoxReference(sheet.document, 20, 8), {10.25, 50});
    symbol->SetAngle(90);
    const auto pump = Represent(symbol, ZemPLMCoreType::Instance);

    // The view scale puts the centre at {20.5, 100}. Turned by 90 degrees the box is 8 wide and 20
    // high, so x runs from 20.5 - 4 to 20.5 + 4 and y from 297 - 110 = 187 to 297 - 90 = 207.
    EXPECT_EQ(XmlOf(symbol), "<OrvSymbol>\n" + IdentityOf(symbol, "PLMCoreInstance") +
                                 "  <BoundingBox Xa=\"16.5\" Ya=\"187\" Xb=\"24.5\" Yb=\"207\" />\n"
                                 "</OrvSymbol>\n");
}

TEST_P(XmlNumbers, OfARouteAreItsSegmentsInOrder)
{
    Sheet sheet;
    const ZemIOrvRoute_var route = DrawRoute(sheet, {{40, 10}, {0.5, 10}, {0.5, 96.75}});
    const auto pipe = Represent(route, ZemPLMCoreType::Connection);

    // Three points give two segments, the second starting where the first ends. The y of 96.75
    // becomes 297 - 96.75 = 200.25, with a point as decimal sign under both locales.
    EXPECT_EQ(XmlOf(route), "<OrvRoute>\n" + IdentityOf(route, "PLMConnection") +
                                "  <Segment Xa=\"40\" Ya=\"287\" Xb=\"0.5\" Yb=\"287\" />\n"
                                "  <Segment Xa=\"0.5\" Ya=\"287\" Xb=\"0.5\" Yb=\"200.25\" />\n"
                                "</OrvRoute>\n");
}

TEST_P(XmlNumbers, HaveSixDigits)
{
    const ZemIDOMDocument_var document = ZemHost::CreateXmlDocument();
    // The values are written as given, without a height. Six significant digits turn 1234567 into
    // 1.23457e+06; an exponent of -5 is written as such, while -0.0001234567, at -4, keeps its
    // plain form.
    ZemOrvSVGBoundingBoxToolbox::WriteBoundingBoxOnNode(document, document, "Box", 1234567, 0.00001, -1.234567e-300,
                                                        -0.0001234567);
    EXPECT_EQ(ZemHost::TextOf(document),
              "<Box Xa=\"1.23457e+06\" Ya=\"1e-05\" Xb=\"-1.23457e-300\" Yb=\"-0.000123457\" />\n");
}

TEST(XmlExport, TurnsTheBoxOfFourCornersInAnyOrderIntoItsTopLeftAndBottomRight)
{
    double xa = 0, ya = 0, xb = 0, yb = 0;
    EXPECT_EQ(ZemOrvSVGBoundingBoxToolbox::ComputeBoundingBoxToSVGFormat(30, 12, 10, 20, 30, 20, 10, 12, kHeight, xa,
                                                                         ya, xb, yb),
              S_OK);
    // The top is the greatest y, which becomes the smaller number: 297 - 20 = 277, against 297 -
    // 12 = 285 for the bottom.
    EXPECT_EQ((std::array{xa, ya, xb, yb}), (std::array<double, 4>{10, 277, 30, 285}));
}

TEST(XmlExport, WritesNothingWithoutAKnownIdentity)
{
    Sheet sheet;
    const TwoPortSymbol box{sheet, {0, 0}};
    // S_FALSE counts as success for SUCCEEDED, so an object without an identity does not stop the
    // export of the others.
    EXPECT_EQ(XmlOf(box.symbol, S_FALSE), "");
    const auto unknown = Represent(box.symbol, static_cast<ZemPLMCoreType>(6));
    EXPECT_EQ(XmlOf(box.symbol, S_FALSE), "");

    const ZemIOrvXMLElementInfos_var infos = box.symbol;
    EXPECT_EQ(infos->WriteXMLElement({}, ZemHost::CreateXmlDocument(), kHeight), E_UNEXPECTED);
    // The one report comes from the empty document handle; the two S_FALSE answers before it have
    // added none.
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
}

// y is counted down from the height, so one that is not finite made every y of the element "nan" or "inf".
TEST(XmlExport, RefusesAHeightThatIsNotFinite)
{
    Sheet sheet;
    const ZemIOrvXMLElementInfos_var symbol = TwoPortSymbol{sheet, {0, 0}}.symbol;
    const ZemIOrvXMLElementInfos_var route = DrawRoute(sheet, {{0, 0}, {10, 0}});
    // Symbols and routes are both tried, as one writes a box and the other segments.
    for (const ZemIOrvXMLElementInfos_var& object : {symbol, route}) {
        const auto component = Represent(object, ZemPLMCoreType::Instance);
        for (const double height : {NAN, INFINITY, -INFINITY}) {
            const ZemIDOMDocument_var document = ZemHost::CreateXmlDocument();
            EXPECT_EQ(object->WriteXMLElement(document, document, height), E_UNEXPECTED);
            EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
            EXPECT_EQ(ZemHost::TextOf(document), "");
        }
    }
}

TEST(XmlExport, FailsAndAppendsNothingWhicheverCallTheDocumentRefuses)
{
    Sheet sheet;
    const ZemIOrvXMLElementInfos_var symbol = TwoPortSymbol{sheet, {0, 0}}.symbol;
    const ZemIOrvXMLElementInfos_var route = DrawRoute(sheet, {{0, 0}, {10, 0}});
    for (const ZemIOrvXMLElementInfos_var& object : {symbol, route}) {
        const auto component = Represent(object, ZemPLMCoreType::Instance);
        // A write makes three elements, sets two attributes on the identity and four on the box or
        // segment, and appends three times: 3 + 6 + 3 = 12. The route has two points, hence one
        // segment, to match the symbol; a further segment would add six calls.
        constexpr int kCalls = 12;
        // The extra round refuses nothing and must succeed. It also proves the count: with more
        // calls than 12 it would fail, and with fewer the round before it would succeed.
        for (int refused = 1; refused <= kCalls + 1; ++refused) {
            RefusingDocument document{refused};
            const bool isRefused = refused <= kCalls;
            EXPECT_EQ(object->WriteXMLElement(&document, &document, kHeight), isRefused ? E_UNEXPECTED : S_OK)
                << refused;
            EXPECT_EQ(sheet.reports.TakeAny(), isRefused);
            // Holds only if the finished element is appended to the document last; appended
            // earlier, it would stay there when a later call is refused.
            EXPECT_NE(document.hasChild, isRefused);
        }
    }
}

// A name or a value that XML cannot hold as it is would come out cut short or make the file unreadable.
TEST(XmlExport, WritesABoxUnderAnyXmlNameAndRefusesOtherNames)
{
    Reports reports;
    const std::string longName = "Box" + std::string(1 << 20, 'x');
    const std::string written[] = {"Box", "x:y", "_a-b.1", "\xC3\xA9t\xC3\xA9", "\xE6\xBC\xA2\xE5\xAD\x97", longName};
    for (const std::string& name : written) {
        const ZemIDOMDocument_var document = ZemHost::CreateXmlDocument();
        ASSERT_EQ(ZemOrvSVGBoundingBoxToolbox::WriteBoundingBoxOnNode(document, document, name, 1, 2, 3, 4), S_OK);
        EXPECT_EQ(ZemHost::TextOf(document), "<" + name + " Xa=\"1\" Ya=\"2\" Xb=\"3\" Yb=\"4\" />\n");
    }
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal. As a plain C string, "a\0b" would end after
    // the a and pass as a good name.
    for (const std::string& name : {""s, "a b"s, "a<b"s, "a\"b"s, "a&b"s, "a\0b"s, "1x"s, "-x"s, "\xFF"s, "x\xC3"s}) {
        const ZemIDOMDocument_var document = ZemHost::CreateXmlDocument();
        EXPECT_EQ(ZemOrvSVGBoundingBoxToolbox::WriteBoundingBoxOnNode(document, document, name, 1, 2, 3, 4),
                  E_UNEXPECTED);
        EXPECT_EQ(ZemHost::TextOf(document), "");
        EXPECT_EQ(reports.Take(), Reports::List{kFalseCondition}) << testing::PrintToString(name);
    }
}

TEST(XmlDocument, WritesAValueThatReadsBackTheSameAndRefusesOneThatXmlCannotHold)
{
    using namespace std::string_literals;
    const std::string megabyte(1 << 20, 'v');
    // Tabs and line ends become character references, because an XML reader turns them into spaces
    // when they stand as they are in an attribute. The > and the single quote need no escape
    // between double quotes, and the percent signs show that no value is used as a format.
    const std::pair<std::string, std::string> written[] = {
        {"", ""},
        {megabyte, megabyte},
        {"<a b=\"&amp;\">'", "&lt;a b=&quot;&amp;amp;&quot;>'"},
        {"\t\n\r\x7F", "&#09;&#10;&#13;\x7F"},
        {"%s%n \xE2\x82\xAC\xF0\x9F\x99\x82", "%s%n \xE2\x82\xAC\xF0\x9F\x99\x82"},
    };
    const std::string refused[] = {"a\0b"s,         "\x01"s,         "\x1B[31m"s,        "\xFF"s, "x\xC3"s, "\xC0\xAF"s,
                                   "\xED\xA0\x80"s, "\xEF\xBF\xBE"s, "\xF4\x90\x80\x80"s};
    const auto writtenAs = [](const std::string& name, const std::string& value, HRESULT expected) {
        const ZemIDOMDocument_var document = ZemHost::CreateXmlDocument();
        ZemIDOMElement_var element;
        EXPECT_EQ(document->CreateElement("E", element), S_OK);
        // A refused attribute must leave the element as it was, which the bare element in the text
        // then shows.
        EXPECT_EQ(element->SetAttribute(name, value), expected) << testing::PrintToString(name + "=" + value);
        document->AppendChild(element);
        return ZemHost::TextOf(document);
    };
    for (const auto& [value, text] : written) EXPECT_EQ(writtenAs("v", value, S_OK), "<E v=\"" + text + "\" />\n");
    for (const std::string& value : refused) EXPECT_EQ(writtenAs("v", value, E_INVALIDARG), "<E />\n");
    for (const std::string& name : {""s, "a b"s, "v\0w"s, "1v"s})
        EXPECT_EQ(writtenAs(name, "1", E_INVALIDARG), "<E />\n");
}

TEST(XmlExport, OfAViewHoldsGroupedSymbolsPortsAndRoutes)
{
    Sheet sheet;
    const TwoPortSymbol pump{sheet, {0, 0}}, anonymous{sheet, {60, 0}};
    const ZemIOrvRoute_var route = BuildRoute(sheet, pump.right, anonymous.left);
    Group(sheet, {pump.symbol, anonymous.symbol});
    // The left port of pump and everything of the second symbol get no identity, and so must be
    // missing from the file. The order here differs from that of the file, where the route comes
    // last.
    const Objects components{Represent(route, ZemPLMCoreType::Connection), Represent(pump.right, ZemPLMCoreType::Port),
                             Represent(pump.symbol, ZemPLMCoreType::Instance)};

    const std::filesystem::path file = std::filesystem::path{TEST_LOCALES}.replace_filename("view.xml");
    // A file left by an earlier run would spoil the checks that a refused export creates none.
    std::filesystem::remove(file);
    // The explicit length of 5 keeps the NUL in the name. Cut at the NUL, the name would be that
    // of the good file.
    EXPECT_EQ(ZemHost::ExportView(sheet.view, kHeight, file.string() + std::string{"\0.old", 5}), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists(file)) << "the file named by what stands before the NUL";
    for (const double height : {NAN, INFINITY}) {
        EXPECT_EQ(ZemHost::ExportView(sheet.view, height, file), E_INVALIDARG) << "y would be " << height - 1;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    ASSERT_EQ(ZemHost::ExportView(sheet.view, kHeight, file), S_OK);
    std::vector<std::string> owners;
    std::ifstream in{file};
    // Words end at white space, so an opening tag is read whole. Closing tags of objects begin
    // with "</" and are passed over, while both tags of the diagram are kept.
    for (std::string word; in >> word;)
        if (word.starts_with("<Orv") || word.ends_with("Diagram>")) owners.push_back(word);
    EXPECT_EQ(owners, (std::vector<std::string>{"<Diagram>", "<OrvSymbol>", "<OrvPort>", "<OrvRoute>", "</Diagram>"}));

    // The file exists by now and is no folder, so nothing can be created below it.
    EXPECT_EQ(ZemHost::ExportView(sheet.view, kHeight, file / "below a file"), E_FAIL);
}

TEST(XmlExport, NumbersAreThoseOfPrintfInTheCLocale)
{
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random{46};
    for (int count = 0; count < 20000; ++count) {
        const std::uint64_t bits = random();
        double value = 0;
        // Even rounds take the bits as a double, which reaches very large and very small values.
        // Odd rounds make everyday decimals: a whole number from -10000000 to 9999999, divided by
        // a power of ten from 0 to 15.
        if (count % 2 == 0)
            std::memcpy(&value, &bits, sizeof value);
        else
            value = static_cast<double>(static_cast<std::int64_t>(bits % 20000000) - 10000000) /
                    std::pow(10.0, static_cast<double>(bits >> 40 & 15));
        // Some bit patterns are infinities or NaN, which are not numbers to compare.
        if (!std::isfinite(value)) continue;

        const ZemIDOMDocument_var document = ZemHost::CreateXmlDocument();
        ZemOrvSVGBoundingBoxToolbox::WriteBoundingBoxOnNode(document, document, "Box", value, 0, 0, 0);
        char printed[32];
        std::snprintf(printed, sizeof printed, "%g", value);
        ASSERT_EQ(ZemHost::TextOf(document), "<Box Xa=\"" + std::string{printed} + "\" Ya=\"0\" Xb=\"0\" Yb=\"0\" />\n")
            << value;
    }
}

TEST(XmlExport, BoxesAreWhereTheViewDrawsTheSymbolAndItsPorts)
{
    // The cases mix scale, position, turn, flip and group, since each moves the box. At 30 degrees
    // the box of a 20 by 8 symbol is 20 * 0.866 + 8 * 0.5 = 21.3 wide, more than either side.
    const struct {
        double viewScale;
        Point viewPosition;
        double angle;
        bool isFlipped, isGrouped;
    } cases[] = {{1, {}, 0, false, false},     {2, {}, 90, false, false},    {0.5, {40, -30}, 180, true, false},
                 {1, {40, 30}, 0, true, true}, {2, {-5, 5}, 90, true, true}, {2, {}, 270, false, true},
                 {1, {}, 30, false, false},    {2, {3, 4}, 45, true, true}};
    for (const auto& [viewScale, viewPosition, angle, isFlipped, isGrouped] : cases) {
        for (const bool hasPort : {false, true}) {
            Sheet sheet{{.scale = viewScale, .position = viewPosition}};
            const ZemBaseUnknown_var reference = ZemHost::CreateBoxReference(sheet.document, 20, 8);
            // A port drawn by its shapes, which stick out of the symbol's box above and to the right.
            if (hasPort)
                ZemHost::AddShape(ZemHost::AddPort(reference, {10, 2}, kRight, OrvPortGeometries),
                                  ZemHost::CreateRectangle(sheet.document, {1, 1}, 4, 6));
            const ZemIOrvSymbol_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {10.25, 50});
            symbol->SetAngle(angle);
            if (isFlipped) symbol->Flip();
            if (isGrouped) {
                const ZemIOrvGroup_var group = Group(sheet, {symbol});
                group->SetAngle(ZemPIBY2);
                group->SetScale(1.5);
                group->SetPosition({-30, 7});
            }
            Objects components{Represent(symbol, ZemPLMCoreType::Instance)};
            Points corners = CornersIn(XmlOf(symbol));
            // Ports are exported on their own, so their boxes are added to that of the symbol
            // before comparing with the drawing, which shows them together.
            for (const ZemIOrvPort_var& port : ZemHost::PortsOf(symbol)) {
                components.Append(Represent(port, ZemPLMCoreType::Port));
                for (const Point& corner : CornersIn(XmlOf(port))) corners.Append(corner);
            }

            const ZemMathBox2D shown = ZemMeasureExtent(*ZemHost::Drawing{sheet.view}.GetRep());
            const ZemMathBox2D exported = ZemMathBox2D::Around(corners);
            // Six digits leave three decimals for values between 100 and 1000, an error of at most
            // 0.0005, which the tolerance covers.
            EXPECT_TRUE(Near(Points{exported.low, exported.high}, {shown.low, shown.high}, 1e-3))
                << viewScale << ' ' << angle << ' ' << isFlipped << ' ' << isGrouped << ' ' << hasPort;
        }
    }
}

TEST(XmlExport, OfAViewIsWhatItHoldsAfterMovesDeletesAndUndo)
{
    Sheet sheet{{.scale = 2, .position = {30, -40}}};
    const TwoPortSymbol pump{sheet, {0, 0}}, tank{sheet, {60, 20}};
    const ZemIOrvRoute_var built = BuildRoute(sheet, pump.right, tank.left);
    const ZemIOrvRoute_var drawn = DrawRoute(sheet, {{0, 40}, {30, 40}, {30, 70}});
    Group(sheet, {pump.symbol});
    const Objects components{Represent(built, ZemPLMCoreType::Connection), Represent(drawn, ZemPLMCoreType::Connection),
                             Represent(pump.symbol, ZemPLMCoreType::Instance),
                             Represent(tank.symbol, ZemPLMCoreType::Instance),
                             Represent(tank.left, ZemPLMCoreType::Port)};
    // Run after each change, as a route may be drawn anew in the view while its export still gives
    // the old line.
    const auto expectSegmentsAsInTheView = [&](const char* edit) {
        for (const ZemIOrvRoute_var& route : {built, drawn})
            EXPECT_TRUE(Near(CornersIn(XmlOf(route)), SegmentEndsOf(PointsOf(route)), 1e-3)) << edit;
    };
    const std::string before = ExportedText(sheet);
    expectSegmentsAsInTheView("none");

    ASSERT_EQ(sheet.Step([&] { return tank->SetPosition({80, -20}); }), S_OK);
    expectSegmentsAsInTheView("move");
    // Makes sure that the move shows in the file; otherwise the comparison after the undo would
    // say nothing.
    EXPECT_NE(ExportedText(sheet), before);
    sheet.Undo();
    expectSegmentsAsInTheView("undone move");
    EXPECT_EQ(ExportedText(sheet), before);

    // Cuts off the two spaces of indent, so the search does not depend on how deep the element
    // lies in the file.
    const std::string tankIdentity = IdentityOf(tank.symbol, "PLMCoreInstance").substr(2);
    // The identity must be there before the deletion, or its absence afterwards would prove
    // nothing.
    ASSERT_NE(before.find(tankIdentity), std::string::npos);
    ASSERT_EQ(sheet.Step([&] { return ZemHost::Delete({tank.symbol, drawn}); }), S_OK);
    const std::string deleted = ExportedText(sheet);
    EXPECT_EQ(deleted.find(tankIdentity), std::string::npos);
    // The left port of the tank is the only port with an identity, so with the tank gone no port
    // may be left in the file.
    EXPECT_EQ(deleted.find("PLMPort"), std::string::npos);
    sheet.Undo();
    EXPECT_EQ(ExportedText(sheet), before);
}
