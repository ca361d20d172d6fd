#include "ZemHostXml.h"
#include "ZemIOrvPLMInformationAccess.h"
#include "ZemIOrvXMLElementInfos.h"
#include "ZemOrvSVGBoundingBoxToolbox.h"
#include "support/Groups.h"
#include "support/Ports.h"
#include "support/Product.h"
#include "support/Routes.h"

#include <clocale>
#include <fstream>

namespace {

constexpr double kHeight = 297;

std::string IdentityOf(const ZemIOrvPLMInformationAccess_var& object, const std::string& coreType)
{
    ZemUnicodeString relation;
    EXPECT_EQ(object->GetRelationId(relation), S_OK);
    return "  <ID IDRel=\"" + relation + "\" PLMCoreType=\"" + coreType + "\" />\n";
}

std::string XmlOf(const ZemIOrvXMLElementInfos_var& object, HRESULT expected = S_OK)
{
    const ZemIDOMDocument_var document = ZemHost::CreateXmlDocument();
    EXPECT_EQ(object->WriteXMLElement(document, document, kHeight), expected);
    return ZemHost::TextOf(document);
}

/// A document that refuses one call, counted from 1 over itself and its elements.
struct Refusal {
    HRESULT Answer() { return ++calls == refused ? E_FAIL : S_OK; }

    int refused;
    int calls = 0;
};

struct RefusingElement final : ZemIDOMElement {
    explicit RefusingElement(Refusal& shared) : refusal{shared} {}
    HRESULT AppendChild(const ZemIDOMNode_var&) override { return refusal.Answer(); }
    HRESULT SetAttribute(const ZemUnicodeString&, const ZemUnicodeString&) override { return refusal.Answer(); }

    Refusal& refusal;
};

struct RefusingDocument final : ZemIDOMDocument {
    explicit RefusingDocument(int refusedCall) : refusal{refusedCall} {}

    HRESULT AppendChild(const ZemIDOMNode_var&) override
    {
        const HRESULT answer = refusal.Answer();
        hasChild = SUCCEEDED(answer);
        return answer;
    }

    /// Refuses by giving no element.
    HRESULT CreateElement(const ZemUnicodeString&, ZemIDOMElement_var& element) override
    {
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
        setenv("LOCPATH", TEST_LOCALES, 1);
        ASSERT_TRUE(std::setlocale(LC_NUMERIC, GetParam()));
        ASSERT_EQ(std::to_string(0.5)[1], GetParam() == std::string{"comma"} ? ',' : '.');
    }

    void TearDown() override
    {
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), GetParam());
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

    EXPECT_EQ(XmlOf(symbol), "<OrvSymbol>\n" + IdentityOf(symbol, "PLMCoreInstance") +
                                 "  <BoundingBox Xa=\"16.5\" Ya=\"187\" Xb=\"24.5\" Yb=\"207\" />\n"
                                 "</OrvSymbol>\n");
}

TEST_P(XmlNumbers, OfARouteAreItsSegmentsInOrder)
{
    Sheet sheet;
    const ZemIOrvRoute_var route = DrawRoute(sheet, {{40, 10}, {0.5, 10}, {0.5, 96.75}});
    const auto pipe = Represent(route, ZemPLMCoreType::Connection);

    EXPECT_EQ(XmlOf(route), "<OrvRoute>\n" + IdentityOf(route, "PLMConnection") +
                                "  <Segment Xa=\"40\" Ya=\"287\" Xb=\"0.5\" Yb=\"287\" />\n"
                                "  <Segment Xa=\"0.5\" Ya=\"287\" Xb=\"0.5\" Yb=\"200.25\" />\n"
                                "</OrvRoute>\n");
}

TEST_P(XmlNumbers, HaveSixDigits)
{
    const ZemIDOMDocument_var document = ZemHost::CreateXmlDocument();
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
    EXPECT_EQ((std::array{xa, ya, xb, yb}), (std::array<double, 4>{10, 277, 30, 285}));
}

TEST(XmlExport, WritesNothingWithoutAKnownIdentity)
{
    Sheet sheet;
    const TwoPortSymbol box{sheet, {0, 0}};
    EXPECT_EQ(XmlOf(box.symbol, S_FALSE), "");
    const auto unknown = Represent(box.symbol, static_cast<ZemPLMCoreType>(6));
    EXPECT_EQ(XmlOf(box.symbol, S_FALSE), "");

    const ZemIOrvXMLElementInfos_var infos = box.symbol;
    EXPECT_EQ(infos->WriteXMLElement({}, ZemHost::CreateXmlDocument(), kHeight), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
}

TEST(XmlExport, FailsAndAppendsNothingWhicheverCallTheDocumentRefuses)
{
    Sheet sheet;
    const ZemIOrvXMLElementInfos_var symbol = TwoPortSymbol{sheet, {0, 0}}.symbol;
    const ZemIOrvXMLElementInfos_var route = DrawRoute(sheet, {{0, 0}, {10, 0}});
    for (const ZemIOrvXMLElementInfos_var& object : {symbol, route}) {
        const auto component = Represent(object, ZemPLMCoreType::Instance);
        constexpr int kCalls = 12;
        for (int refused = 1; refused <= kCalls + 1; ++refused) {
            RefusingDocument document{refused};
            const bool isRefused = refused <= kCalls;
            EXPECT_EQ(object->WriteXMLElement(&document, &document, kHeight), isRefused ? E_UNEXPECTED : S_OK)
                << refused;
            EXPECT_EQ(sheet.reports.TakeAny(), isRefused);
            EXPECT_NE(document.hasChild, isRefused);
        }
    }
}

TEST(XmlExport, OfAViewHoldsGroupedSymbolsPortsAndRoutes)
{
    Sheet sheet;
    const TwoPortSymbol pump{sheet, {0, 0}}, anonymous{sheet, {60, 0}};
    const ZemIOrvRoute_var route = BuildRoute(sheet, pump.right, anonymous.left);
    Group(sheet, {pump.symbol, anonymous.symbol});
    const Objects components{Represent(route, ZemPLMCoreType::Connection), Represent(pump.right, ZemPLMCoreType::Port),
                             Represent(pump.symbol, ZemPLMCoreType::Instance)};

    const std::filesystem::path file = std::filesystem::path{TEST_LOCALES}.replace_filename("view.xml");
    ASSERT_EQ(ZemHost::ExportView(sheet.view, kHeight, file), S_OK);
    std::vector<std::string> owners;
    std::ifstream in{file};
    for (std::string word; in >> word;)
        if (word.starts_with("<Orv") || word.ends_with("Diagram>")) owners.push_back(word);
    EXPECT_EQ(owners, (std::vector<std::string>{"<Diagram>", "<OrvSymbol>", "<OrvPort>", "<OrvRoute>", "</Diagram>"}));

    EXPECT_EQ(ZemHost::ExportView(sheet.view, kHeight, file / "below a file"), E_FAIL);
}
