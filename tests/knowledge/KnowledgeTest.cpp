/*
 * Looks up diagram types and view functions in a knowledge engine and checks what they answer
 * about a small sheet. The fixture is itself the sheet, with two symbols joined by a route. Its
 * tests find a function by name, call it with a parameter that holds the view and one for the
 * result, then read the list from the latter. The last test does without the fixture and tries the
 * library where something is lacking.
 */
#include "ZemDictionary.h"
#include "ZemHostKnowledge.h"
#include "ZemIAddTypeLibrary.h"
#include "ZemIAlias.h"
#include "ZemIInstance.h"
#include "ZemIOrvSymbolSet.h"
#include "support/Groups.h"
#include "support/Ports.h"
#include "support/Routes.h"

namespace {

constexpr const char* kTypeLibrary = "ZemOrvSymbolAttributesDictionary";

// The order of members counts: the symbols need the sheet, which is a base and so comes first, the
// route needs a port of both symbols, and the input parameter wraps the sheet's view.
struct Knowledge : testing::Test, Sheet {
    bool Call(const char* function, const Objects& arguments)
    {
        return engine.types.FindFunction(function, "OrvViewMethodPackage")->Call(arguments)->AsBoolean();
    }

    ZemIQorList_var Output() const { return output->AsObject(); }

    ZemHost::Knowledge engine;
    const TwoPortSymbol pump{*this, {0, 0}}, tank{*this, {80, 0}};
    const ZemIOrvRoute_var route = AddRoute(*this, pump.right, tank.left);
    const ZemIQorParm_var input = ZemMake<ZemIQorParm>("view", view);
    const ZemIQorParm_var output = ZemMake<ZemIQorParm>("found");
};

struct EventCounter final : ZemIInstanceListener {
    void Receive(const ZemIInstance_var&, Event event, const ZemUnicodeString&) override { ++counts[event]; }

    std::map<Event, int> counts;
};

} // namespace

TEST_F(Knowledge, KnowsTheTypesOfSymbolsPortsAndRoutes)
{
    const struct {
        ZemIInstance_var instance;
        const char* name;
        const char* displayName;
    } cases[] = {{pump.symbol, "OrvSymbol", "Diagram symbol"},
                 {pump.left, "OrvPort", "Diagram port"},
                 {route, "OrvRoute", "Diagram route"}};
    for (const auto& [instance, name, displayName] : cases) {
        const ZemIType_var type = engine.types.FindType(name, "VandrelPackage");
        ASSERT_TRUE(type) << name;
        EXPECT_EQ(type->displayName, displayName);
        EXPECT_EQ(instance->ListSupportedTypes(), ZemList<ZemIType_var>{type});
        EXPECT_TRUE(instance->IsSupporting(type));
        EXPECT_FALSE(instance->IsSupporting(engine.types.FindType("ORVView")));
    }
    EXPECT_EQ(ZemIInstanceAttributes_var(pump.left)->GetOwner(), pump.symbol);
}

TEST_F(Knowledge, NamesAnInstanceByItsAliasAndTellsItsListeners)
{
    const ZemIInstance_var instance = route;
    EXPECT_EQ(instance->SetLogicalName("Feed"), S_OK);
    EXPECT_EQ(ZemIAlias_var(route)->GetAlias(), "Feed");

    EventCounter counter;
    // Added twice but removed once: the single Modified shows that the second adding does not
    // double events, and the absence of other entries that one removal was enough.
    instance->AddInstanceListener(&counter);
    instance->AddInstanceListener(&counter);
    instance->AdviseModification();
    instance->RemoveInstanceListener(&counter);
    instance->AdviseRemoved();
    EXPECT_EQ(counter.counts, (decltype(counter.counts){{EventCounter::Event::Modified, 1}}));
}

TEST_F(Knowledge, DeclaresTheArgumentsOfTheViewFunctions)
{
    for (const auto& [name, outputName] : {std::pair{"GetSymbols", "symbols"}, std::pair{"GetRoutes", "routes"}}) {
        const ZemIQorFunction_var function = engine.types.FindFunction(name);
        // For GetSymbols this becomes "Boolean in iComponent:ORVView out symbols:List", so order,
        // mode and type are checked in one comparison.
        std::string signature = function->returnType->name;
        for (const auto& [argument, type, mode] : function->GetArguments())
            signature += (mode == ZemQorArgument::Mode::Input ? " in " : " out ") + argument + ':' + type->name;
        EXPECT_EQ(signature, std::string{"Boolean in iComponent:ORVView out "} + outputName + ":List");
    }
}

TEST_F(Knowledge, ListsTheRoutesAndAlsoTheGroupedSymbolsOfAView)
{
    const TwoPortSymbol valve{*this, {0, 50}};
    Group(*this, {pump.symbol, valve.symbol});

    ASSERT_TRUE(Call("GetSymbols", {input, output}));
    EXPECT_EQ(Output()->GetName(), "symbolList");
    // The tank, outside the group, comes first although the pump was made before it. The group is
    // not listed, its two members are.
    EXPECT_EQ(Output()->GetItems(), (Objects{tank.symbol, pump.symbol, valve.symbol}));

    ASSERT_TRUE(Call("GetRoutes", {input, output}));
    EXPECT_EQ(Output()->GetName(), "routesList");
    EXPECT_EQ(Output()->GetItems(), Objects{route});
}

TEST_F(Knowledge, AnswersFalseForBadArgumentsAndForAShortList)
{
    const ZemIQorParm_var noView = ZemMake<ZemIQorParm>("route", route);
    // In turn: no output, a bare view where a parameter is due, a parameter that holds a route,
    // and a bare view as output.
    for (const Objects& arguments :
         {Objects{input}, Objects{view, output}, Objects{noView, output}, Objects{input, view}}) {
        EXPECT_FALSE(Call("GetRoutes", arguments));
        EXPECT_FALSE(Output());
        EXPECT_EQ(reports.Take().size(), 1u);
    }

    // The added line makes the answer false, but the route that was there is still listed.
    ZemIOrvSymbolSet_var(view)->AddRoute(NewFeature("OrvLine"));
    EXPECT_FALSE(Call("GetRoutes", {input, output}));
    EXPECT_EQ(Output()->GetItems(), Objects{route});
    EXPECT_EQ(reports.Take(), (Reports::List{kNullHandle, kFalseCondition}));
}

TEST(TypeLibrary, StopsWhereTheEngineLacksSomething)
{
    Reports reports;
    ZemIAddTypeLibrary_var(ZemInstantiateComponent(kTypeLibrary))->Add();
    EXPECT_EQ(reports.Take(), Reports::List{kNullHandle});

    ZemKnowledgeEngine withoutViews;
    ASSERT_TRUE(withoutViews.LoadTypeLibrary(kTypeLibrary));
    EXPECT_EQ(reports.Take(), Reports::List{kNullHandle});
    // Loading succeeds and adds the types, yet neither function.
    EXPECT_TRUE(withoutViews.types.FindType("OrvRoute"));
    EXPECT_FALSE(withoutViews.types.FindFunction("GetSymbols") || withoutViews.types.FindFunction("GetRoutes"));
}
