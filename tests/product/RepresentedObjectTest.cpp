/*
 * Checks how symbols, ports and routes keep a link to the product component they represent, and
 * whom they tell when it changes. A link is set through a descriptor that designates a component,
 * and read back by binding the descriptor that the object returns. Listening texts, linked into
 * representations, record each announcement so that tests can compare senders and contents. A
 * further extension keeps whole lists, to exercise the list form of the same interface.
 */
#include "ZemHostProduct.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvPLMInformationAccess.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvRepresentedObjectAccess.h"
#include "ZemIOrvRepresentedObjectAccessListener.h"
#include "ZemOrvRepresentedObjectAccessAdapter.h"
#include "ZemRegistration.h"
#include "ZemStartUp.h"
#include "support/Ports.h"
#include "support/Routes.h"

using Status = ZemOmbLinkStatusServices::LinkResolutionStatus;

/// A text of an application that shows what its component stands for.
class ListeningText final : public ZemIOrvRepresentedObjectAccessListener {
public:
    void RepresentedObjectChanged(const ZemBaseUnknown_var& object, const Objects& represented) override
    {
        // Only addresses are kept, for comparing identity; they do not keep the objects alive.
        // When a link is cleared, the first represented object is null and the second address is
        // nullptr.
        news.push_back({object.GetImpl(), represented.First().GetImpl()});
    }

    /// The sender and the descriptor of each call.
    using News = std::vector<std::pair<const void*, const void*>>;
    News news;
};

// A new feature of this type is implemented by ListeningText through the registration below, which
// the cast in Listen relies on.
const ZemStartUp kProductLabel{"ProductLabel", "GolText", {}};
ZEM_REGISTER_BOA(ListeningText, ZemIOrvRepresentedObjectAccessListener, DataExtension, "ProductLabel");

/// The extension of an application whose symbols support the list form.
class ListKeeper final : public ZemOrvRepresentedObjectAccessAdapter {
    HRESULT SetRepresentedObjectsInternal(const Objects& objects) override
    {
        _objects = objects;
        return S_OK;
    }

    HRESULT GetRepresentedObjectsInternal(Objects& objects) override
    {
        // Appends and does not clear first, so a caller who passes a list that already holds
        // objects gets them back together with these.
        objects.AppendAll(_objects);
        return S_OK;
    }

    Objects _objects;
};

const ZemStartUp kListSymbol{"ListSymbol", "OrvSymbolInstance", {}};
ZEM_REGISTER_TIE(ListKeeper, ZemIOrvRepresentedObjectAccess, DataExtension, "ListSymbol");

struct RepresentedObject : testing::Test {
    // The core type is optional so that a test can pass std::nullopt and get a component that has
    // none.
    static ZemIPLMComponent_var NewComponent(std::optional<ZemPLMCoreType> coreType = ZemPLMCoreType::Instance)
    {
        return ZemHost::CreateProductComponent({"Pump", coreType});
    }

    // Gives a null handle when the object has no link that resolves, so comparing the result with
    // a component checks both the call and the binding.
    static ZemBaseUnknown_var Read(const ZemIOrvRepresentedObjectAccess_var& object)
    {
        PLMIOmbVirtualObjectDescriptor_var descriptor;
        ZemBaseUnknown_var represented;
        if (object->GetRepresentedObject(descriptor, nullptr) == S_OK) descriptor->Bind(represented);
        return represented;
    }

    /// Adds a listening text to a representation, and gives what it will hear.
    const ListeningText::News& Listen(const ZemBaseUnknown_var& representation) const
    {
        const ZemIOrvRepresentedObjectAccessListener_var text = sheet.NewFeature("ProductLabel");
        // The text is found through this link of the representation, so it must be made before the
        // change that the text is to hear.
        EXPECT_EQ(Stored(representation, "text").SetLink(text), S_OK);
        // A reference and not a copy: the tests take it before the change and read afterwards what
        // has been added.
        return static_cast<ListeningText&>(*text).news;
    }

    // The symbol and the route are built on the sheet, and the handles below are taken from the
    // symbol, so this order of declaration has to be kept.
    Sheet sheet;
    const TwoPortSymbol box{sheet, {}};
    const ZemIOrvRoute_var route = AddRoute(sheet, {50, 0}, kRight, {90, 0}, kLeft);
    const ZemIOrvRepresentedObjectAccess_var symbol = box.symbol;
    const ZemIOrvPLMInformationAccess_var identity = box.symbol;
    // Holding the component here keeps the link to it whole: a component goes away with its last
    // handle, and links to it then break.
    const ZemIPLMComponent_var pump = NewComponent();
    const PLMIOmbVirtualObjectDescriptor_var pumpDescriptor = ZemHost::Designate(pump);
};

TEST_F(RepresentedObject, IsSetReadAndClearedOnSymbolsPortsAndRoutes)
{
    const std::pair<ZemIOrvRepresentedObjectAccess_var, const char*> objects[] = {
        {symbol, "OrvSymbol"}, {box.left, "OrvPort"}, {route, "OrvRoute"}};
    for (const auto& [object, typeName] : objects) {
        const ZemIOrvPLMInformationAccess_var information = object;
        ZemUnicodeString text;
        EXPECT_EQ(information->GetTypeName(text), S_OK);
        EXPECT_EQ(text, typeName);

        EXPECT_EQ(object->SetRepresentedObject(pumpDescriptor), S_OK);
        EXPECT_EQ(Read(object), pump);
        EXPECT_EQ(information->GetRelationId(text), S_OK);
        // The relation is identified by the number of the object that holds the link, not by
        // anything of the pump.
        EXPECT_EQ(text, std::to_string(ZemISpecObject_var(object)->GetNumber()));

        // A null descriptor clears the link and succeeds; it is the reads after it that fail, with
        // E_FAIL.
        EXPECT_EQ(object->SetRepresentedObject(nullptr), S_OK);
        PLMIOmbVirtualObjectDescriptor_var descriptor;
        EXPECT_EQ(object->GetRepresentedObject(descriptor, nullptr), E_FAIL);
        EXPECT_EQ(information->GetRelationId(text), E_FAIL);
        EXPECT_EQ(information->GetPLMType(text), E_FAIL);
    }
}

TEST_F(RepresentedObject, ALinkBreaksWithItsTargetAndIsNotReplacedByABrokenOne)
{
    // Not const, unlike the other components, because the test lets go of it to break the link.
    ZemIPLMComponent_var valve = NewComponent();
    const PLMIOmbVirtualObjectDescriptor_var valveDescriptor = ZemHost::Designate(valve);
    symbol->SetRepresentedObject(valveDescriptor);
    PLMIOmbVirtualObjectDescriptor_var descriptor;
    // Starts as the opposite of what is expected, so the check passes only if the call wrote the
    // status.
    Status status = Status::Broken;
    EXPECT_EQ(symbol->GetRepresentedObject(descriptor, &status), S_OK);
    EXPECT_EQ(status, Status::Resolved);

    valve = nullptr;
    // The status is written even though the call fails, which lets a caller tell that a link
    // exists but is broken.
    EXPECT_EQ(symbol->GetRepresentedObject(descriptor, &status), E_FAIL);
    EXPECT_EQ(status, Status::Broken);

    symbol->SetRepresentedObject(pumpDescriptor);
    // A descriptor whose component is gone is refused before the old link is touched, so the
    // symbol still gives the pump.
    EXPECT_EQ(symbol->SetRepresentedObject(valveDescriptor), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());
    EXPECT_EQ(Read(symbol), pump);
}

TEST_F(RepresentedObject, TheTextsOfTheMainAndTheCurrentRepresentationAreTold)
{
    const ZemIOrvRepresentationSetAccess_var representations = symbol;
    const ZemIOrvRepresentationFactory_var factory = symbol;
    const ZemBaseUnknown_var current = factory->CreateComplementaryRepresentation();
    representations->SetCurrentRepresentation(current);
    const auto& inMain = Listen(representations->GetRepresentation());
    const auto& inCurrent = Listen(current);
    // This representation is neither the main nor the current one, so its text must hear nothing.
    const auto& inOther = Listen(factory->CreateComplementaryRepresentation());

    symbol->SetRepresentedObject(pumpDescriptor);
    symbol->SetRepresentedObject(nullptr);
    // One entry for each call, in order: first the descriptor that was set, then nullptr for the
    // clearing. The sender is the symbol, not the representation holding the text.
    const ListeningText::News expected{{symbol.GetImpl(), pumpDescriptor.GetImpl()}, {symbol.GetImpl(), nullptr}};
    EXPECT_EQ(inMain, expected);
    EXPECT_EQ(inCurrent, expected);
    EXPECT_TRUE(inOther.empty());
}

TEST_F(RepresentedObject, ARouteTellsTheTextsOfTheSymbolsOnIt)
{
    const ZemIOrvRepresentationFactory_var label = sheet.NewFeature("OrvSymbolOnRoute");
    Stored(route, "symbolsList").SetLink(label);
    const auto& news = Listen(label->CreateRepresentation());

    ZemIOrvRepresentedObjectAccess_var(route)->SetRepresentedObject(pumpDescriptor);
    // The text hangs on the label, but the sender it is told of is the route, whose link changed.
    EXPECT_EQ(news, (ListeningText::News{{route.GetImpl(), pumpDescriptor.GetImpl()}}));
}

TEST_F(RepresentedObject, ListsAreLeftToDerivedExtensionsAndLongOnesToRoutes)
{
    const Objects two{pump, NewComponent()};
    // The same two objects get different answers: a symbol rejects the argument, while the route
    // fails with E_UNEXPECTED, as nothing derived is there to keep the list.
    EXPECT_EQ(symbol->SetRepresentedObjects(two), E_INVALIDARG);
    EXPECT_EQ(ZemIOrvRepresentedObjectAccess_var(route)->SetRepresentedObjects(two), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{": This function must be overwrited", kFalseCondition}));
}

TEST_F(RepresentedObject, AListThatADerivedExtensionKeepsIsAnnounced)
{
    const ZemIOrvRepresentedObjectAccess_var derived = sheet.NewFeature("ListSymbol");
    const auto& news = Listen(ZemIOrvRepresentationFactory_var(derived)->CreateRepresentation());

    EXPECT_EQ(derived->SetRepresentedObjects({pump}), S_OK);

    // With the list form the text is told of the object in the list, here the pump itself, and not
    // of a descriptor as with a single link.
    EXPECT_EQ(news, (ListeningText::News{{derived.GetImpl(), pump.GetImpl()}}));
    Objects objects;
    EXPECT_EQ(derived->GetRepresentedObjects(objects), S_OK);
    EXPECT_EQ(objects, Objects{pump});
    // The list from the call before is passed again without being emptied. It holds the pump once,
    // the extension appends it once more, and two objects exceed the one that a symbol may have.
    EXPECT_EQ(derived->GetRepresentedObjects(objects), E_FAIL) << "the list is now too long for a symbol";
}

TEST_F(RepresentedObject, TheCoreTypeOfItsComponentIsNamed)
{
    // Values 0 to 5 have names, 6 is the first beyond them, and the last case has no core type at
    // all. The name starts as a marker text, so the failing cases also show that the output is
    // left alone.
    const struct {
        std::optional<ZemPLMCoreType> coreType;
        HRESULT result;
        const char* name;
    } cases[] = {
        {ZemPLMCoreType{0}, S_OK, "PLMCoreReference"},    {ZemPLMCoreType{1}, S_OK, "PLMCoreInstance"},
        {ZemPLMCoreType{2}, S_OK, "PLMCoreRepReference"}, {ZemPLMCoreType{3}, S_OK, "PLMCoreRepInstance"},
        {ZemPLMCoreType{4}, S_OK, "PLMConnection"},       {ZemPLMCoreType{5}, S_OK, "PLMPort"},
        {ZemPLMCoreType{6}, E_FAIL, "untouched"},         {std::nullopt, E_UNEXPECTED, "untouched"},
    };
    for (const auto& [coreType, result, expectedName] : cases) {
        // The local handle keeps the component alive until its type has been read; in the next
        // round a new link replaces the one then broken.
        const ZemIPLMComponent_var component = NewComponent(coreType);
        symbol->SetRepresentedObject(ZemHost::Designate(component));
        ZemUnicodeString name = "untouched";
        EXPECT_EQ(identity->GetPLMType(name), result);
        EXPECT_EQ(name, expectedName);
    }
    // Taken once after all eight cases, of which two fail: only one report is made, about a null
    // pointer.
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullPointer});
}

TEST_F(RepresentedObject, WithoutAnObjectToBindTheComponentIsTheLastOfThePath)
{
    const ZemIPLMComponent_var plant = NewComponent(), line = NewComponent();
    ZemIPLMComponent_var component;
    symbol->SetRepresentedObject(ZemHost::Designate(pump, {plant, line}));
    EXPECT_EQ(identity->GetPLMComponent(symbol, component), S_OK);
    EXPECT_EQ(component, pump);

    // With no object designated, the path of plant and line decides, and its last element, the
    // line, is the answer. The handle still held the pump, so it must have been overwritten.
    symbol->SetRepresentedObject(ZemHost::Designate(nullptr, {plant, line}));
    EXPECT_EQ(identity->GetPLMComponent(symbol, component), S_OK);
    EXPECT_EQ(component, line);
}
