/*
 * Exercises symbol references and the set that holds them, on documents built by the Sheet
 * fixture. A reference is filled through its main representation and read back through the symbol
 * and reference interfaces of the same object, while the set tests create, add, clone and choose
 * references and read the set again after a refusal. Besides return codes, the tests compare the
 * reports that a sheet has collected. Take hands them over in the order they came, so an extra or
 * reordered call in a test can change the expected list.
 */
#include "Fixture.h"
#include "ZemHostProduct.h"
#include "ZemIOrvRepresentedObjectAccess.h"
#include "ZemIOrvSymbolReference.h"
#include "ZemIOrvSymbolReferenceSet.h"

// Both creators have C linkage and are declared here by hand, so the signatures must match the
// definitions exactly: the linker compares only the names.
extern "C" ZemBaseUnknown* CreateTIEZemIOrvSymbolZemEOrvSymbol(ZemBaseUnknown*, ZemBaseUnknown*);
extern "C" ZemBaseUnknown* CreateTIEZemIOrvSymbolZemSymbolReferenceExtIOrvSymbol(ZemBaseUnknown*, ZemBaseUnknown*);

namespace {

Objects MembersOf(const ZemIOrvSymbolReferenceSet_var& set)
{
    Objects references;
    EXPECT_EQ(set->GetSymbolReferences(references), S_OK);
    return references;
}

} // namespace

TEST(SymbolReference, HasContentsButNoPlacement)
{
    Sheet sheet;
    const ZemIOrvSymbol_var reference = TwoPortReference(sheet);
    const ZemBaseUnknown_var text = ZemHost::CreateText(sheet.document, "V1", {}, 3);
    const ZemBaseUnknown_var picture = ZemHost::CreatePicture(sheet.document, {}, 1, 1);
    MainOf(reference)->AddText(text);
    MainOf(reference)->AddPicture(picture);

    const ZemIOrvSymbolReference_var facade = reference;
    Objects contents;
    // The three getters append to one list, so the order of these calls gives the expected order
    // of picture, text and shape, not the order in which the contents were added.
    facade->GetPictures(contents);
    facade->GetTexts(contents);
    facade->GetGeometries(contents);
    EXPECT_EQ(contents, (Objects{picture, text, FirstShapeOf(reference)}));
    EXPECT_EQ(facade->GetPorts(), (Objects{LeftPort(reference), RightPort(reference)}));

    // Starts at 1 so that the 0 expected below proves that GetWidth wrote it.
    double width = 1;
    EXPECT_TRUE(reference->IsReference());
    EXPECT_EQ(reference->GetWidth(width), S_OK);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(reference->SetPosition({1, 1}), E_NOTIMPL);
    EXPECT_EQ(BoxOf(reference), Corners{});
    // Called for its report alone; the single entry below is all that the whole test may have
    // reported.
    LimitsOf(reference);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{": Symbol reference doesn't have a bounding"});
}

TEST(SymbolFacades, HaveNoPortsOnAFeatureWithoutTheirAccess)
{
    Sheet sheet;
    for (const auto create :
         {CreateTIEZemIOrvSymbolZemEOrvSymbol, CreateTIEZemIOrvSymbolZemSymbolReferenceExtIOrvSymbol}) {
        const ZemISpecObject_var stranger = sheet.NewFeature("GolText");
        EXPECT_TRUE(static_cast<ZemIOrvSymbol*>(create(stranger.Get(), nullptr))->GetPorts().IsEmpty());
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
    }
}

TEST(ReferenceSet, DefaultsToItsFirstReferenceUntilOneOfItsOwnIsChosen)
{
    Sheet sheet;
    const ZemIOrvSymbolReferenceSet_var set = sheet.NewFeature("OrvSymbolRefManager");
    EXPECT_FALSE(set->GetDefaultSymbolReference());
    const ZemBaseUnknown_var first = set->CreateSymbolReference();
    const ZemBaseUnknown_var second = set->CreateSymbolReference();
    EXPECT_EQ(MembersOf(set), (Objects{first, second}));
    EXPECT_EQ(set->GetDefaultSymbolReference(), first);

    EXPECT_EQ(set->SetDefaultSymbolReference(second), S_OK);
    // The outsider is a real reference on the same sheet but no member of this set, so membership
    // is tested and not the type. It gives the false condition, the null after it the null
    // pointer.
    EXPECT_EQ(set->SetDefaultSymbolReference(TwoPortReference(sheet)), E_UNEXPECTED);
    EXPECT_EQ(set->SetDefaultSymbolReference(nullptr), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kFalseCondition, kNullPointer}));
    EXPECT_EQ(set->GetDefaultSymbolReference(), second);
}

TEST(ReferenceSet, ClonesAReferenceOfAnotherDocumentWithoutWhatItRepresents)
{
    const Sheet catalog;
    Sheet sheet;
    const ZemIOrvSymbol_var original = TwoPortReference(catalog);
    const ZemBaseUnknown_var product = ZemHost::CreateProductComponent({});
    ASSERT_EQ(ZemIOrvRepresentedObjectAccess_var(LeftPort(original))->SetRepresentedObject(ZemHost::Designate(product)),
              S_OK);
    const ZemIOrvSymbolReferenceSet_var set = sheet.NewFeature("OrvSymbolRefManager");

    const ZemIOrvSymbol_var copy = set->CloneSymbolReference(original);

    EXPECT_EQ(MembersOf(set), Objects{copy});
    EXPECT_TRUE(Stored(LeftPort(original), "OrvSymbRepresentedObject").HasValue());
    EXPECT_FALSE(Stored(LeftPort(copy), "OrvSymbRepresentedObject").HasValue());
    // The left port lies 10 to the left of the symbol's origin, so with the symbol placed at (100,
    // 50) it must appear at (100 - 10, 50) = (90, 50).
    EXPECT_TRUE(Near(PointInView(LeftPort(ZemHost::PlaceSymbol(sheet.view, copy, {100, 50}))), {90, 50}));

    EventLog events{set};
    ZemDispatch(ZemModify{FirstShapeOf(copy)});
    EXPECT_EQ(events.Take(), EventLog::List{"ZemModify"}) << "the copy is active down to its shapes";
}

TEST(ReferenceSet, RefusesWhatIsNoReferenceOfItsDocument)
{
    const Sheet other;
    Sheet sheet;
    const ZemIOrvSymbolReferenceSet_var set = sheet.NewFeature("OrvSymbolRefManager");
    EXPECT_FALSE(set->CloneSymbolReference(nullptr));
    EXPECT_EQ(set->AddSymbolReference(sheet.document), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kNullPointer, kNullHandle}));

    // A reference that another document holds stays there, untouched.
    const ZemISpecObject_var foreign = TwoPortReference(other);
    const std::string elsewhere = other.Dump();
    EXPECT_EQ(set->AddSymbolReference(foreign), E_FAIL);
    EXPECT_EQ(other.Dump(), elsewhere);
    EXPECT_TRUE(MembersOf(set).IsEmpty());
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});

    // The return code is left open here. What counts is that neither getter shows the route, and
    // that these calls together leave two reports.
    set->AddSymbolReference(sheet.NewFeature("OrvRoute"));
    EXPECT_TRUE(MembersOf(set).IsEmpty());
    EXPECT_FALSE(set->GetDefaultSymbolReference());
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kFalseCondition, kFalseCondition}));
}
