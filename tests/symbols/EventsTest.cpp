#include "Fixture.h"
#include "ZemIAlias.h"
#include "ZemIOrvSymbolComponentModification.h"
#include "ZemITamComponentActivation.h"

TEST(Activation, AShapesEventReachesTheViewOnceWhileAllAboveItIsActive)
{
    Sheet sheet;
    const ZemIOrvSymbol_var symbol = PlaceTwoPortBox(sheet, {});
    const ZemIOrvSymbolComponentModification_var shape = FirstShapeOf(symbol);
    const EventLog::List once{"ZemTamModifyMatrix"};
    EventLog events{sheet.root};

    for (const ZemBaseUnknown_var& link : Objects{shape, MainOf(symbol), symbol}) {
        SCOPED_TRACE(link->IsA());
        EXPECT_EQ(ZemITamComponentActivation_var(link)->Activate(), S_OK);
        shape->NotifyModification1();
        EXPECT_EQ(events.Take(), once);

        EXPECT_EQ(ZemITamComponentActivation_var(link)->Deactivate(), S_OK);
        shape->NotifyModification2();
        EXPECT_TRUE(events.Take().empty());

        EXPECT_EQ(ZemITamComponentActivation_var(link)->Activate(), S_OK);
        shape->NotifyModification3();
        EXPECT_EQ(events.Take(), once);
    }
    ZemIOrvSymbolComponentModification_var(LeftPort(symbol))->NotifyModification4();
    EXPECT_EQ(events.Take(), once);
}

TEST(Activation, TwiceConnectsOnceAndOneDeactivationDisconnects)
{
    Sheet sheet;
    const ZemIOrvSymbol_var symbol = PlaceTwoPortBox(sheet, {});
    const ZemIOrvSymbolComponentModification_var shape = FirstShapeOf(symbol);
    EventLog events{sheet.root};
    for (const ZemBaseUnknown_var& link : Objects{shape, MainOf(symbol), symbol})
        EXPECT_EQ(ZemITamComponentActivation_var(link)->Activate(), S_OK);
    EXPECT_EQ(ZemITamComponentActivation_var(shape)->Activate(), S_OK);
    shape->NotifyModification1();
    EXPECT_EQ(events.Take(), EventLog::List{"ZemTamModifyMatrix"});

    EXPECT_EQ(ZemITamComponentActivation_var(shape)->Deactivate(), S_OK);
    EXPECT_EQ(ZemITamComponentActivation_var(shape)->Deactivate(), S_OK);
    shape->NotifyModification1();
    EXPECT_TRUE(events.Take().empty());
}

TEST(Activation, CanBeTriedAgainAfterAFailure)
{
    Sheet sheet;
    const ZemITamComponentActivation_var shape = ZemHost::CreateRectangle(sheet.document, {}, 2, 2);
    EXPECT_EQ(shape->Activate(), E_UNEXPECTED) << "it has no father";
    EXPECT_EQ(sheet.reports.Take(), Reports::List{kNullHandle});

    Stored(sheet.root, "geometries").SetLink(shape);
    EventLog events{sheet.root};
    EXPECT_EQ(shape->Activate(), S_OK);
    ZemDispatch(ZemModify{shape});
    EXPECT_EQ(events.Take(), EventLog::List{"ZemModify"});
}

TEST(Alias, IsTheDefaultUntilOneIsSetEvenAnEmptyOne)
{
    Sheet sheet;
    for (const std::string type : {"OrvSymbolInstance", "OrvPortReference", "OrvRepresentation",
                                   "OrvComplementaryRepresentation", "OrvLine", "OrvRoute", "OrvGroup"}) {
        const ZemISpecObject_var feature = sheet.NewFeature(type);
        const ZemIAlias_var name = feature;
        EXPECT_EQ(name->GetAlias(), type + '.' + std::to_string(feature->GetNumber()));
        for (const char* alias : {"Pump 1", ""}) {
            name->SetAlias(alias);
            EXPECT_EQ(name->GetAlias(), alias);
        }
    }
}
