#include "Fixture.h"
#include "ZemDictionary.h"
#include "ZemIModelEvents.h"
#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemIOrvSymbolReferenceSet.h"
#include "ZemOrvSymbolServices.h"
#include "support/Integrity.h"
#include "support/Ports.h"
#include "support/Routes.h"

namespace {

/// The corners that the common box of `shapes` writes over ones that start far away.
Points CommonBoxOf(const Objects& shapes, bool withOrigin)
{
    Corners box;
    ZemOrvSymbolServices::GetListOfShapeBoundingBox(shapes, box[1], box[2], box[3], box[4], withOrigin);
    return box;
}

Corners OwnBoxOf(const ZemIOrvBoundingBoxAccess_var& shape)
{
    Corners box;
    shape->GetBoundingBox({}, box[1], box[2], box[3], box[4]);
    return box;
}

} // namespace

TEST(CommonShapeBox, SpansTheShapesAndOnRequestTheOrigin)
{
    Sheet sheet;
    const ZemBaseUnknown_var rectangle = ZemHost::CreateRectangle(sheet.document, {3.5, 5}, 3, 4);
    const ZemBaseUnknown_var text = ZemHost::CreateText(sheet.document, "V1", {20, -10}, 2);
    const Corners textBox = OwnBoxOf(text);
    const Corners unwritten;

    EXPECT_EQ(CommonBoxOf({}, true), unwritten);
    EXPECT_EQ(CommonBoxOf({rectangle}, false), (Points{{2, 3}, {5, 3}, {2, 7}, {5, 7}}));
    EXPECT_EQ(CommonBoxOf({rectangle}, true), (Points{{0, 0}, {5, 0}, {0, 7}, {5, 7}}));

    const Points both = CommonBoxOf({rectangle, text}, false);
    EXPECT_EQ(both[1], Point(2, textBox[1].y));
    EXPECT_EQ(both[4], Point(textBox[4].x, 7));

    EXPECT_EQ(CommonBoxOf({text, rectangle}, false), unwritten) << "the first shape must know its placement";
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
}

TEST(ActivationServices, ActivateEvenWhenTheFatherCannotBeTold)
{
    Sheet sheet;
    const ZemBaseUnknown_var shape = ZemHost::CreateRectangle(sheet.document, {}, 2, 2);
    Stored(sheet.root, "geometries").SetLink(shape);
    const ZemBaseUnknown_var deaf = ZemInstantiateComponent("ZemOrvSymbolRefFactoryPrivImpl");
    ASSERT_FALSE(ZemIModelEvents_var{deaf});
    EventLog events{sheet.root};

    EXPECT_EQ(ZemOrvSymbolServices::ActivateAndDispatch(shape, deaf), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
    ZemDispatch(ZemModify{shape});
    EXPECT_EQ(events.Take(), EventLog::List{"ZemModify"});

    for (const ZemBaseUnknown_var& orphan :
         {ZemBaseUnknown_var{}, ZemHost::CreateRectangle(sheet.document, {}, 2, 2)}) {
        EXPECT_EQ(ZemOrvSymbolServices::ActivateAndDispatchToFather(orphan), E_UNEXPECTED);
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
    }
}

// A copy of what cannot be readied where it lands, as a view root with its route among the references, or a placed
// symbol with its connected port made a reference, stayed in the document without a father, linked one-sided to the
// original's neighbours; so did copies of stretch boundaries for what holds none.
TEST(CloningServices, LeaveNoCopyThatCouldNotBeReadied)
{
    Sheet sheet;
    const TwoPortSymbol left{sheet, {0, 0}};
    const TwoPortSymbol right{sheet, {100, 0}};
    ASSERT_TRUE(AddRoute(sheet, left.right, right.left));
    const ZemIOrvSymbolReferenceSet_var catalog = sheet.NewFeature("OrvSymbolRefManager");
    const ZemBaseUnknown_var reference = TwoPortReference(sheet);
    const std::string before = sheet.Dump();

    EXPECT_FALSE(ZemOrvSymbolServices::CloneFeature(sheet.root, sheet.root));
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_FALSE(catalog->CloneSymbolReference(left.symbol));
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(ZemOrvSymbolServices::CloneBoundaries(reference, sheet.root), E_UNEXPECTED) << "a target without them";
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(sheet.Dump(), before);
    EXPECT_TRUE(HasSoundLinks(sheet));
}
