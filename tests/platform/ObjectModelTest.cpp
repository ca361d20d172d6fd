/*
 * Checks the object model beneath the features: which registered extension answers a cast, how
 * long an extension's data lives, how events travel between connected objects, and the form of an
 * assertion report. The test types at the top are tied to feature types by the registration
 * macros, and the tests then reach them by casting handles. A counter raised through one interface
 * and read through another serves as the probe for whether two casts met the same extension.
 */
#include "ZemIModelEvents.h"
#include "ZemOrvChecks.h"
#include "ZemOsmCloningService.h"
#include "ZemRegistration.h"
#include "ZemStartUp.h"
#include "support/Sheet.h"

ZEM_DECLARE_HANDLE(TestIName);
ZEM_DECLARE_HANDLE(TestICounter);
ZEM_DECLARE_HANDLE(TestITally);

class TestIName : public ZemBaseUnknown {
    // The id is fixed here because a test compares it, as two 64-bit halves, with what ClassId
    // returns.
    ZEM_DECLARE_INTERFACE(TestIName, "00112233-4455-6677-8899-AABBCCDDEEFF");

public:
    virtual std::string GetName() = 0;
};

class TestICounter : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(TestICounter);

public:
    virtual void Count() = 0;
};

class TestITally : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(TestITally);

public:
    virtual int GetTally() = 0;
};

// Makes TestICounter available on a class that does not derive from it, by passing the call on to
// the target.
template <class Extension>
class TestICounterTie final : public ZemTie<TestICounter, Extension> {
    void Count() override { this->Target().Count(); }
};

template <class Extension>
class TestITallyTie final : public ZemTie<TestITally, Extension> {
    // Reads the field directly, so a class tied to TestITally needs an accessible member named
    // tally.
    int GetTally() override { return this->Target().tally; }
};

struct TestAnimalName final : TestIName {
    std::string GetName() override { return "animal"; }
};

struct TestDogName final : TestIName {
    std::string GetName() override { return "dog"; }
};

// Tied to two interfaces under the same types, so Count through one has to show in the tally read
// through the other.
struct TestCounter : ZemBaseUnknown {
    void Count() { ++tally; }
    int tally = 0;
};

// A type of its own so that it can be registered as creatable by name while TestCounter stays
// without such a registration.
struct TestNamedCounter final : TestCounter {};

// Asks for TestITally, which is registered for TestStone without a condition; asking for TestIName
// here would lead back to this same function.
bool HasCounted(ZemBaseUnknown* object)
{
    return TestITally_var(object)->GetTally() > 0;
}

struct TestStoneName final : TestIName {
    std::string GetName() override { return "stone"; }
};

// The extensions are registered before their types, and the derived types before their parents.
ZEM_REGISTER_BOA(TestDogName, TestIName, CodeExtension, "TestDog");
ZEM_REGISTER_BOA(TestAnimalName, TestIName, CodeExtension, "TestAnimal");
ZEM_REGISTER_BOA_IF(HasCounted, TestStoneName, TestIName, CodeExtension, "TestStone");
ZEM_REGISTER_TIE(TestCounter, TestICounter, DataExtension, "TestAnimal", "TestStone");
ZEM_REGISTER_TIE(TestCounter, TestITally, DataExtension, "TestAnimal", "TestStone");
ZEM_REGISTER_CREATABLE(TestNamedCounter, TestICounter);
ZEM_REGISTER_TIE(TestNamedCounter, TestITally, Implementation, "ZemNull");

// TestPuppy leads through TestDog to TestAnimal. The fourth entry, "Pet", is a further name to
// which IsAKindOf answers yes.
const ZemStartUp kStartUps[] = {{"TestPuppy", "TestDog", {}, "Pet"},
                                {"TestDog", "TestAnimal", {}},
                                {"TestCat", "TestAnimal", {}},
                                {"TestAnimal", nullptr, {}},
                                {"TestStone", nullptr, {}}};

TEST(Dictionary, TheMostDerivedRegistrationWins)
{
    Sheet sheet;
    // TestCat has no name registered and takes that of its parent; the puppy takes TestDog's,
    // which is nearer than TestAnimal's.
    EXPECT_EQ(TestIName_var(sheet.NewFeature("TestCat"))->GetName(), "animal");
    const ZemISpecObject_var puppy = sheet.NewFeature("TestPuppy");
    EXPECT_EQ(TestIName_var(puppy)->GetName(), "dog");
    EXPECT_TRUE(puppy->IsAKindOf("TestAnimal") && puppy->IsAKindOf("Pet") && !puppy->IsAKindOf("TestCat"));

    EXPECT_FALSE(TestIName_var{sheet.root});
    // The failed cast alone gives a null handle; the exception comes from calling through it.
    EXPECT_THROW(TestIName_var(sheet.root)->GetName(), ZemError);
    EXPECT_EQ(TestIName::ClassId(), (IID{{0x0011223344556677, 0x8899AABBCCDDEEFF}}));
}

TEST(Dictionary, TwoTiesReachOneExtensionThatOutlivesItsHandles)
{
    Sheet sheet;
    // Both temporary handles are gone after this statement, so the feature is fetched again from
    // the document. A tally of 1 then shows that the count was kept with the feature.
    TestICounter_var(sheet.NewFeature("TestCat"))->Count();
    const ZemISpecObject_var cat = sheet.document->ListFeatures().Last();
    EXPECT_EQ(TestITally_var(cat)->GetTally(), 1);
    EXPECT_EQ(TestITally_var(sheet.NewFeature("TestCat"))->GetTally(), 0);

    // The handles reach different extensions, yet compare equal because they belong to one
    // feature. Locate finds the cat by the same rule, at position 2 counting from 1.
    EXPECT_EQ(TestITally_var{cat}, TestIName_var{cat});
    EXPECT_EQ((ZemListValZemBaseUnknown_var{nullptr, TestIName_var{cat}}).Locate(TestITally_var{cat}), 2);
}

TEST(Dictionary, AConditionIsAskedAtEveryCast)
{
    Sheet sheet;
    const TestICounter_var stone = sheet.NewFeature("TestStone");
    // The same stone fails the cast at a tally of 0 and passes it after one Count, so the first
    // answer must not be remembered.
    EXPECT_FALSE(TestIName_var{stone});
    stone->Count();
    EXPECT_TRUE(TestIName_var{stone});
}

TEST(Dictionary, AClassCreatedByNameIsNewEachTime)
{
    const TestICounter_var counter = ZemInstantiateComponent("TestNamedCounter");
    counter->Count();
    EXPECT_EQ(TestITally_var(counter)->GetTally(), 1);
    EXPECT_EQ(TestITally_var(ZemInstantiateComponent("TestNamedCounter"))->GetTally(), 0);
    // TestCounter has ties but no creatable registration, so its name yields null.
    EXPECT_FALSE(ZemInstantiateComponent("TestCounter"));
}

TEST(ModelEvents, ReachAConnectedObjectOnceEvenInARing)
{
    Sheet sheet;
    const ZemIModelEvents_var father = sheet.root;
    const ZemIModelEvents_var child = sheet.NewFeature("GolText");
    ZemListValZemBaseUnknown_var heard;
    // Listens at the father, so an event about the child is heard only if the connection carries
    // it there.
    auto subscription = father->GetDispatcher().Subscribe([&](const auto& event) { heard.Append(event.GetSubject()); });

    father->ConnectTo(child);
    father->ConnectTo(child);
    // Closes the ring; an event must not go round it and be heard again.
    child->ConnectTo(father);
    ZemDispatch(ZemModify{child});
    // One call undoes both earlier connections, as the next event about the child is no longer
    // heard.
    father->DeconnectFrom(child);
    ZemDispatch(ZemModify{child});
    // Ends the listening, so even an event about the father himself adds nothing. One entry is
    // left from three dispatches.
    subscription.reset();
    ZemDispatch(ZemModify{father});
    EXPECT_EQ(heard, ZemListValZemBaseUnknown_var{child});
}

TEST(AssertionReport, HasOneFormAndTwoDestinations)
{
    std::vector<std::pair<ZemLog::Destination, std::string>> logged;
    ZemLog::SetListener([&](auto destination, std::string_view message) { logged.emplace_back(destination, message); });
    testing::internal::CaptureStdout();
    for (const bool isDevelopment : {true, false}) {
        ZemLog::SetDevelopmentStage(isDevelopment);
        ZemOrvReportAssertion("", "Add a representation in a symbol instance is not authorized", "src/Some.cpp", 7);
    }
    // The listener holds a reference to logged and must be removed before that list goes out of
    // scope.
    ZemLog::SetListener({});

    // The text is cut after 40 characters, the directory is dropped, and the line number is padded
    // to four places.
    const std::string message =
        ">> ASSERTION FAILED : Add a representation in a symbol instanc [File: Some.cpp:   7].<<\n";
    // Two reports were made but the message is printed once, whereas the log gets both, each under
    // its own destination.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), message);
    EXPECT_EQ(logged,
              (decltype(logged){{ZemLog::Destination::AbendLog, message}, {ZemLog::Destination::ErrorLog, message}}));
}

TEST(Dictionary, AnExtensionLivesWithItsFeatureAlsoInTheUndoHistoryAndACopyGetsItsOwn)
{
    Sheet sheet;
    const ZemISpecObject_var cat = sheet.NewFeature("TestCat");
    TestICounter_var(cat)->Count();
    sheet.Step([&] { cat->Delete(); });
    ASSERT_TRUE(sheet.Undo());
    EXPECT_FALSE(cat->IsDeleted());
    EXPECT_EQ(TestITally_var(cat)->GetTally(), 1);
    sheet.Step([&] { cat->Delete(); });
    // Deletes and restores the cat repeatedly and ends with an undo, so it is alive again when its
    // tally is read.
    ASSERT_TRUE(sheet.Undo() && sheet.Redo() && sheet.Undo());
    EXPECT_EQ(TestITally_var(cat)->GetTally(), 1);

    ZemOsmCloningService cloning;
    cloning.OpenTransaction(cat, sheet.document);
    cloning.AddFeatureToClone(cat, sheet.document);
    cloning.Clone();
    const ZemISpecObject_var copy = sheet.document->ListFeatures().Last();
    // Had nothing been cloned, the last feature could be the cat itself, and the tally below would
    // say nothing about a copy.
    ASSERT_FALSE(copy->IsEqual(cat.Get()));
    // The original stands at 1, so 0 shows that the copy starts with a new counter instead of
    // taking over the value.
    EXPECT_EQ(TestITally_var(copy)->GetTally(), 0);
}
