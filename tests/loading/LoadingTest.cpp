/*
 * Loads the library into a running process and checks that a route made beforehand gains its
 * interface and that the dictionary knows the library's classes. The document and route, and the
 * checks that the interface is still absent, must come before dlopen.
 */
#include "ZemDictionary.h"
#include "ZemIOrvRouteIntersections.h"
#include "ZemStartUp.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>

TEST(Loading, FillsTheDictionaryEvenForFeaturesThatExistAlready)
{
    static const ZemStartUp startUp{
        "OrvRoute", nullptr, {{"gapSegmentID", ZemAttributeType::IntegerList, std::vector{2.0}}}};
    const ZemIContainer_var document = ZemIContainer::Create("OrvFeatCont");
    const ZemISpecObject_var route = startUp.Instanciate(document);
    const IID gapAccess = IID::Parse("1AE39143-EA1C-484B-A090-4292BFF3D4EF");
    ASSERT_FALSE(ZemIOrvRouteIntersections_var{route});
    ASSERT_FALSE(ZemDictionary::FindInterface(gapAccess));

    void* library = dlopen(VANDREL_LIBRARY, RTLD_NOW);
    ASSERT_TRUE(library) << dlerror();

    // The list set up above holds one value, which counts as one gap.
    EXPECT_EQ(ZemIOrvRouteIntersections_var(route)->GetNumberOfGaps(), 1);
    const ZemMetaClass* interface = ZemDictionary::FindInterface(gapAccess);
    ASSERT_TRUE(interface);
    EXPECT_STREQ(interface->IsA(), "ZemIOrvRouteIntersectionsAccess");
    EXPECT_EQ(interface->GetFWname(), "Vandrel");

    const auto* exported = static_cast<const IID*>(dlsym(library, "IID_ZemIOrvRouteIntersectionsAccess"));
    EXPECT_TRUE(exported && *exported == gapAccess);

    // Entries are counted one by one, classes once: 176 entries over 172 classes leave four for
    // classes already counted.
    std::set<const ZemMetaClass*> classes;
    std::size_t entries = 0;
    for (const ZemDictionaryEntry* entry : ZemDictionary::GetEntries()) {
        if (entry->extension->GetFWname() != "Vandrel") continue;
        classes.insert(entry->extension);
        ++entries;
    }
    EXPECT_EQ(entries, 176u);
    EXPECT_EQ(classes.size(), 172u);
}
