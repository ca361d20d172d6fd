/*
 * Checks what a component reference and a route on a sheet do with the metadata, parameters,
 * shapes and alternative representations given to them. The fixture makes both objects anew for
 * each test, and the tests reach further abilities of an object by assigning its handle to handles
 * of other interfaces. Two empty classes, registered under one feature type, supply metadata that
 * is drawn and sends events. Several refused calls are checked both by the code they return and by
 * the reports gathered on the sheet.
 */
#include "ZemHostShapes.h"
#include "ZemIAlias.h"
#include "ZemIModelEvents.h"
#include "ZemIOrv2DShapeSet.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemIOrvApplicativeDataOwner.h"
#include "ZemIOrvApplicativeMetadata.h"
#include "ZemIOrvVisualizableMetadata.h"
#include "ZemIParmPublisher.h"
#include "ZemNavigInstance.h"
#include "ZemRegistration.h"
#include "ZemStartUp.h"
#include "support/EventLog.h"
#include "support/Ports.h"

// The metadata of an application that draws it.
class ShownMetadata final : public ZemIOrvVisualizableMetadata {};
class ShownMetadataEvents final : public ZemExtIModelEvents {};

// The type name ties the parts together: both registrations below must repeat it, so that a new
// feature of this type is visualizable metadata and can also send model events.
const ZemStartUp kShownProperties{"ShownProperties", "GphRouteProperties", {}};
ZEM_REGISTER_BOA(ShownMetadata, ZemIOrvVisualizableMetadata, CodeExtension, "ShownProperties");
ZEM_REGISTER_TIE(ShownMetadataEvents, ZemIModelEvents, DataExtension, "ShownProperties");

// Members are initialized in the order of their declaration and destroyed in reverse, so the sheet
// has to stay first: the others are made from it and are let go before it.
struct Integration : testing::Test {
    Sheet sheet;
    const ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(sheet.document);
    const ZemIOrvAlternativeRepresentationSet_var alternatives = reference;
    const ZemIOrvApplicativeDataOwner_var route = sheet.NewFeature("OrvRoute");
};

TEST_F(Integration, MetadataBelongsToItsFirstOwnerAndMayBeLinkedByOthers)
{
    const ZemIOrvApplicativeMetadata_var metadata = sheet.NewFeature("GphViewProperties");
    const ZemIOrvApplicativeDataOwner_var other = reference;
    EXPECT_FALSE(route->GetApplicativeMetadata());
    EXPECT_EQ(route->SetApplicativeMetadata(metadata), S_OK);
    EXPECT_EQ(route->SetApplicativeMetadata(metadata), S_FALSE);
    // Linking from a second object succeeds with S_OK, yet the metadata goes on naming the route,
    // its first owner, as the last check shows.
    EXPECT_EQ(other->SetApplicativeMetadata(metadata), S_OK);

    EXPECT_EQ(other->GetApplicativeMetadata(), metadata);
    EXPECT_EQ(metadata->GetApplicativeDataOwner(), route);
}

TEST_F(Integration, ShownMetadataIsAnnouncedThroughItsOwnerOnceItIsStored)
{
    Objects announced;
    // The subscription is on the route, not on the metadata, so an object lands in the list only
    // if the route passes the news on.
    const auto subscription = ZemIModelEvents_var(route)->GetDispatcher().Subscribe(
        [&](const ZemModelNotification& news) { announced.Append(news.GetSubject()); });
    const ZemISpecObject_var shown = sheet.NewFeature("ShownProperties"), deleted = sheet.NewFeature("ShownProperties");
    deleted->Delete();

    EXPECT_EQ(route->SetApplicativeMetadata(sheet.NewFeature("GphViewProperties")), S_OK);
    EXPECT_EQ(route->SetApplicativeMetadata(shown), S_OK);
    // Neither a deleted object nor one that is no metadata is accepted. The two refusals leave two
    // reports in all, announce nothing, and the metadata stored before them stays in place.
    EXPECT_EQ(route->SetApplicativeMetadata(deleted), E_UNEXPECTED);
    EXPECT_EQ(route->SetApplicativeMetadata(reference), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), (Reports::List{kFalseCondition, kNullHandle}));
    EXPECT_EQ(announced, Objects{shown});
    EXPECT_EQ(route->GetApplicativeMetadata(), shown);
}

TEST_F(Integration, ReplacedMetadataIsNoLongerHeardByItsOwner)
{
    const ZemBaseUnknown_var first = sheet.NewFeature("ShownProperties"), second = sheet.NewFeature("ShownProperties");
    const auto heardAfterModifying = [&](const ZemBaseUnknown_var& metadata) {
        // A fresh log for each call keeps out whatever the route sent while its metadata was being
        // set, so the answer is about this one modification.
        EventLog events{route};
        ZemDispatch(ZemModify{metadata});
        return events.TakeAny();
    };
    EXPECT_EQ(route->SetApplicativeMetadata(first), S_OK);
    EXPECT_TRUE(heardAfterModifying(first));

    EXPECT_EQ(route->SetApplicativeMetadata(second), S_OK);
    EXPECT_FALSE(heardAfterModifying(first));
    EXPECT_TRUE(heardAfterModifying(second));

    // The replacement is of the plain type here, which shows that the old metadata is let go
    // whatever kind follows it.
    EXPECT_EQ(route->SetApplicativeMetadata(sheet.NewFeature("GphViewProperties")), S_OK);
    EXPECT_FALSE(heardAfterModifying(second));
}

TEST_F(Integration, AComponentKeepsTheParametersThatItPublishes)
{
    const ZemIParmPublisher_var publisher = reference;
    const auto newParameter = [&] { return ZemHost::CreateFeature(publisher->GetFactory(), "KnowledgeParameter"); };
    const Objects parameters{newParameter(), newParameter(), newParameter()};
    EXPECT_TRUE(publisher->AllowUserAppend());
    for (const ZemBaseUnknown_var& parameter : parameters) EXPECT_EQ(publisher->AppendElement(parameter), S_OK);
    // Appending a parameter that is already there changes nothing and gives S_FALSE, while
    // removing one that is gone is a failure, E_FAIL.
    EXPECT_EQ(publisher->AppendElement(parameters[1]), S_FALSE);
    EXPECT_EQ(publisher->RemoveElement(parameters[2]), S_OK);
    EXPECT_EQ(publisher->RemoveElement(parameters[2]), E_FAIL);

    Objects visited;
    publisher->VisitChildren([&](const ZemBaseUnknown_var& parameter) { visited.Append(parameter); });
    // Objects counts from 1, so of the three parameters the second was removed, and the first and
    // third remain in the order they were appended.
    EXPECT_EQ(visited, (Objects{parameters[1], parameters[3]}));
    EXPECT_EQ(Stored(reference, "knowledgeParameters").GetLinks(), visited);
}

TEST_F(Integration, TheShapesOfAComponentAreThoseOfItsMainRepresentation)
{
    const ZemIOrv2DShapeSet_var component = reference, alternative = alternatives->CreateAlternativeRepresentation();
    // The alternative is made current before any shape is added, so that a component which used
    // its current representation instead of its main one would be caught below.
    alternatives->SetCurrentRepresentation(alternative);
    const Objects lines{ZemHost::CreateLine(sheet.document, {}, {1, 0}),
                        ZemHost::CreateLine(sheet.document, {}, {2, 0})};
    EXPECT_EQ(component->AddShape(lines[1]), S_OK);
    EXPECT_EQ(alternative->AddShape(lines[2]), S_OK);
    EXPECT_EQ(component->AddShape(route), E_UNEXPECTED);
    EXPECT_TRUE(sheet.reports.TakeAny());

    Objects shapes;
    // GetShapes appends to the list it is given. The component adds the first line and the
    // alternative the second, so the list equals both lines only if each kept its own.
    EXPECT_EQ(component->GetShapes(shapes), S_OK);
    EXPECT_EQ(alternative->GetShapes(shapes), S_OK);
    EXPECT_EQ(shapes, lines);

    EXPECT_EQ(ZemIOrv2DShapeSet_var(sheet.NewFeature("OrvPortInstance"))->GetShapes(shapes), E_UNEXPECTED);
    EXPECT_EQ(sheet.reports.Take(), Reports::List(2, kNullHandle));
}

TEST_F(Integration, TheTreeShowsTheAlternativeRepresentationsAndMarksTheCurrentOne)
{
    const ZemIAlias_var open = alternatives->CreateAlternativeRepresentation();
    const ZemIAlias_var closed = alternatives->CreateAlternativeRepresentation();
    open->SetAlias("Open");
    closed->SetAlias("Closed");
    alternatives->SetCurrentRepresentation(open);

    // The entries are in a standard vector, which counts from 0, and come in the order in which
    // the alternatives were created.
    std::vector<ZemNavigInstance> entries = ZemNavigInstance{reference}.Expand();
    ASSERT_EQ(entries.size(), 2u);
    const ZemIGraphNode_var first = entries[0].GetNode(), second = entries[1].GetNode();
    EXPECT_EQ(first->GetTexts(), ZemListValZemUnicodeString{"Open"});
    EXPECT_EQ(second->GetTexts(), ZemListValZemUnicodeString{"Closed"});
    EXPECT_EQ(second->GetIconName(), "I_ORV_Alternative");
    EXPECT_TRUE(first->GetMarked() && !second->GetMarked());
    EXPECT_TRUE(entries[0].Expand().empty());

    alternatives->SetCurrentRepresentation(closed);
    // The nodes fetched earlier are not fetched again: refreshing an entry updates the node it
    // already gave out.
    for (ZemNavigInstance& entry : entries) entry.Refresh();
    EXPECT_TRUE(!first->GetMarked() && second->GetMarked());

    // A node whose object has lost its name keeps the look it had.
    closed->SetAlias("");
    alternatives->SetCurrentRepresentation(open);
    entries[1].Refresh();
    EXPECT_EQ(second->GetTexts(), ZemListValZemUnicodeString{"Closed"});
    // The mark is out of date on purpose, since the other representation is current by now: a
    // refresh that finds no name leaves text and mark alike, and makes one report.
    EXPECT_TRUE(second->GetMarked());
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kFalseCondition});
}
