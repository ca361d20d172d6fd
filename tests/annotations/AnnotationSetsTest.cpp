/*
 * Checks how annotation sets sort what they are given: pictures go to one list of the
 * representation, other annotations to another. `NewHolders` supplies three kinds of set, each
 * paired with the representation whose lists the tests then read, so one loop covers them.
 * Refusals are judged by result code, by the reports raised and by an unchanged dump of the sheet.
 */
#include "ZemHostShapes.h"
#include "ZemIAnnSet.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemITamPictureSet.h"
#include "support/Ports.h"

namespace {

/// A set, and the representation in which it keeps what it is given.
struct Holder {
    ZemBaseUnknown_var set;
    ZemBaseUnknown_var representation;
};

std::vector<Holder> NewHolders(const Sheet& sheet)
{
    const ZemIOrvRepresentationFactory_var reference = TwoPortReference(sheet);
    const ZemBaseUnknown_var alternative = reference->CreateComplementaryRepresentation();
    const ZemBaseUnknown_var bare = sheet.NewFeature("OrvRepresentation");
    // The reference keeps annotations in its main representation, while the other two sets are
    // representations themselves and so stand on both sides.
    return {{reference, Stored(reference, "compRepresentation").GetLink()}, {alternative, alternative}, {bare, bare}};
}

} // namespace

TEST(AnnotationSets, KeepPicturesApartAndListThemLast)
{
    Sheet sheet;
    for (const auto& [set, representation] : NewHolders(sheet)) {
        const Objects pictures{sheet.NewFeature("GolPicture"), sheet.NewFeature("GolPicture")};
        // Lists count from one. One picture enters as an annotation and the other as a picture,
        // yet both must land in `pictures`.
        EXPECT_EQ(ZemIAnnSet_var(set)->AddAnnotation(pictures[1].Get()), S_OK);
        EXPECT_EQ(ZemITamPictureSet_var(set)->AddPicture(pictures[2]), S_OK);
        Objects texts;
        for (const char* kind : {"GolText", "RekArrow", "RekBalloon", "GolTable", "GolAnnSymbol", "AnnAppText"}) {
            texts.Append(sheet.NewFeature(kind));
            EXPECT_EQ(ZemIAnnSet_var(set)->AddAnnotation(texts.Last().Get()), S_OK) << kind;
        }
        EXPECT_EQ(Stored(representation, "text").GetLinks(), texts);
        EXPECT_EQ(Stored(representation, "pictures").GetLinks(), pictures);

        Objects listed;
        EXPECT_EQ(ZemITamPictureSet_var(set)->GetPictures(listed), S_OK);
        // `GetAnnotations` appends to what `GetPictures` has left in `listed`, so 2 pictures, 6
        // texts and the 2 pictures again make 10 entries.
        EXPECT_EQ(ZemIAnnSet_var(set)->GetAnnotations(listed), S_OK);
        Objects expected = pictures;
        expected.AppendAll(texts);
        expected.AppendAll(pictures);
        EXPECT_EQ(listed, expected);
    }
}

TEST(AnnotationSets, RefuseAllElse)
{
    Sheet sheet;
    const ZemBaseUnknown_var shape = sheet.NewFeature("OrvLine"), text = sheet.NewFeature("GolText");
    for (const Holder& holder : NewHolders(sheet)) {
        const std::string before = sheet.Dump();
        EXPECT_EQ(ZemIAnnSet_var(holder.set)->AddAnnotation(shape.Get()), E_INVALIDARG);
        EXPECT_EQ(ZemIAnnSet_var(holder.set)->AddAnnotation(nullptr), E_UNEXPECTED);
        EXPECT_EQ(ZemITamPictureSet_var(holder.set)->AddPicture(text), E_UNEXPECTED);
        // The reports come in the order of the three calls, and each holder must raise exactly
        // these.
        EXPECT_EQ(sheet.reports.Take(), (Reports::List{": Unexpected child type", kNullPointer, kNullHandle}));
        EXPECT_EQ(sheet.Dump(), before);
    }

    const ZemIAnnSet_var withoutRepresentation = sheet.NewFeature("OrvSymbolInstance");
    Objects listed;
    EXPECT_EQ(withoutRepresentation->AddAnnotation(text.Get()), E_UNEXPECTED);
    EXPECT_EQ(withoutRepresentation->GetAnnotations(listed), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
}
