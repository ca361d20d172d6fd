/*
 * Checks what a loaded library registers and exports against tables written by hand. Dictionary
 * entries, creation functions, kinds, late types and parents are compared with the rows of
 * kRegistrations, and live objects are then queried to see which class really answers an
 * interface. Interface identifiers and class symbols are looked up in the running process with
 * dlsym, while the full list of exports is read from the library's own ELF file. The tables are
 * the expectation, so a class that is added, removed or attached to another type needs its row
 * changed along with it. The last test covers a switch read from the environment.
 */
#include "OrvSymbolParams.h"
#include "ZemDictionary.h"
#include "ZemHostShapes.h"
#include "ZemHostSymbols.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvStretchableComponent.h"
#include "ZemNavigInstance.h"
#include "ZemOrvCCPFormats.h"
#include "ZemOrvModelerParameters.h"
#include "support/Sheet.h"

#include <dlfcn.h>
#include <elf.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

/// One class of the library as the dictionary must know it.
struct Registration {
    // The key into the dictionary entries, the ending of the creation function's name, and for
    // classes created by name the argument of ZemInstantiateComponent. It must therefore match the
    // registered name letter for letter.
    std::string className;
    // Compared as a set, so the order is free, but the count must match the entries. The test of
    // classes created by name asks only for the first, so the list must not be empty.
    std::vector<std::string> interfaces; ///< One dictionary entry each.
    // Goes unchanged into the name of the creation function that is looked up: "TIE" for
    // ZemEOrvSymbol gives CreateTIEZemIOrvSymbolZemEOrvSymbol.
    std::string adapter;                 ///< "BOA" or "TIE"
    // Held as a plain number and compared after a cast, so renumbering the enumeration would break
    // the rows even if the classes stayed as they are.
    int kind;                            ///< Its `ENUMTypeOfClass`.
    // Compared as a list, so a changed order fails even when the types are the same. A class that
    // extends no type has the single entry "ZemNull", by which the tests tell the classes created
    // by name from the others.
    std::vector<std::string> lateTypes;  ///< The first one, then the others in the order in which they are added.
};

/// Every class that the library registers.
const std::vector<Registration> kRegistrations = {
    // Symbol model, placement and move
    {"Zem2DShapeExtIOrvBoundingBoxAccess",
     {"ZemIOrvBoundingBoxAccess"},
     "BOA",
     4,
     {"OrvRectangle", "OrvPolyline", "OrvLine"}},
    {"ZemEORVNavigateObject", {"ZemINavigateObject"}, "BOA", 4, {"OrvSymbolReference"}},
    {"ZemEOrv2DShapeSet", {"ZemIOrv2DShapeSet"}, "BOA", 4, {"OrvCompBaseRepresentation"}},
    {"ZemEOrvRepresentation", {"ZemIOrvRepresentation"}, "BOA", 4, {"OrvRepresentation"}},
    {"ZemEOrvRepresentationAccess",
     {"ZemIOrvRepresentationAccess"},
     "BOA",
     4,
     {"OrvRepresentation", "OrvComplementaryRepresentation"}},
    {"ZemEOrvRepresentationFactory",
     {"ZemIOrvRepresentationFactory"},
     "BOA",
     4,
     {"OrvSymbolReference", "OrvPortReference", "OrvCompInstance", "GolAnnSymbol"}},
    {"ZemEOrvRepresentationSetAccess", {"ZemIOrvRepresentationSetAccess"}, "BOA", 4, {"OrvCompBaseRepresentation"}},
    {"ZemEOrvRepresentedObjectAccess",
     {"ZemIOrvRepresentedObjectAccess"},
     "TIE",
     4,
     {"OrvSymbolInstance", "OrvPortInstance", "OrvRoute"}},
    {"ZemEOrvSymbol", {"ZemIOrvSymbol"}, "TIE", 2, {"OrvSymbolInstance"}},
    {"ZemEOrvSymbolAccess", {"ZemIOrvSymbolAccess"}, "TIE", 4, {"OrvSymbolInstance"}},
    {"ZemEOrvSymbolAlias",
     {"ZemIAlias"},
     "BOA",
     4,
     {"OrvCompBaseRepresentation", "OrvComplementaryRepresentation", "OrvRepresentation", "Orv2DShape", "OrvRoute",
      "OrvGroup"}},
    {"ZemEOrvSymbolComponentModification",
     {"ZemIOrvSymbolComponentModification"},
     "BOA",
     4,
     {"Orv2DShape", "OrvPortInstance"}},
    {"ZemEOrvSymbolInstanceComponentDisplayStatus", {"ZemIOrvComponentDisplayStatus"}, "BOA", 4, {"OrvSymbolInstance"}},
    {"ZemEOrvSymbolInstancePLMInformationAccess", {"ZemIOrvPLMInformationAccess"}, "BOA", 4, {"OrvSymbolInstance"}},
    {"ZemEOrvSymbolModelEvents",
     {"ZemIModelEvents"},
     "TIE",
     2,
     {"OrvCompInstance", "OrvPortReference", "OrvRoute", "OrvRepresentation", "OrvComplementaryRepresentation",
      "Orv2DShape", "OrvStretchBoundary", "OrvGroup"}},
    {"ZemEOrvSymbolOrvGroupable", {"ZemIOrvGroupable"}, "BOA", 4, {"OrvSymbolInstance"}},
    {"ZemEOrvSymbolRefCatalogPreview", {"PLMICatalogPreview"}, "BOA", 4, {"OrvSymbolReference"}},
    {"ZemEOrvSymbolReference", {"ZemIOrvSymbolReference"}, "BOA", 4, {"OrvSymbolReference"}},
    {"ZemEOrvSymbolReferenceAccess", {"ZemIOrvSymbolReferenceAccess"}, "BOA", 4, {"OrvSymbolReference"}},
    {"ZemEOrvSymbolReferenceModelEvents", {"ZemIModelEvents"}, "TIE", 2, {"OrvSymbolReference"}},
    {"ZemOrvCompInstanceExtIAlternativeRepresentationSet",
     {"ZemIOrvAlternativeRepresentationSet"},
     "BOA",
     4,
     {"OrvCompInstance"}},
    {"ZemOrvCompInstanceExtITamPosition2D", {"ZemITamPosition2D"}, "TIE", 3, {"OrvSymbolInstance", "OrvPortInstance"}},
    {"ZemOrvCompReferenceExtIAlternativeRepresentationSet",
     {"ZemIOrvAlternativeRepresentationSet"},
     "BOA",
     4,
     {"OrvCompReference"}},
    {"ZemOrvComponentExtITamComponentActivation",
     {"ZemITamComponentActivation"},
     "BOA",
     4,
     {"OrvCompInstance", "Orv2DShape", "OrvRepresentation", "OrvComplementaryRepresentation", "OrvStretchBoundary",
      "OrvGroup"}},
    {"ZemOrvRepresentationExtINavigModify", {"ZemINavigModify"}, "TIE", 4, {"OrvComplementaryRepresentation_node"}},
    {"ZemOrvRepresentationExtINavigateObject", {"ZemINavigateObject"}, "BOA", 4, {"OrvComplementaryRepresentation"}},
    {"ZemOrvRepresentationExtIOrv2DShapeSet",
     {"ZemIOrv2DShapeSet"},
     "BOA",
     4,
     {"OrvRepresentation", "OrvComplementaryRepresentation"}},
    {"ZemOrvSymbolFactoryPrivImpl", {"ZemIOrvSymbolFactoryPriv"}, "TIE", 1, {"ZemNull"}},
    {"ZemOrvSymbolRefFactoryPrivImpl", {"ZemIOrvSymbolRefFactoryPriv"}, "TIE", 1, {"ZemNull"}},
    {"ZemOrvSymbolRefManagerExtIOrvSymbolReferenceSet",
     {"ZemIOrvSymbolReferenceSet"},
     "BOA",
     4,
     {"OrvSymbolRefManager"}},
    {"ZemSymbolReferenceExtIOrvSymbol", {"ZemIOrvSymbol"}, "TIE", 4, {"OrvSymbolReference"}},
    // Ports and connection points
    {"ZemEOrvConnectionPoint", {"ZemIOrvConnectionPoint"}, "BOA", 4, {"OrvConnectionPoint"}},
    {"ZemEOrvConnectionPointAccess", {"ZemIOrvConnectionPointAccess"}, "BOA", 4, {"OrvConnectionPoint"}},
    {"ZemEOrvConnectionPointFactory", {"ZemIOrvConnectionPointFactory"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvConnectionPointTamPosition2D", {"ZemITamPosition2D"}, "BOA", 4, {"OrvConnectionPoint"}},
    {"ZemEOrvExtremity", {"ZemIOrvExtremity"}, "BOA", 4, {"OrvExtremity"}},
    {"ZemEOrvExtremityFactory", {"ZemIOrvExtremityFactory"}, "BOA", 4, {"OrvRoute"}},
    {"ZemEOrvPort", {"ZemIOrvPort"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvPortAccess", {"ZemIOrvPortAccess"}, "TIE", 4, {"OrvPortInstance"}},
    {"ZemEOrvPortConnectionPoint", {"ZemIOrvConnectionPoint"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvPortConnectionPointAccess", {"ZemIOrvConnectionPointAccess"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvPortConnectionPointManagerAccess", {"ZemIOrvConnectionPointManagerAccess"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvPortFactory", {"ZemIOrvPortFactory"}, "TIE", 2, {"OrvSymbolReference", "OrvSymbolInstance", "OrvRoute"}},
    {"ZemEOrvPortInstanceComponentDisplayStatus", {"ZemIOrvComponentDisplayStatus"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvPortModelerParameters", {"ZemIOrvPortModelerParameters"}, "BOA", 2, {"ZemOrvModelerParameters"}},
    {"ZemEOrvPortOrvConnectionPointManager", {"ZemIOrvConnectionPointManager"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvPortOrvConnectionPointSet", {"ZemIOrvConnectionPointSet"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvPortPLMInformationAccess", {"ZemIOrvPLMInformationAccess"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvPortReferenceAccess", {"ZemIOrvPortReferenceAccess"}, "BOA", 4, {"OrvPortReference"}},
    {"ZemEOrvPortReferenceFactory",
     {"ZemIOrvPortReferenceFactory"},
     "BOA",
     4,
     {"OrvFeatCont", "Zem2DLCont", "ZemGolCont"}},
    {"ZemEOrvPortSet", {"ZemIOrvPortSet"}, "BOA", 4, {"OrvSymbolReference", "OrvSymbolInstance", "OrvRoute"}},
    {"ZemEOrvPortTamUpgrade", {"ZemITamUpgrade"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvStackingManager", {"ZemIOrvStackingManager"}, "BOA", 4, {"OrvConnectionPoint"}},
    {"ZemEOrvStackingManagerAccess", {"ZemIOrvStackingManagerAccess"}, "BOA", 4, {"OrvConnectionPoint"}},
    {"ZemOrvExtremityExtIPortAccess", {"ZemIOrvPortAccess"}, "TIE", 2, {"OrvExtremity"}},
    {"ZemOrvPortReferenceExtIPort", {"ZemIOrvPort"}, "BOA", 4, {"OrvPortReference"}},
    // Routing services and route building
    {"ZemEOrvRouteBuilder", {"ZemIOrvRouteBuilder"}, "BOA", 2, {"WYLMemORVView"}},
    {"ZemEOrvRouteContextElement", {"ZemIOrvRouteContextElement"}, "BOA", 4, {"OrvSymbolInstance"}},
    {"ZemEOrvViewRootRoutingProperties", {"ZemIOrvViewRoutingProperties"}, "BOA", 4, {"OrvViewRoot"}},
    {"ZemEOrvViewRoutingProperties", {"ZemIOrvViewRoutingProperties"}, "BOA", 4, {"WYLMemORVView"}},
    {"ZemOrvRouteFactoryPrivImpl", {"ZemIOrvRouteFactoryPriv"}, "TIE", 1, {"ZemNull"}},
    // Route model
    {"ZemEOrvRoute", {"ZemIOrvRoute"}, "BOA", 4, {"OrvRoute"}},
    {"ZemEOrvRouteAccess", {"ZemIOrvRouteAccess"}, "TIE", 2, {"OrvRoute"}},
    {"ZemEOrvRouteComponentDisplayStatus", {"ZemIOrvComponentDisplayStatus"}, "BOA", 4, {"OrvRoute"}},
    {"ZemEOrvRouteConstraintFactory", {"ZemIOrvRouteConstraintFactory"}, "BOA", 4, {"OrvRoute"}},
    {"ZemEOrvRouteConstraintManager", {"ZemIOrvRouteConstraintManager"}, "BOA", 2, {"OrvRoute"}},
    {"ZemEOrvRouteConstraintManagerAccess", {"ZemIOrvRouteConstraintManagerAccess"}, "BOA", 2, {"OrvRoute"}},
    {"ZemEOrvRouteConstraintSet", {"ZemIOrvRouteConstraintSet"}, "BOA", 2, {"OrvRoute"}},
    {"ZemEOrvRouteDescription", {"ZemIOrvRouteDescription"}, "BOA", 4, {"OrvRoute"}},
    {"ZemEOrvRouteDescriptionAccess",
     {"ZemIRekViewPositioningObserver", "ZemIOrvRouteDescriptionAccess"},
     "TIE",
     2,
     {"OrvRoute"}},
    {"ZemEOrvRouteIntersections", {"ZemIOrvRouteIntersections"}, "BOA", 4, {"OrvRoute"}},
    {"ZemEOrvRouteIntersectionsAccess", {"ZemIOrvRouteIntersectionsAccess"}, "BOA", 4, {"OrvRoute"}},
    {"ZemEOrvRoutePLMInformationAccess", {"ZemIOrvPLMInformationAccess"}, "BOA", 4, {"OrvRoute"}},
    {"ZemEOrvRouteVectorConstraint", {"ZemIOrvRouteVectorConstraint"}, "BOA", 2, {"OrvRouteVectorCst"}},
    {"ZemEOrvSymbOnRoutePosition2D", {"ZemITamPosition2D"}, "BOA", 4, {"OrvSymbolOnRoute"}},
    {"ZemEOrvSymbolOnRoute", {"ZemIOrvSymbolOnRoute"}, "BOA", 4, {"OrvSymbolOnRoute"}},
    {"ZemEOrvSymbolOnRouteAccess", {"ZemIOrvSymbolOnRouteAccess"}, "TIE", 4, {"OrvSymbolOnRoute"}},
    {"ZemEOrvSymbolOnRouteComponentDisplayStatus", {"ZemIOrvComponentDisplayStatus"}, "BOA", 4, {"OrvSymbolOnRoute"}},
    {"ZemEOrvSymbolOnRouteFactory", {"ZemIOrvSymbolOnRouteFactory"}, "BOA", 4, {"OrvRoute"}},
    {"ZemOrvGapManagerExtIOrvGapPropertiesAccess", {"ZemIOrvGapPropertiesAccess"}, "BOA", 4, {"OrvGapManager"}},
    {"ZemOrvRouteExtIOrvSymbolContainer", {"ZemIOrvSymbolContainer"}, "BOA", 4, {"OrvRoute"}},
    {"ZemOrvRouteExtITamComponentActivation", {"ZemITamComponentActivation"}, "BOA", 4, {"OrvRoute"}},
    {"ZemOrvSymbolOnRouteExtIOrvSymbol", {"ZemIOrvSymbol"}, "BOA", 4, {"OrvSymbolOnRoute"}},
    {"ZemOrvViewRootExtIOrvGapManagerFactory", {"ZemIOrvGapManagerFactory"}, "TIE", 2, {"OrvViewRoot"}},
    {"ZemOrvViewRootExtIOrvGapProperties", {"ZemIOrvGapProperties"}, "BOA", 4, {"OrvViewRoot"}},
    {"ZemOrvViewRootExtIOrvGapPropertiesAccess", {"ZemIOrvGapPropertiesAccess"}, "TIE", 2, {"OrvViewRoot"}},
    // Spreading, stretching and groups
    {"ZemEOrvExtremitySpreadTransformation", {"ZemIOrvSpreadTransformation"}, "TIE", 4, {"OrvExtremity"}},
    {"ZemEOrvGroup", {"ZemIOrvGroup"}, "BOA", 4, {"OrvGroup"}},
    {"ZemEOrvGroupAccess", {"ZemIOrvGroupAccess"}, "BOA", 4, {"OrvGroup"}},
    {"ZemEOrvGroupBoundingBoxAccess", {"ZemIOrvBoundingBoxAccess"}, "BOA", 4, {"OrvGroup"}},
    {"ZemEOrvGroupOrvGroupable", {"ZemIOrvGroupable"}, "BOA", 4, {"OrvGroup"}},
    {"ZemEOrvGroupSymbolSet", {"ZemIOrvSymbolSet"}, "BOA", 4, {"OrvGroup"}},
    {"ZemEOrvGroupTamPosition2D", {"ZemITamPosition2D"}, "BOA", 4, {"OrvGroup"}},
    {"ZemEOrvStretchBoundariesFactory", {"ZemIOrvStretchBoundariesFactory"}, "BOA", 4, {"OrvCompBaseRepresentation"}},
    {"ZemEOrvStretchBoundarySet", {"ZemIOrvStretchBoundarySet"}, "BOA", 4, {"OrvCompBaseRepresentation"}},
    {"ZemEOrvStretchSymbol", {"ZemIOrvStretchSymbol"}, "BOA", 4, {"OrvSymbolInstance"}},
    {"ZemEOrvSymbolStretchBoundary", {"ZemIOrvSymbolStretchBoundary"}, "TIE", 4, {"OrvSymbolReference"}},
    {"ZemEOrvViewGroupManager", {"ZemIOrvGroupManager"}, "BOA", 4, {"WYLMemORVView"}},
    {"ZemEOrvViewPositioningObserver", {"ZemIRekViewPositioningObserver"}, "BOA", 2, {"OrvViewRoot"}},
    {"ZemEOrvViewRootGroupManager", {"ZemIOrvGroupManager"}, "BOA", 4, {"OrvViewRoot"}},
    {"ZemOrvPortExtIContextAccess", {"ZemIOrvContextAccess"}, "TIE", 3, {"OrvPortInstance"}},
    {"ZemOrvPortExtIOrvBoundingBoxAccess", {"ZemIOrvBoundingBoxAccess"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemOrvPortExtIOrvSpreadTransformation", {"ZemIOrvSpreadTransformation"}, "TIE", 4, {"OrvPortInstance"}},
    {"ZemOrvPortExtIOrvStretchBehaviorManager", {"ZemIOrvStretchBehaviorManager"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemOrvSymbolExtIContextAccess", {"ZemIOrvContextAccess"}, "TIE", 3, {"OrvSymbolInstance"}},
    {"ZemOrvSymbolExtIOrvBoundingBoxAccess", {"ZemIOrvBoundingBoxAccess"}, "BOA", 4, {"OrvSymbolInstance"}},
    {"ZemOrvSymbolExtIOrvSpreadTransformation", {"ZemIOrvSpreadTransformation"}, "TIE", 4, {"OrvSymbolInstance"}},
    {"ZemOrvSymbolInstanceExtIOrvSymbolStretchBoundary",
     {"ZemIOrvSymbolStretchBoundary"},
     "TIE",
     4,
     {"OrvSymbolInstance"}},
    {"ZemOrvSymbolOnRouteExtIContextAccess", {"ZemIOrvContextAccess"}, "TIE", 3, {"OrvSymbolOnRoute"}},
    {"ZemOrvSymbolReferenceExtIOrvContextAccess", {"ZemIOrvContextAccess"}, "BOA", 4, {"OrvSymbolReference"}},
    {"ZemOrvViewRootExtIOrvContextAccess", {"ZemIOrvContextAccess"}, "BOA", 4, {"OrvViewRoot"}},
    // Visualisation
    {"ZemEOrvCompInstanceTemporaryGraphicProperties",
     {"ZemIOrvTemporaryGraphicProperties"},
     "BOA",
     2,
     {"OrvCompInstance"}},
    {"ZemEOrvConnectionPoint2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvConnectionPoint"}},
    {"ZemEOrvConstraint2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvRouteVectorCst"}},
    {"ZemEOrvGroup2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvGroup"}},
    {"ZemEOrvGroup2DPrintVisu", {"ZemITamPrintGeoVisu"}, "TIE", 2, {"OrvGroup"}},
    {"ZemEOrvGroupTamBuildPathFromView", {"ZemITamBuildPathFromView"}, "BOA", 4, {"OrvGroup"}},
    {"ZemEOrvPort2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvPortInstance"}},
    {"ZemEOrvPort2DPrintVisu", {"ZemITamPrintGeoVisu"}, "TIE", 2, {"OrvPortInstance"}},
    {"ZemEOrvPortReference2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvPortReference"}},
    {"ZemEOrvReprensentation2DPrintVisu", {"ZemITamPrintGeoVisu"}, "TIE", 2, {"OrvRepresentation"}},
    {"ZemEOrvRepresentation2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvRepresentation"}},
    {"ZemEOrvRepresentationTemporaryGraphicProperties",
     {"ZemIOrvTemporaryGraphicProperties"},
     "BOA",
     2,
     {"OrvRepresentation"}},
    {"ZemEOrvRoute2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvRoute"}},
    {"ZemEOrvRoute2DPrintVisu", {"ZemITamPrintGeoVisu"}, "TIE", 2, {"OrvRoute"}},
    {"ZemEOrvRouteTemporaryGraphicProperties", {"ZemIOrvTemporaryGraphicProperties"}, "BOA", 2, {"OrvRoute"}},
    {"ZemEOrvStretchBoundary2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvStretchBoundary"}},
    {"ZemEOrvSymbol2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvSymbolInstance"}},
    {"ZemEOrvSymbol2DPrintVisu", {"ZemITamPrintGeoVisu"}, "TIE", 2, {"OrvSymbolInstance"}},
    {"ZemEOrvSymbolOnRoute2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvSymbolOnRoute"}},
    {"ZemEOrvSymbolOnRoute2DPrintVisu", {"ZemITamPrintGeoVisu"}, "TIE", 2, {"OrvSymbolOnRoute"}},
    {"ZemEOrvSymbolReference2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvSymbolReference"}},
    {"ZemOrvComplementaryRepresentationExtI2DGeoVisu", {"ZemI2DGeoVisu"}, "TIE", 2, {"OrvComplementaryRepresentation"}},
    {"ZemOrvPortExtIVisProperties", {"ZemIVisProperties"}, "TIE", 2, {"OrvPortInstance"}},
    {"ZemOrvPortInstExtILightVisu", {"ZemITamComponentLightVisu"}, "TIE", 2, {"OrvPortInstance"}},
    {"ZemOrvRepresentationExtILightVisu", {"ZemITamComponentLightVisu"}, "TIE", 2, {"OrvRepresentation"}},
    {"ZemOrvRepresentationExtITamBuildPathFromView",
     {"ZemITamBuildPathFromView"},
     "BOA",
     4,
     {"OrvRepresentation", "OrvComplementaryRepresentation"}},
    {"ZemOrvRouteExtILightVisu", {"ZemITamComponentLightVisu"}, "TIE", 2, {"OrvRoute"}},
    {"ZemOrvRouteExtIVisProperties", {"ZemIVisProperties"}, "TIE", 2, {"OrvRoute"}},
    {"ZemOrvSymbolExtITamBuildPathFromView",
     {"ZemITamBuildPathFromView"},
     "BOA",
     4,
     {"OrvSymbolInstance", "OrvPortInstance", "OrvRoute", "OrvConnectionPoint"}},
    {"ZemOrvSymbolExtIVisProperties", {"ZemIVisProperties"}, "TIE", 2, {"OrvSymbolInstance", "OrvSymbolOnRoute"}},
    {"ZemOrvSymbolInstExtILightVisu", {"ZemITamComponentLightVisu"}, "TIE", 2, {"OrvSymbolInstance"}},
    {"ZemOrvSymbolOnRouteExtITamBuildPathFromView", {"ZemITamBuildPathFromView"}, "BOA", 4, {"OrvSymbolOnRoute"}},
    {"ZemOrvSymbolRefExtILightVisu", {"ZemITamComponentLightVisu"}, "TIE", 2, {"OrvSymbolReference"}},
    {"ZemOrvSymbolReferenceExtITamBuildPathFromView", {"ZemITamBuildPathFromView"}, "BOA", 4, {"OrvSymbolReference"}},
    // Host integration
    {"ZemEOrvApplicativeDataOwner",
     {"ZemIOrvApplicativeDataOwner"},
     "BOA",
     4,
     {"OrvCompInstance", "OrvRoute", "OrvPortReference", "OrvSymbolReference"}},
    {"ZemEOrvApplicativeMetadata",
     {"ZemIOrvApplicativeMetadata"},
     "BOA",
     4,
     {"GphViewProperties", "GphNodeProperties", "GphRouteProperties"}},
    {"ZemEOrvCompCatalogIntegration", {"PLMICatalogIntegration"}, "BOA", 4, {"OrvSymbolReference", "OrvPortReference"}},
    {"ZemEOrvCompInstanceXMLElementInfos", {"ZemIOrvXMLElementInfos"}, "BOA", 4, {"OrvCompInstance"}},
    {"ZemEOrvComponentParmPublisher", {"ZemIParmPublisher"}, "TIE", 2, {"OrvCompBaseRepresentation"}},
    {"ZemEOrvGroupCutAndPastable", {"ZemICutAndPastable"}, "TIE", 4, {"OrvGroup"}},
    {"ZemEOrvPastedComponent",
     {"ZemITamCCPPastedComponent"},
     "BOA",
     4,
     {"OrvSymbolInstance", "Orv2DShape", "OrvGroup", "OrvPortInstance"}},
    {"ZemEOrvPortApplicativeDelete", {"ZemITamApplicativeDelete"}, "BOA", 4, {"OrvPortInstance"}},
    {"ZemEOrvPortInstance", {"ZemIInstanceAttributes", "ZemIInstance"}, "TIE", 2, {"OrvPortInstance"}},
    {"ZemEOrvRouteApplicativeDelete", {"ZemITamApplicativeDelete"}, "BOA", 4, {"OrvRoute"}},
    {"ZemEOrvRouteInstance", {"ZemIInstanceAttributes", "ZemIInstance"}, "TIE", 2, {"OrvRoute"}},
    {"ZemEOrvRouteXMLElementInfos", {"ZemIOrvXMLElementInfos"}, "BOA", 4, {"OrvRoute"}},
    {"ZemEOrvSymbolApplicativeDelete", {"ZemITamApplicativeDelete"}, "BOA", 4, {"OrvSymbolInstance"}},
    {"ZemEOrvSymbolInstance", {"ZemIInstanceAttributes", "ZemIInstance"}, "TIE", 2, {"OrvSymbolInstance"}},
    {"ZemEOrvSymbolReferencePastedComponent", {"ZemITamCCPPastedComponent"}, "BOA", 4, {"OrvSymbolReference"}},
    {"ZemETamApplicativeDelete", {"ZemITamApplicativeDelete"}, "BOA", 4, {"OrvSymbolOnRoute", "OrvSymbolReference"}},
    {"ZemOrv2DShapeExtICutAndPastable", {"ZemICutAndPastable"}, "TIE", 4, {"Orv2DShape"}},
    {"ZemOrvCompBaseRepresentationExtIAnnSet", {"ZemIAnnSet"}, "BOA", 4, {"OrvCompBaseRepresentation"}},
    {"ZemOrvCompBaseRepresentationExtIPictureSet", {"ZemITamPictureSet"}, "BOA", 4, {"OrvCompBaseRepresentation"}},
    {"ZemOrvPortCutAndPastable", {"ZemICutAndPastable"}, "TIE", 4, {"OrvPortInstance"}},
    {"ZemOrvRepresentationExtIAnnSet",
     {"ZemIAnnSet"},
     "BOA",
     4,
     {"OrvRepresentation", "OrvComplementaryRepresentation"}},
    {"ZemOrvRepresentationExtICutAndPastable", {"ZemICutAndPastable"}, "TIE", 4, {"OrvComplementaryRepresentation"}},
    {"ZemOrvRepresentationExtIPictureSet",
     {"ZemITamPictureSet"},
     "BOA",
     4,
     {"OrvRepresentation", "OrvComplementaryRepresentation"}},
    {"ZemOrvShapeExtITamApplicativeDelete", {"ZemITamApplicativeDelete"}, "BOA", 4, {"Orv2DShape"}},
    {"ZemOrvSymbolAttributesDictionary", {"ZemIAddTypeLibrary"}, "TIE", 1, {"ZemNull"}},
    {"ZemOrvSymbolCutAndPastable", {"ZemICutAndPastable"}, "TIE", 4, {"OrvSymbolInstance"}},
    {"ZemOrvSymbolReferenceCutAndPastable", {"ZemICutAndPastable"}, "TIE", 4, {"OrvSymbolReference"}},
};

// The starting point of the tests that walk the dictionary. The entries are pointed to and not
// copied, so the result is for reading only.
std::vector<const ZemDictionaryEntry*> EntriesOfTheLibrary()
{
    // A list of this function's own, so that dropping elements from it leaves the dictionary as it
    // is.
    std::vector<const ZemDictionaryEntry*> entries = ZemDictionary::GetEntries();
    // The dictionary is shared by whatever is loaded in the process. Without this filter, classes
    // of other frameworks would be counted against kRegistrations and would be reported as
    // unexpected parents.
    std::erase_if(entries, [](const auto* entry) { return entry->extension->GetFWname() != "Vandrel"; });
    return entries;
}

/// An object of that type; a port is of the version that has connection points.
ZemBaseUnknown_var ObjectOfType(const Sheet& sheet, const std::string& type)
{
    // This type is not made as a feature on the sheet; its object comes from the class's own
    // accessor. The special cases stand before the general one, because NewFeature at the end
    // takes whatever type name is left.
    if (type == "ZemOrvModelerParameters") return ZemOrvModelerParameters::GetOrvModelerParameterManager();
    // Matches OrvFeatCont, Zem2DLCont and ZemGolCont, the late types of
    // ZemEOrvPortReferenceFactory. A new late type with this ending would be created as a
    // container too.
    if (type.ends_with("Cont")) return ZemIContainer::Create(type);
    // A node is made around a feature of the type that is named before the last underscore:
    // "OrvComplementaryRepresentation_node" is cut at position 30 and gives a feature of type
    // "OrvComplementaryRepresentation".
    if (type.ends_with("_node")) return ZemMake<ZemIGraphNode>(*sheet.NewFeature(type.substr(0, type.rfind('_'))));
    const ZemISpecObject_var feature = sheet.NewFeature(type);
    // Set before the object is handed out, so that the first interface asked of the port already
    // meets this version. The table registers several connection point interfaces for
    // OrvPortInstance, and the tests expect an answer to them.
    if (type == "OrvPortInstance") Stored(feature, "version").SetInteger(20);
    return feature;
}

/// The class of the extension that answers `interface` for `object`; a tie names the class that it calls.
std::string AnsweringClass(const ZemBaseUnknown& object, const ZemBaseUnknown& answer, const std::string& interface)
{
    // The dictionary's view, found from the type of the object and the interface, is independent
    // of the answer itself. The two are compared below.
    const ZemMetaClass* registered =
        ZemDictionary::FindExtension(*object.GetMetaObject(), *ZemMetaClass::Named(interface));
    // A tie's meta object is that of the interface and not of the class behind it, so the answer
    // alone cannot tell which class it calls. For a tie the name therefore rests on the dictionary
    // lookup.
    const bool isTie = answer.GetMetaObject() == ZemMetaClass::Named(interface);
    // Fails when nothing is registered, or when an answer that is no tie is of another class than
    // the registered one. The text starts with "not ", so it equals no class name in the table,
    // and the failed comparison shows what answered instead.
    if (!registered || (!isTie && answer.GetMetaObject() != registered)) return std::string{"not "} + answer.IsA();
    return registered->IsA();
}

/// Whether an object of that type answers the interface at all: route ends never manage connection points.
bool IsAnswered(const std::string& type, const std::string& interface)
{
    // The prefix covers both ZemIOrvConnectionPointManager and
    // ZemIOrvConnectionPointManagerAccess. The table registers neither for OrvExtremity itself, so
    // the exception only matters where the walk over the parent types meets a registration made
    // for one of them.
    return !(type == "OrvExtremity" && interface.starts_with("ZemIOrvConnectionPointManager"));
}

} // namespace

// Goes from the table to the dictionary and on to the symbols of the process. A wrong entry count
// ends the test at that row, while the other differences are collected, so one run can show
// several of them.
TEST(Registry, EachClassHasItsEntriesKindLateTypesAndCreationFunctions)
{
    // Grouped by class because a class with several interfaces has several entries:
    // ZemEOrvRouteDescriptionAccess has two, one for each interface in its row.
    std::map<std::string, std::vector<const ZemDictionaryEntry*>> entriesByClass;
    // The key is the name of the extension and not of the interface, since one interface such as
    // ZemI2DGeoVisu is implemented by many classes.
    for (const ZemDictionaryEntry* entry : EntriesOfTheLibrary())
        entriesByClass[entry->extension->IsA()].push_back(entry);
    // Finds classes that the library registers but the table lacks, which the loop below would not
    // meet. It has to come before the loop, where operator[] adds an empty group for a class that
    // is missing and so would change the size.
    EXPECT_EQ(entriesByClass.size(), kRegistrations.size());

    for (const Registration& row : kRegistrations) {
        // The checks below print only values; the trace adds the class name to each failure in
        // this round of the loop.
        SCOPED_TRACE(row.className);
        // For a class without entries this yields an empty list, which the next check reports.
        const auto& entries = entriesByClass[row.className];
        // An assertion and not an expectation, because entries.front() is used further down and
        // must not be called on an empty list.
        ASSERT_EQ(entries.size(), row.interfaces.size());
        // Collected first and compared after the loop, so that the order in which the dictionary
        // holds the entries does not matter.
        std::set<std::string> interfaces;
        for (const ZemDictionaryEntry* entry : entries) {
            const std::string interface = entry->interface->IsA();
            interfaces.insert(interface);
            // The name joins the adapter, the interface and the class without separators. For the
            // route description's first interface it is
            // CreateTIEZemIRekViewPositioningObserverZemEOrvRouteDescriptionAccess.
            const std::string creation = "Create" + row.adapter + interface + row.className;
            // Compares addresses, so it is not enough that a function of that name exists: the
            // entry must point to that very function. dlsym gives null for a name that is not
            // exported, which then differs from the entry's pointer.
            EXPECT_EQ(dlsym(RTLD_DEFAULT, creation.c_str()), reinterpret_cast<void*>(entry->create)) << creation;
        }
        // Together with the equal counts above, this also excludes an interface that is registered
        // twice while another one is missing.
        EXPECT_EQ(interfaces, std::set<std::string>(row.interfaces.begin(), row.interfaces.end()));

        // The kind and the late types belong to the class and not to a single entry, so the first
        // entry serves for them all.
        const ZemMetaClass* metaClass = entries.front()->extension;
        EXPECT_EQ(static_cast<int>(metaClass->GetTypeOfClass()), row.kind);
        // Kept as a vector, unlike the interfaces, because the order in which the types were added
        // is part of what is compared.
        std::vector<std::string> lateTypes;
        for (const ZemMetaClass* type : metaClass->GetExtendedTypes()) lateTypes.emplace_back(type->IsA());
        EXPECT_EQ(lateTypes, row.lateTypes);
    }
}

// The expected class is worked out from the table alone, by walking up the parents of the type,
// and is then compared with what the object really answers. This checks the lookup at run time,
// where the test before it checks only what is registered.
TEST(Registry, EachLateTypeAnswersThroughItsOwnOrElseItsNearestInheritedRegistration)
{
    // One sheet serves for all the types, so the features made for the earlier ones are still
    // there when the later ones are created.
    Sheet sheet;
    // A set, because most types occur in many rows; each is then created once and asked for
    // everything it should answer.
    std::set<std::string> lateTypes;
    for (const Registration& row : kRegistrations) lateTypes.insert(row.lateTypes.begin(), row.lateTypes.end());
    // It stands for having no type, so no object can be made for it. The rows that use it are
    // covered by the next test.
    lateTypes.erase("ZemNull");

    for (const std::string& type : lateTypes) {
        // Built once per type. Its interfaces are all asked of the same object, so answers
        // obtained earlier are present when the later ones are requested.
        const ZemBaseUnknown_var object = ObjectOfType(sheet, type);
        ASSERT_TRUE(object) << type;
        // The interfaces already dealt with for this type. It starts empty for each type, but is
        // kept across the levels below.
        std::set<std::string> asked;
        // Starts at the type of the object and ends when there is no further parent, so nearer
        // registrations are met first. That order decides which class is expected.
        for (const ZemMetaClass* level = object->GetMetaObject(); level; level = level->GetParent())
            for (const Registration& row : kRegistrations) {
                // A row counts at this level only if it names the level itself. Rows that name a
                // parent get their turn when the walk reaches that parent.
                if (std::ranges::count(row.lateTypes, level->IsA()) == 0) continue;
                for (const std::string& interface : row.interfaces) {
                    // The first row to claim an interface settles it. If a type and its parent
                    // both have a row for ZemIModelEvents, the type's own class is expected and
                    // the parent's row is skipped here when the walk gets to it.
                    if (!asked.insert(interface).second) continue;
                    // Asked of the object as it was created and not of the level, so inherited
                    // registrations have to be found by the lookup itself.
                    const ZemBaseUnknown* answer = object->QueryInterface(*ZemMetaClass::Named(interface));
                    // The interface has been put into the set by now, so a registration further up
                    // does not bring the exception back.
                    if (!IsAnswered(type, interface)) {
                        EXPECT_FALSE(answer) << type << " as " << interface;
                        continue;
                    }
                    // Ends the whole test, because the next check dereferences the answer.
                    ASSERT_TRUE(answer) << type << " as " << interface;
                    // The object is passed along because the lookup for a tie needs its type as
                    // well as the answer.
                    EXPECT_EQ(AnsweringClass(*object, *answer, interface), row.className)
                        << type << " as " << interface;
                }
            }
    }
}

// Covers the rows that the test of the late types leaves out: the factories for symbols, symbol
// references and routes, and the attributes dictionary.
TEST(Registry, AClassCreatedByNameIsNewEachTimeAndAnswersItsInterfaceItself)
{
    for (const Registration& row : kRegistrations) {
        // Compares the whole list, so a row is taken only if "ZemNull" is its single late type.
        if (row.lateTypes != std::vector<std::string>{"ZemNull"}) continue;
        // These classes extend no type, so there is no feature to ask; the object is made from the
        // class name alone.
        const ZemBaseUnknown_var object = ZemInstantiateComponent(row.className);
        ASSERT_TRUE(object) << row.className;
        // The first interface is enough here, since each of these rows has just one.
        const ZemBaseUnknown* answer = object->QueryInterface(*ZemMetaClass::Named(row.interfaces.front()));
        ASSERT_TRUE(answer) << row.className;
        // Here the created object is both the one asked and the one whose type is looked up, so
        // the registration has to be found for the class itself.
        EXPECT_EQ(AnsweringClass(*object, *answer, row.interfaces.front()), row.className);
        // The answer may be reached through another pointer, as with a tie, so identity is asked
        // of the objects instead of comparing addresses.
        EXPECT_TRUE(answer->IsEqual(object.Get()));
        // The first object is still held while the second is made, so a shared instance would be
        // found equal and fail here.
        EXPECT_FALSE(object->IsEqual(ZemInstantiateComponent(row.className).Get()));
    }
}

// Applies one rule to the whole library and gathers the classes that break it. A new class that
// follows the rule needs no change here; one that does not must be added to the expected list.
TEST(Registry, AClassDescendsFromItsInterfaceOrWhenTiedFromTheBaseObjectUnlessListed)
{
    // Class names with the names of their parents. A class with two entries writes under the same
    // key, so it appears at most once.
    std::map<std::string, std::string> otherParents;
    for (const ZemDictionaryEntry* entry : EntriesOfTheLibrary()) {
        const std::string name = entry->extension->IsA();
        // Whether a class is tied is read from the exported functions and not from kRegistrations,
        // so this test does not depend on the adapter column.
        const bool isTied = dlsym(RTLD_DEFAULT, ("CreateTIE" + (entry->interface->IsA() + name)).c_str()) != nullptr;
        // May be null for a class without a parent, which is recorded as an empty name instead of
        // being dereferenced.
        const ZemMetaClass* parent = entry->extension->GetParent();
        // A tied class is reached through a separate object and need not be an interface itself,
        // so the base object is its usual parent. A class that is not tied has to be the interface
        // it answers. ZemEOrvRoute, for example, must descend from ZemIOrvRoute.
        if (parent != (isTied ? ZemBaseUnknown::MetaObject() : entry->interface))
            otherParents[name] = parent ? parent->IsA() : "";
    }
    // Each class listed here is a "TIE" row in kRegistrations. ZemEOrvPortAccess is tied and yet
    // descends from its interface, so it is listed; ZemOrvSymbolExtIOrvSpreadTransformation is
    // tied, is not listed, and so must descend from the base object.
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
    // Works both ways: an unlisted exception fails, and so does a listed class that has come to
    // follow the rule.
    EXPECT_EQ(otherParents, expected);
}

/// The interfaces that the library declares, with the identifiers that callers are built against where they are fixed.
const std::pair<std::string, std::string> kDeclaredInterfaces[] = {
    {"ZemIOrv2DProperties", ""},
    {"ZemIOrv2DShapeAccess", ""},
    {"ZemIOrvArcCircleAccess", ""},
    {"ZemIOrvArcEllipseAccess", ""},
    {"ZemIOrvBoundingBoxAccess", "BA33B42E-EF1B-452D-9CE2-FB90BAA00E54"},
    {"ZemIOrvCompute2DShapeData", ""},
    {"ZemIOrvConnectionPointAccess", ""},
    {"ZemIOrvConnectionPointManagerAccess", ""},
    {"ZemIOrvConnectionPointSet", ""},
    {"ZemIOrvContextAccess", "5966F52F-DE82-4307-A56F-16D93FC10070"},
    {"ZemIOrvExtremity", ""},
    {"ZemIOrvGapManagerFactory", "5C6BCD9F-9252-4F77-8E50-12F59A6C46D3"},
    {"ZemIOrvGapPropertiesAccess", "F117A73D-FE12-499B-93A0-A5FAA393118B"},
    {"ZemIOrvGroupAccess", "AB571D72-E7C7-4325-AFD2-49531D63F2B3"},
    {"ZemIOrvLineAccess", ""},
    {"ZemIOrvPLMInformationAccess", ""},
    {"ZemIOrvPolylineAccess", ""},
    {"ZemIOrvPortAccess", ""},
    {"ZemIOrvPortReferenceAccess", ""},
    {"ZemIOrvPortSet", ""},
    {"ZemIOrvRepresentation", ""},
    {"ZemIOrvRepresentationAccess", ""},
    {"ZemIOrvRepresentationFactory", ""},
    {"ZemIOrvRepresentationSetAccess", ""},
    {"ZemIOrvRouteAccess", "75067FBD-D041-4567-9F58-DED895F479DF"},
    {"ZemIOrvRouteBuilder", ""},
    {"ZemIOrvRouteConstraintFactory", "B3A2710F-D873-4481-A939-AB9563EB7B1E"},
    {"ZemIOrvRouteConstraintManager", "F7E3C523-17E9-4585-8AB7-570EA8630237"},
    {"ZemIOrvRouteConstraintManagerAccess", "C4E0727B-6715-4B63-B0F8-06C60EEF8789"},
    {"ZemIOrvRouteConstraintSet", "F65ADF14-E9CF-457C-9F3F-32228F945D6F"},
    {"ZemIOrvRouteDescriptionAccess", "CABE6909-4044-4591-B78F-A678C17B7770"},
    {"ZemIOrvRouteIntersectionsAccess", "1AE39143-EA1C-484B-A090-4292BFF3D4EF"},
    {"ZemIOrvRouteVectorConstraint", "EBFE7514-FBDE-4D7D-954B-233E2F054629"},
    {"ZemIOrvSpreadTransformation", "273328B7-E8AE-4C00-B753-6CBE6954D553"},
    {"ZemIOrvStackingManagerAccess", ""},
    {"ZemIOrvStretchBehaviorManager", "FC52DF33-3ABB-4B3A-A408-624A18B49311"},
    {"ZemIOrvStretchBoundariesFactory", "0BBF7698-0DDF-4B3B-9052-78FC13FEFF30"},
    {"ZemIOrvStretchBoundaryAccess", "6A82EE4D-DF3E-4783-9ADB-D47C8854FE45"},
    {"ZemIOrvStretchBoundarySet", "1AF0B635-6F5D-4961-A3F0-505152D5D16C"},
    {"ZemIOrvSymbolAccess", ""},
    {"ZemIOrvSymbolChildLightVisu", "DE311870-4E95-4DF4-BB6D-C4B3D7485B35"},
    {"ZemIOrvSymbolComponentModification", ""},
    {"ZemIOrvSymbolOnRouteAccess", "314A1107-3914-4A6B-B71D-0060CA25E1A3"},
    {"ZemIOrvSymbolReferenceAccess", ""},
    {"ZemIOrvSymbolStretchBoundary", "A509DCC4-067A-4F27-B51E-45377D3766C3"},
};

// Goes from the exported symbol to the identifier and from there back to the interface, so the
// symbol, the value and the dictionary have to agree.
TEST(Registry, EachDeclaredInterfaceIsFoundByItsExportedIdentifier)
{
    // Gathers the values found, for the check of their distinctness after the loop.
    std::set<IID> identifiers;
    for (const auto& [name, fixedIdentifier] : kDeclaredInterfaces) {
        SCOPED_TRACE(name);
        // The symbol is a constant and not a function, so the address found is read as an
        // identifier. The exported name is the interface's name after "IID_", as in
        // IID_ZemIOrvRouteAccess.
        const auto* exported = static_cast<const IID*>(dlsym(RTLD_DEFAULT, ("IID_" + name).c_str()));
        // Has to stop the test, since the pointer is dereferenced from here on.
        ASSERT_TRUE(exported);
        identifiers.insert(*exported);
        // An empty text in the table means that the value is not pinned. Such an interface must
        // still be exported, be found again and differ from the others.
        if (!fixedIdentifier.empty()) {
            EXPECT_EQ(*exported, IID::Parse(fixedIdentifier));
        }

        // Searches by the value and not by the name, so two interfaces with the same identifier
        // could not both get their own name back below.
        const ZemMetaClass* interface = ZemDictionary::FindInterface(*exported);
        ASSERT_TRUE(interface);
        EXPECT_EQ(interface->IsA(), name);
        EXPECT_EQ(interface->GetFWname(), "Vandrel");
        EXPECT_EQ(interface->GetTypeOfClass(), ENUMTypeOfClass::Interface);
        // Each declared interface has to derive directly from the base object; one that derived
        // from another interface would fail here.
        EXPECT_EQ(interface->GetParent(), ZemBaseUnknown::MetaObject());
    }
    // The set drops duplicates, so equal sizes mean that no two interfaces share an identifier,
    // including those whose value is not pinned.
    EXPECT_EQ(identifiers.size(), std::size(kDeclaredInterfaces));
}

// Reads the constants through the library's headers, so their names and types are checked by
// compiling and their values by running.
TEST(Registry, TheExportedConstantsHoldTheirValues)
{
    // An exact comparison suits this, because small whole numbers such as 3.0 have an exact
    // representation in a double.
    EXPECT_EQ(OrvSymbolParams::ORVGAP.value, 3.0);
    EXPECT_EQ(OrvSymbolParams::ORVLINETHICKNESS.value, 2.0);
    EXPECT_EQ(OrvSymbolParams::ROUNDTYPE.name, "ROUND");
    EXPECT_EQ(OrvSymbolParams::ROUNDTYPE.value, 1.0);
    // Comparing arrays reports the three names in one failure. The extra parentheses keep the
    // preprocessor from splitting the macro's arguments at the commas inside the braces.
    EXPECT_EQ((std::array{ZemOrvCCPFormats::ZemOrvFeatCont, ZemOrvCCPFormats::ZemOrvShapeFeatCont,
                          ZemOrvCCPFormats::ZemOrvSymbolRefFeatCont}),
              (std::array<ZemUnicodeString, 3>{"ZemOrvFeatCont", "ZemOrvShapeFeatCont", "ZemOrvSymbolRefFeatCont"}));
}

namespace {

/// The mangled names of what a shared library defines and exports.
std::vector<std::string> ExportsOf(const char* path)
{
    // Opened at its end, so that the first tellg gives the size of the file.
    std::ifstream file{path, std::ios::binary | std::ios::ate};
    // tellg gives -1 if the file could not be opened. The maximum turns that into 0, so the image
    // is empty and is turned away by the size check below.
    std::string image(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)), '\0');
    // Goes back to the start before reading, as the position is still at the end of the file.
    file.seekg(0).read(image.data(), static_cast<std::streamsize>(image.size()));
    // Only a view into the image, which has to stay alive and unchanged while the header and
    // tables are read. Nothing is read through it before the size has been checked.
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.data());
    // The order matters: the size comes first, then the four magic bytes, then the class. The
    // 64-bit check is needed because the structures used below have the 64-bit layout. An empty
    // list tells the caller that the file was not usable.
    if (image.size() < sizeof *header || image.compare(0, SELFMAG, ELFMAG) != 0 ||
        header->e_ident[EI_CLASS] != ELFCLASS64)
        return {};
    // The section headers form an array at this offset from the start of the file.
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(image.data() + header->e_shoff);
    std::vector<std::string> names;
    for (int index = 0; index < header->e_shnum; ++index) {
        // The dynamic symbol table is what the loader uses, and it remains in a stripped library,
        // unlike the full symbol table.
        if (sections[index].sh_type != SHT_DYNSYM) continue;
        // A symbol table names its string table by section index in sh_link, and the names of the
        // symbols are offsets into that section.
        const char* texts = image.data() + sections[sections[index].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(image.data() + sections[index].sh_offset);
        // The count follows from the size of the section: with 24 bytes for an Elf64_Sym, a
        // section of 240 bytes holds 10 symbols. Undefined ones are passed over, because those are
        // names that the library imports; the reserved first entry is dropped the same way.
        for (std::size_t rank = 0; rank < sections[index].sh_size / sizeof(Elf64_Sym); ++rank)
            if (symbols[rank].st_shndx != SHN_UNDEF) names.emplace_back(texts + symbols[rank].st_name);
    }
    return names;
}

} // namespace

// Looks at the library's own file instead of calling dlsym, because the question is whether some
// member of a class is exported, and dlsym can only be asked for a complete name.
TEST(Registry, TheLibraryExportsEachClassThatOthersCallOrDeriveFrom)
{
    Dl_info library{};
    // A creation function known to be exported serves as the anchor: dladdr tells which loaded
    // file contains its address. This spares the test a path of its own to the library.
    ASSERT_TRUE(dladdr(dlsym(RTLD_DEFAULT, "CreateBOAZemIOrvRouteZemEOrvRoute"), &library));
    const std::vector<std::string> exports = ExportsOf(library.dli_fname);
    // Without this, a file that could not be read would be reported as every class in the list
    // missing.
    ASSERT_FALSE(exports.empty());

    // The names are plain literals, converted to strings one at a time as the loop runs.
    for (const std::string name :
         {// engines
          "ZemOrvAutomaticRouting", "ZemOrvAutomaticEditionManager", "ZemOrvMoveOperator", "ZemOrvBezierRoute",
          // services
          "ZemOrvSymbolServices", "ZemOrvSymbolStretchServices", "ZemOrvViewPositioningServices",
          "ZemOrvTransformationsToolbox", "ZemOrvCoordConverterWrapper", "ZemOrvRoutingServices",
          "ZemOrvRoutingToolbox", "ZemOrvMathematicServices", "ZemOrvCloningServices", "ZemOrvSVGBoundingBoxToolbox",
          // facades
          "ZemOrvRouteBuilderFacade", "ZemOrvRouteModelBuilderFacade",
          // adapter bases
          "ZemOrvRepresentedObjectAccessAdapter", "ZemOrvComponentDisplayStatusAdapter", "ZemOrvGroupableAdapter",
          "ZemOrvPortFactoryAdapter", "ZemOrvRouteContextElementAdapter", "ZemOrvDelegateVisuAdapter",
          "ZemOrvComponentVisPropertiesAdapter", "ZemOrvComponentCCPAdapter",
          // values and constants
          "ZemOrvRouteSegment", "OrvSymbolParams", "ZemOrvRouteExtremityInformation", "ZemOrvFreeExtremityInfo",
          "ZemOrvPortExtremityInfo", "ZemOrvCCPFormats", "ZemOrvModifyGraphicProperties"}) {
        // A member, a member of a constant object, or the type information of a class with virtual functions.
        const std::string mangled = std::to_string(name.size()) + name;
        // The mangled form puts the length before the name, so ZemOrvMoveOperator becomes
        // 18ZemOrvMoveOperator. This makes the prefix search exact: a class with a longer name has
        // another number in front and cannot match. The type information is compared whole because
        // nothing follows the class name there.
        const bool isExported = std::ranges::any_of(exports, [&](const std::string& exported) {
            return exported.starts_with("_ZN" + mangled) || exported.starts_with("_ZNK" + mangled) ||
                   exported == "_ZTI" + mangled;
        });
        // An expectation, so that one run lists all the classes that are missing.
        EXPECT_TRUE(isExported) << name;
    }
}

// Stretches a symbol while the switch is set and looks for the effect in the dump of the sheet.
TEST(Registry, ASwitchDefinedAfterLoadingChangesNothing)
{
    Sheet sheet;
    const ZemBaseUnknown_var reference = ZemHost::CreateSymbolReference(sheet.document);
    // The shape has to be one that can stretch. Its direction is set before it goes into the
    // reference, and the symbol is placed last, when the reference already has its content.
    const ZemIOrvStretchableComponent_var box = ZemHost::CreateRectangle(sheet.document, {0, 0}, 20, 10);
    box->SetStretchDirection(OrvStretchDirection::Both);
    ZemHost::AddShape(reference, box);
    const ZemIOrvStretchSymbol_var symbol = ZemHost::PlaceSymbol(sheet.view, reference, {100, 50});
    // Taken after the symbol is placed, so that the stretch is the only edit between the two
    // dumps.
    const std::string unstretched = sheet.Dump();

    // Defined, it would make stretching do nothing; but the library read it as it loaded.
    setenv("ORVSYMB_SCALE", "1", 1);
    // Must run while the variable is set. It is an expectation and not an assertion, so that a
    // failure still reaches the line that removes the variable, which would otherwise stay set for
    // the tests that follow in this process.
    EXPECT_EQ(symbol->Stretch(ZemIOrvStretchSymbol::OrvTopArea, 5), S_OK);
    unsetenv("ORVSYMB_SCALE");
    // The status alone would not do, as doing nothing could also return S_OK; only a changed dump
    // shows that the symbol was stretched.
    EXPECT_NE(sheet.Dump(), unstretched);
}
