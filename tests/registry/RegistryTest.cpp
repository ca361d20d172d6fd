#include "ZemDictionary.h"
#include "ZemNavigInstance.h"
#include "ZemOrvModelerParameters.h"
#include "support/Sheet.h"

#include <dlfcn.h>

#include <map>
#include <set>
#include <sstream>

namespace {

/// The interfaces that the library gives each late type, beyond those that the type inherits.
const std::map<std::string, std::string> kInterfacesByType = {
    {"OrvCompBaseRepresentation",
     "ZemIAlias ZemIAnnSet ZemIOrv2DShapeSet ZemIOrvRepresentationSetAccess ZemIOrvStretchBoundariesFactory "
     "ZemIOrvStretchBoundarySet ZemIParmPublisher ZemITamPictureSet"},
    {"OrvCompReference", "ZemIOrvAlternativeRepresentationSet"},
    {"OrvCompInstance",
     "ZemIModelEvents ZemIOrvAlternativeRepresentationSet ZemIOrvApplicativeDataOwner ZemIOrvRepresentationFactory "
     "ZemIOrvTemporaryGraphicProperties ZemIOrvXMLElementInfos ZemITamComponentActivation"},
    {"GolAnnSymbol", "ZemIOrvRepresentationFactory"},
    {"GphNodeProperties", "ZemIOrvApplicativeMetadata"},
    {"GphRouteProperties", "ZemIOrvApplicativeMetadata"},
    {"GphViewProperties", "ZemIOrvApplicativeMetadata"},
    {"Orv2DShape",
     "ZemIAlias ZemICutAndPastable ZemIModelEvents ZemIOrvSymbolComponentModification ZemITamApplicativeDelete "
     "ZemITamCCPPastedComponent ZemITamComponentActivation"},
    {"OrvComplementaryRepresentation",
     "ZemI2DGeoVisu ZemIAlias ZemIAnnSet ZemICutAndPastable ZemIModelEvents ZemINavigateObject ZemIOrv2DShapeSet "
     "ZemIOrvRepresentationAccess ZemITamBuildPathFromView ZemITamComponentActivation ZemITamPictureSet"},
    {"OrvComplementaryRepresentation_node", "ZemINavigModify"},
    {"OrvConnectionPoint", "ZemI2DGeoVisu ZemIOrvConnectionPoint ZemIOrvConnectionPointAccess ZemIOrvStackingManager "
                           "ZemIOrvStackingManagerAccess ZemITamBuildPathFromView ZemITamPosition2D"},
    {"OrvExtremity", "ZemIOrvExtremity ZemIOrvPortAccess ZemIOrvSpreadTransformation"},
    {"OrvFeatCont", "ZemIOrvPortReferenceFactory"},
    {"OrvGapManager", "ZemIOrvGapPropertiesAccess"},
    {"OrvGroup",
     "ZemI2DGeoVisu ZemIAlias ZemICutAndPastable ZemIModelEvents ZemIOrvBoundingBoxAccess ZemIOrvGroup "
     "ZemIOrvGroupAccess ZemIOrvGroupable ZemIOrvSymbolSet ZemITamBuildPathFromView ZemITamCCPPastedComponent "
     "ZemITamComponentActivation ZemITamPosition2D ZemITamPrintGeoVisu"},
    {"OrvLine", "ZemIOrvBoundingBoxAccess"},
    {"OrvPolyline", "ZemIOrvBoundingBoxAccess"},
    {"OrvPortInstance",
     "ZemI2DGeoVisu ZemICutAndPastable ZemIInstance ZemIInstanceAttributes ZemIOrvBoundingBoxAccess "
     "ZemIOrvComponentDisplayStatus ZemIOrvConnectionPoint ZemIOrvConnectionPointAccess "
     "ZemIOrvConnectionPointFactory ZemIOrvConnectionPointManager ZemIOrvConnectionPointManagerAccess "
     "ZemIOrvConnectionPointSet ZemIOrvContextAccess ZemIOrvPLMInformationAccess ZemIOrvPort ZemIOrvPortAccess "
     "ZemIOrvRepresentedObjectAccess ZemIOrvSpreadTransformation ZemIOrvStretchBehaviorManager "
     "ZemIOrvSymbolComponentModification ZemITamApplicativeDelete ZemITamBuildPathFromView "
     "ZemITamCCPPastedComponent ZemITamComponentLightVisu ZemITamPosition2D ZemITamPrintGeoVisu ZemITamUpgrade "
     "ZemIVisProperties"},
    {"OrvPortReference", "PLMICatalogIntegration ZemI2DGeoVisu ZemIModelEvents ZemIOrvApplicativeDataOwner ZemIOrvPort "
                         "ZemIOrvPortReferenceAccess ZemIOrvRepresentationFactory"},
    {"OrvRectangle", "ZemIOrvBoundingBoxAccess"},
    {"OrvRepresentation", "ZemI2DGeoVisu ZemIAlias ZemIAnnSet ZemIModelEvents ZemIOrv2DShapeSet ZemIOrvRepresentation "
                          "ZemIOrvRepresentationAccess ZemIOrvTemporaryGraphicProperties ZemITamBuildPathFromView "
                          "ZemITamComponentActivation ZemITamComponentLightVisu ZemITamPictureSet ZemITamPrintGeoVisu"},
    {"OrvRoute",
     "ZemI2DGeoVisu ZemIAlias ZemIInstance ZemIInstanceAttributes ZemIModelEvents ZemIOrvApplicativeDataOwner "
     "ZemIOrvComponentDisplayStatus ZemIOrvExtremityFactory ZemIOrvPLMInformationAccess ZemIOrvPortFactory "
     "ZemIOrvPortSet ZemIOrvRepresentedObjectAccess ZemIOrvRoute ZemIOrvRouteAccess ZemIOrvRouteConstraintFactory "
     "ZemIOrvRouteConstraintManager ZemIOrvRouteConstraintManagerAccess ZemIOrvRouteConstraintSet "
     "ZemIOrvRouteDescription ZemIOrvRouteDescriptionAccess ZemIOrvRouteIntersections "
     "ZemIOrvRouteIntersectionsAccess ZemIOrvSymbolContainer ZemIOrvSymbolOnRouteFactory "
     "ZemIOrvTemporaryGraphicProperties ZemIOrvXMLElementInfos ZemIRekViewPositioningObserver "
     "ZemITamApplicativeDelete ZemITamBuildPathFromView ZemITamComponentActivation ZemITamComponentLightVisu "
     "ZemITamPrintGeoVisu ZemIVisProperties"},
    {"OrvRouteVectorCst", "ZemI2DGeoVisu ZemIOrvRouteVectorConstraint"},
    {"OrvStretchBoundary", "ZemI2DGeoVisu ZemIModelEvents ZemITamComponentActivation"},
    {"OrvSymbolInstance",
     "ZemI2DGeoVisu ZemICutAndPastable ZemIInstance ZemIInstanceAttributes ZemIOrvBoundingBoxAccess "
     "ZemIOrvComponentDisplayStatus ZemIOrvContextAccess ZemIOrvGroupable ZemIOrvPLMInformationAccess "
     "ZemIOrvPortFactory ZemIOrvPortSet ZemIOrvRepresentedObjectAccess ZemIOrvRouteContextElement "
     "ZemIOrvSpreadTransformation ZemIOrvStretchSymbol ZemIOrvSymbol ZemIOrvSymbolAccess "
     "ZemIOrvSymbolStretchBoundary ZemITamApplicativeDelete ZemITamBuildPathFromView ZemITamCCPPastedComponent "
     "ZemITamComponentLightVisu ZemITamPosition2D ZemITamPrintGeoVisu ZemIVisProperties"},
    {"OrvSymbolOnRoute",
     "ZemI2DGeoVisu ZemIOrvComponentDisplayStatus ZemIOrvContextAccess ZemIOrvSymbol ZemIOrvSymbolOnRoute "
     "ZemIOrvSymbolOnRouteAccess ZemITamApplicativeDelete ZemITamBuildPathFromView ZemITamPosition2D "
     "ZemITamPrintGeoVisu ZemIVisProperties"},
    {"OrvSymbolRefManager", "ZemIOrvSymbolReferenceSet"},
    {"OrvSymbolReference",
     "PLMICatalogIntegration PLMICatalogPreview ZemI2DGeoVisu ZemICutAndPastable ZemIModelEvents "
     "ZemINavigateObject ZemIOrvApplicativeDataOwner ZemIOrvContextAccess ZemIOrvPortFactory ZemIOrvPortSet "
     "ZemIOrvRepresentationFactory ZemIOrvSymbol ZemIOrvSymbolReference ZemIOrvSymbolReferenceAccess "
     "ZemIOrvSymbolStretchBoundary ZemITamApplicativeDelete ZemITamBuildPathFromView ZemITamCCPPastedComponent "
     "ZemITamComponentLightVisu"},
    {"OrvViewRoot", "ZemIOrvContextAccess ZemIOrvGapManagerFactory ZemIOrvGapProperties ZemIOrvGapPropertiesAccess "
                    "ZemIOrvGroupManager ZemIOrvViewRoutingProperties ZemIRekViewPositioningObserver"},
    {"WYLMemORVView", "ZemIOrvGroupManager ZemIOrvRouteBuilder ZemIOrvViewRoutingProperties"},
    {"Zem2DLCont", "ZemIOrvPortReferenceFactory"},
    {"ZemGolCont", "ZemIOrvPortReferenceFactory"},
    {"ZemOrvModelerParameters", "ZemIOrvPortModelerParameters"},
};

std::vector<const ZemDictionaryEntry*> EntriesOfTheLibrary()
{
    std::vector<const ZemDictionaryEntry*> entries = ZemDictionary::GetEntries();
    std::erase_if(entries, [](const auto* entry) { return entry->extension->GetFWname() != "Vandrel"; });
    return entries;
}

/// An object of that type; a port is of the version that has connection points.
ZemBaseUnknown_var ObjectOfType(const Sheet& sheet, const std::string& type)
{
    if (type == "ZemOrvModelerParameters") return ZemOrvModelerParameters::GetOrvModelerParameterManager();
    if (type.ends_with("Cont")) return ZemIContainer::Create(type);
    if (type.ends_with("_node")) return ZemMake<ZemIGraphNode>(*sheet.NewFeature(type.substr(0, type.rfind('_'))));
    const ZemISpecObject_var feature = sheet.NewFeature(type);
    if (type == "OrvPortInstance") Stored(feature, "version").SetInteger(20);
    return feature;
}

} // namespace

TEST(Registry, EachLateTypeAnswersItsOwnAndItsInheritedInterfaces)
{
    Sheet sheet;
    for (const auto& [type, ownInterfaces] : kInterfacesByType) {
        const ZemBaseUnknown_var object = ObjectOfType(sheet, type);
        ASSERT_TRUE(object) << type;

        std::stringstream names;
        for (const auto& [kind, interfaces] : kInterfacesByType)
            if (object->IsAKindOf(kind)) names << interfaces << ' ';
        for (std::string name; names >> name;) {
            const bool needsConnectionPoints = name.starts_with("ZemIOrvConnectionPointManager");
            const bool isAnswered = object->QueryInterface(*ZemMetaClass::Named(name)) != nullptr;
            EXPECT_EQ(isAnswered, !(needsConnectionPoints && type == "OrvExtremity")) << type << " as " << name;
        }
    }
}

TEST(Registry, EveryEntryExportsItsCreationFunction)
{
    std::set<const ZemMetaClass*> classes;
    std::map<std::pair<std::string, int>, int> entriesByAdapterAndKind;
    for (const ZemDictionaryEntry* entry : EntriesOfTheLibrary()) {
        classes.insert(entry->extension);
        for (const std::string adapter : {"BOA", "TIE"}) {
            const std::string name = "Create" + adapter + entry->interface->IsA() + entry->extension->IsA();
            if (dlsym(RTLD_DEFAULT, name.c_str()) == reinterpret_cast<void*>(entry->create))
                ++entriesByAdapterAndKind[{adapter, static_cast<int>(entry->extension->GetTypeOfClass())}];
        }
    }
    EXPECT_EQ(classes.size(), 172u);
    EXPECT_EQ(
        entriesByAdapterAndKind,
        (decltype(entriesByAdapterAndKind){
            {{"BOA", 2}, 10}, {{"BOA", 4}, 98}, {{"TIE", 1}, 4}, {{"TIE", 2}, 43}, {{"TIE", 3}, 4}, {{"TIE", 4}, 17}}));
}

TEST(Registry, AClassDescendsFromItsInterfaceOrWhenTiedFromTheBaseObjectUnlessListed)
{
    std::map<std::string, std::string> otherParents;
    for (const ZemDictionaryEntry* entry : EntriesOfTheLibrary()) {
        const std::string name = entry->extension->IsA();
        const bool isTied = dlsym(RTLD_DEFAULT, ("CreateTIE" + (entry->interface->IsA() + name)).c_str()) != nullptr;
        const ZemMetaClass* parent = entry->extension->GetParent();
        if (parent != (isTied ? ZemBaseUnknown::MetaObject() : entry->interface))
            otherParents[name] = parent ? parent->IsA() : "";
    }
    const decltype(otherParents) expected{{"ZemEOrvConnectionPoint2DGeoVisu", ""},
                                          {"ZemEOrvExtremitySpreadTransformation", "ZemIOrvSpreadTransformation"},
                                          {"ZemEOrvPortAccess", "ZemIOrvPortAccess"},
                                          {"ZemEOrvRepresentedObjectAccess", "ZemIOrvRepresentedObjectAccess"},
                                          {"ZemEOrvRouteAccess", "ZemIOrvRouteAccess"},
                                          {"ZemEOrvSymbolAccess", "ZemIOrvSymbolAccess"},
                                          {"ZemEOrvSymbolModelEvents", "ZemExtIModelEvents"},
                                          {"ZemEOrvSymbolOnRouteAccess", "ZemIOrvSymbolOnRouteAccess"},
                                          {"ZemEOrvSymbolReferenceModelEvents", "ZemTamModelEventsAutoConnectAdapt"},
                                          {"ZemOrv2DShapeExtICutAndPastable", "ObjectCCP_SPEC"},
                                          {"ZemOrvCompInstanceExtITamPosition2D", "ZemITamPosition2D"},
                                          {"ZemOrvExtremityExtIPortAccess", "ZemIOrvPortAccess"},
                                          {"ZemOrvPortExtIOrvSpreadTransformation", "ZemIOrvSpreadTransformation"},
                                          {"ZemOrvRepresentationExtICutAndPastable", "ObjectCCP_SPEC"},
                                          {"ZemOrvRepresentationExtINavigModify", "ZemNodeExtension"}};
    EXPECT_EQ(otherParents, expected);
}
