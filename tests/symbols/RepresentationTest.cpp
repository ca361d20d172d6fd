/*
 * Checks what a symbol component answers about its representations: the main one, the
 * complementary ones, the alternatives and the one chosen as current. The first tests fill a
 * representation and compare its bounding box; later ones ask components for the box that results
 * from their representations, their metadata or their port marker. The rest follow alternatives
 * through creation, copying, removal, undo and placement. An instance gets its alternatives from
 * its reference and refuses new ones, so they are put on the reference before PlaceSymbol is
 * called.
 */
#include "Fixture.h"
#include "ZemHostDrawing.h"
#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemIOrvRepresentation.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemIOrvSymbolComponentModification.h"
#include "support/Groups.h"

namespace {

// Returns the box of an object moved by shift, with the corners in the order (min x, min y), (max
// x, min y), (min x, max y), (max x, max y). They are numbered from 1 and start at their default,
// so an object that writes no box gives Corners{}.
Points OwnBoxOf(const ZemIOrvBoundingBoxAccess_var& object, Vector shift = {})
{
    Corners box;
    object->GetBoundingBox(ZemMathTransformation2D{shift}, box[1], box[2], box[3], box[4]);
    return box;
}

} // namespace

TEST(Representation, ItsBoxHoldsShapesAndPicturesButNoTexts)
{
    Sheet sheet;
    const ZemIOrvRepresentationAccess_var contents = MainOf(ZemHost::CreateSymbolReference(sheet.document));
    EXPECT_EQ(LimitsOf(contents, true), Limits{});

    const ZemIOrv2DShapeAccess_var turned = ZemHost::CreateRectangle(sheet.document, {}, 4, 3);
    // The frame maps a local point (x, y) to (3.5 - y, 5 + x). The 4 by 3 rectangle around its
    // centre thus covers x from 3.5 - 1.5 = 2 to 5 and y from 5 - 2 = 3 to 7, which Limits lists
    // as min x, max x, min y, max y.
    turned->SetTransformation(Frame({0, 1}, {-1, 0}, {3.5, 5}));
    contents->AddGeometry(turned);
    contents->AddText(ZemHost::CreateText(sheet.document, "far away", {500, 500}, 3));
    EXPECT_EQ(LimitsOf(contents, false), (Limits{2, 5, 3, 7}));
    // Asked through this interface, the box also takes in the origin, so both minima fall to 0, as
    // in the corners below.
    EXPECT_EQ(LimitsOf(ZemIOrvRepresentation_var{contents}), (Limits{0, 5, 0, 7}));
    Corners corners;
    ZemIOrvRepresentation_var
    {
        contents
        } -> GetBoundingBox(corners[1], corners[2], corners[3], corners[4]);
    EXPECT_EQ(corners, (Points{{0, 0}, {5, 0}, {0, 7}, {5, 7}}));

    // A picture is placed by its centre: at (10, 4) with size 2 by 4 it covers x from 9 to 11 and
    // y from 2 to 6. United with the shape's 2 to 5 and 3 to 7 this gives 2 to 11 and 2 to 7.
    contents->AddPicture(ZemHost::CreatePicture(sheet.document, {10, 4}, 2, 4));
    EXPECT_EQ(LimitsOf(contents, false), (Limits{2, 11, 2, 7}));

    EXPECT_EQ(contents->AddGeometry(ZemHost::CreateText(sheet.document, "no shape", {}, 3)), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
}

TEST(Representation, ItsListsGrowWhatTheCallerHoldsAndWithoutShapesItWritesNoCorners)
{
    Sheet sheet;
    const ZemIOrvRepresentationAccess_var contents = MainOf(ZemHost::CreateSymbolReference(sheet.document));
    Corners box;
    contents->GetBoundingBox(box[1], box[2], box[3], box[4], true);
    EXPECT_EQ(box, Corners{});

    contents->AddPicture(ZemHost::CreatePicture(sheet.document, {10, 4}, 2, 4));
    EXPECT_EQ(LimitsOf(contents, false), (Limits{9, 11, 2, 6})) << "a picture alone";
    EXPECT_EQ(LimitsOf(contents, true), (Limits{0, 11, 0, 6}));

    const ZemBaseUnknown_var shape = ZemHost::CreateRectangle(sheet.document, {}, 2, 2);
    EXPECT_EQ(contents->AddGeometry(shape), S_OK);
    // The list starts with two unrelated objects to show that the getter appends to it and does
    // not clear it first.
    Objects held{sheet.root, sheet.view};
    EXPECT_EQ(contents->GetGeometries(held), S_OK);
    EXPECT_EQ(held, (Objects{sheet.root, sheet.view, shape}));
    EXPECT_EQ(sheet.reports.Take(), Reports::List{});
}

TEST(Representation, AComponentKeepsItsMainOneAgainstANullOneAndReadsAnotherFeatureAsNone)
{
    Sheet sheet;
    const ZemIOrvRepresentationSetAccess_var reference = ZemHost::CreateSymbolReference(sheet.document);
    const ZemBaseUnknown_var main = MainOf(reference);
    EXPECT_EQ(reference->SetRepresentation(nullptr), E_UNEXPECTED);
    EXPECT_EQ(reference->AddComplementaryRepresentation(nullptr), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kNullHandle, kFalseCondition}));
    EXPECT_EQ(MainOf(reference), main);
    EXPECT_TRUE(reference->GetComplementaryRepresentations().IsEmpty());

    // Setting a feature that is no representation succeeds; only the reading finds none in it,
    // returns null and reports that. S_OK here therefore does not promise that MainOf will give
    // something.
    EXPECT_EQ(reference->SetRepresentation(ZemHost::CreateLine(sheet.document, {}, {1, 0})), S_OK);
    EXPECT_FALSE(MainOf(reference));
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
}

TEST(Representation, TheBoxOfAComponentSpansItsMainAndCurrentOnes)
{
    Sheet sheet;
    const ZemIOrvAlternativeRepresentationSet_var reference = TwoPortReference(sheet);
    // This alternative covers y from 8 to 12, above the main shape, so the box tells whether it is
    // counted.
    ZemHost::AddShape(reference->CreateAlternativeRepresentation(),
                      ZemHost::CreateRectangle(sheet.document, {0, 10}, 2, 4));
    ZemHost::AddShape(LeftPort(reference), ZemHost::CreateRectangle(sheet.document, {2, 2}, 2, 2));
    const ZemIOrvAlternativeRepresentationSet_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {});

    EXPECT_EQ(OwnBoxOf(symbol), (Points{{-10, -5}, {10, -5}, {-10, 5}, {10, 5}}));
    // Once current, the alternative raises the top from 5 to 12. Its x range of -1 to 1 lies
    // within -10 to 10 and changes nothing.
    EXPECT_EQ(symbol->SetCurrentRepresentation(symbol->GetAlternativeRepresentations().First()), S_OK);
    EXPECT_EQ(OwnBoxOf(symbol), (Points{{-10, -5}, {10, -5}, {-10, 12}, {10, 12}}));

    // The shift by (1, 0) tells a box shrunk to the origin, which moves to (1, 0), from corners
    // that were not written at all.
    const Points onlyOrigin{{1, 0}, {1, 0}, {1, 0}, {1, 0}};
    // The port's shape covers 1 to 3 in x and y in the port's own frame. With the origin this
    // becomes 0 to 3, and the shift makes x run from 1 to 4. The port's place on the symbol does
    // not enter.
    EXPECT_EQ(OwnBoxOf(LeftPort(symbol), {1, 0}), (Points{{1, 0}, {4, 0}, {1, 3}, {4, 3}}));
    EXPECT_EQ(OwnBoxOf(RightPort(symbol), {1, 0}), onlyOrigin) << "an empty representation";
    LeftPort(symbol)->SetVisuType(OrvPortCircle);
    EXPECT_EQ(OwnBoxOf(LeftPort(symbol), {1, 0}), onlyOrigin) << "a marker";

    const ZemBaseUnknown_var blank =
        ZemHost::PlaceSymbol(sheet.view, ZemHost::CreateSymbolReference(sheet.document), {});
    EXPECT_EQ(OwnBoxOf(blank, {1, 0}), onlyOrigin) << "a symbol without shapes";

    EXPECT_EQ(OwnBoxOf(sheet.NewFeature("OrvSymbolInstance")), Corners{}) << "no representation";
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});
}

TEST(Representation, ASymbolTakesTheBoxOfItsMetadataOnlyWhenThatIsMetadata)
{
    Sheet sheet;
    const Points ofRepresentations{{-10, -5}, {10, -5}, {-10, 5}, {10, 5}};
    const ZemBaseUnknown_var node = sheet.NewFeature("GphNodeProperties");
    Stored(node, "Gph_Width").SetReal(6);
    Stored(node, "Gph_Height").SetReal(4);

    const ZemIOrvApplicativeDataOwner_var symbol = ZemHost::PlaceSymbol(sheet.view, TwoPortReference(sheet), {});
    EXPECT_EQ(OwnBoxOf(symbol), ofRepresentations);
    EXPECT_EQ(symbol->SetApplicativeMetadata(node), S_OK);
    // Width 6 and height 4 are centred on the symbol: x runs from -3 to 3, which the shift by 1
    // turns into -2 to 4, and y from -2 to 2.
    EXPECT_EQ(OwnBoxOf(symbol, {1, 0}), (Points{{-2, -2}, {4, -2}, {-2, 2}, {4, 2}}));

    // A document may link something else there, which gives the symbol no box of its own.
    EXPECT_EQ(Stored(symbol, "applicativeMetaData").SetLink(sheet.NewFeature("KnowledgeParameter")), S_OK);
    EXPECT_EQ(OwnBoxOf(symbol), ofRepresentations);
    EXPECT_EQ(sheet.reports.Take(), Reports::List{});
}

TEST(Representation, ANewMainOneReplacesTheFormerAndIsAnnounced)
{
    Sheet sheet;
    const ZemIOrvRepresentationFactory_var factory = TwoPortReference(sheet);
    const ZemISpecObject_var former = MainOf(factory);
    EventLog events{factory};

    const ZemIOrvRepresentation_var created = factory->CreateRepresentation();

    EXPECT_EQ(MainOf(factory), created);
    EXPECT_NE(created, former);
    // Being replaced does not delete the former main representation, so a caller that still holds
    // it has a live object.
    EXPECT_FALSE(former->IsDeleted());
    EXPECT_EQ(events.Take(), EventLog::List{"ZemCreate"});
}

TEST(AlternativeRepresentations, AReferenceCreatesCopiesAndRemovesThem)
{
    Sheet sheet;
    const ZemIOrvAlternativeRepresentationSet_var set = TwoPortReference(sheet);
    const ZemBaseUnknown_var first = set->CreateAlternativeRepresentation();
    ZemHost::AddShape(first, ZemHost::CreateRectangle(sheet.document, {}, 2, 4));
    const ZemIOrvRepresentationAccess_var copy = set->AddAlternativeRepresentation(first);
    EXPECT_EQ(set->GetAlternativeRepresentations(), (Objects{first, copy}));
    EXPECT_EQ(LimitsOf(copy, false), (Limits{-1, 1, -2, 2}));

    set->SetCurrentRepresentation(first);
    EXPECT_EQ(set->RemoveAlternativeRepresentation(first), S_OK);
    EXPECT_EQ(set->RemoveAlternativeRepresentation(first), S_OK);
    EXPECT_EQ(set->GetAlternativeRepresentations(), Objects{copy});
    // Removal takes the representation out of the set but not out of the current role, so the
    // current one may lie outside the set until another is chosen or null clears it.
    EXPECT_EQ(set->GetCurrentRepresentation(), first);
    EXPECT_EQ(set->SetCurrentRepresentation(nullptr), S_OK);
    EXPECT_FALSE(set->GetCurrentRepresentation());

    EXPECT_FALSE(set->AddAlternativeRepresentation(FirstShapeOf(set)));
    EXPECT_EQ(set->GetAlternativeRepresentations(), Objects{copy});
    ZemISpecObject_var(set)->Delete();
    EXPECT_EQ(set->SetCurrentRepresentation(first), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kNullHandle, kFalseCondition}));
}

TEST(AlternativeRepresentations, NewOnesAreAnnouncedInTurnAndCopiesAreNot)
{
    Sheet sheet;
    const ZemIOrvAlternativeRepresentationSet_var set = ZemHost::CreateSymbolReference(sheet.document);
    EventLog events{set};
    const ZemBaseUnknown_var first = set->CreateAlternativeRepresentation();
    const ZemBaseUnknown_var second = set->CreateAlternativeRepresentation();
    EXPECT_EQ(events.Take(), (EventLog::List{"ZemCreate", "ZemCreate"}));

    const ZemBaseUnknown_var copy = set->AddAlternativeRepresentation(first);
    EXPECT_TRUE(events.Take().empty());
    EXPECT_EQ(set->GetAlternativeRepresentations(), (Objects{first, second, copy}));
}

TEST(AlternativeRepresentations, UndoAndRedoRestoreTheSetAndWhatItsShapesTell)
{
    Sheet sheet;
    const ZemIOrvAlternativeRepresentationSet_var set = TwoPortReference(sheet);
    // Made before the first dump and outside the step, so that the undo takes back the link to the
    // shape and not the shape itself.
    const ZemIOrvSymbolComponentModification_var shape = ZemHost::CreateRectangle(sheet.document, {0, 10}, 2, 4);
    const std::string before = sheet.Dump();
    const ZemBaseUnknown_var made = sheet.Step([&] {
        const ZemBaseUnknown_var alternative = set->CreateAlternativeRepresentation();
        ZemHost::AddShape(alternative, shape);
        set->SetCurrentRepresentation(alternative);
        return alternative;
    });
    const std::string after = sheet.Dump();
    EventLog events{set};

    EXPECT_TRUE(sheet.Undo());
    EXPECT_EQ(sheet.Dump(), before);
    EXPECT_FALSE(set->GetCurrentRepresentation());
    EXPECT_TRUE(sheet.Redo());
    EXPECT_EQ(sheet.Dump(), after);
    EXPECT_EQ(set->GetCurrentRepresentation(), made);

    sheet.Step([&] { set->RemoveAlternativeRepresentation(made); });
    EXPECT_TRUE(sheet.Undo());
    EXPECT_EQ(sheet.Dump(), after);
    // Drops what the undo and redo logged, so that only the shape's own notification is left. Its
    // arrival at the set proves that the undo also restored the path from the shape through the
    // alternative.
    events.Take();
    shape->NotifyModification1();
    EXPECT_EQ(events.Take(), EventLog::List{"ZemTamModifyMatrix"});
    EXPECT_EQ(sheet.reports.Take(), Reports::List{});
}

TEST(AlternativeRepresentations, AnInstanceKeepsThoseItWasGiven)
{
    Sheet sheet;
    const ZemIOrvAlternativeRepresentationSet_var reference = TwoPortReference(sheet);
    reference->CreateAlternativeRepresentation();
    const ZemIOrvAlternativeRepresentationSet_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {});
    const ZemBaseUnknown_var given = symbol->GetAlternativeRepresentations().First();
    const std::string before = sheet.Dump();

    EXPECT_FALSE(symbol->CreateAlternativeRepresentation());
    EXPECT_FALSE(symbol->AddAlternativeRepresentation(given));
    EXPECT_EQ(symbol->RemoveAlternativeRepresentation(given), E_FAIL);

    // The report texts end in mid-word and are matched exactly as they stand.
    const std::string cannotAdd = ": Add a representation in a symbol instanc";
    EXPECT_EQ(sheet.reports.Take(),
              (Reports::List{cannotAdd, cannotAdd, ": Remove a representation in a symbol inst"}));
    EXPECT_EQ(sheet.Dump(), before);
}

TEST(AlternativeRepresentations, ACurrentOneMayNotHoldItsOwnComponent)
{
    Sheet sheet;
    const ZemIOrvAlternativeRepresentationSet_var reference = TwoPortReference(sheet);
    reference->CreateAlternativeRepresentation();
    const ZemIOrvAlternativeRepresentationSet_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {});
    const ZemIOrvRepresentationSetAccess_var port = LeftPort(symbol);
    const ZemBaseUnknown_var group = Group(sheet, {symbol});
    const ZemBaseUnknown_var alternative = symbol->GetAlternativeRepresentations().First();
    ASSERT_EQ(symbol->SetCurrentRepresentation(alternative), S_OK);
    const std::string before = sheet.Dump();

    // Each holder is the component itself or something above it: its group, the root of the view
    // or, for a port, its symbol. As current representation it would close a loop, in which a walk
    // from component to current representation would not end.
    const std::pair<ZemIOrvRepresentationSetAccess_var, ZemBaseUnknown_var> holders[] = {
        {symbol, symbol}, {symbol, group}, {symbol, sheet.root}, {port, port}, {port, symbol}};
    for (const auto& [component, holder] : holders) {
        EXPECT_EQ(component->SetCurrentRepresentation(holder), E_UNEXPECTED) << holder;
        EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition}) << holder;
    }
    EXPECT_EQ(sheet.Dump(), before);
    EXPECT_EQ(symbol->GetCurrentRepresentation(), alternative);
    EXPECT_TRUE(ZemHost::Drawing{sheet.view}.GetRep());
}
