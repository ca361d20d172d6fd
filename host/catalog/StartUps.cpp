// The host's catalog: every late type of a diagram, with its parent and its attributes.

#include "ZemStartUp.h"

namespace {

using enum ZemAttributeType;
using Reals = std::vector<double>;

// clang-format off
const ZemStartUp kStartUps[] = {
    // Views
    {"WYLMemORVView", nullptr, {{"root", Child}, {"position", RealList}, {"scale", Real, 1.0}}},
    {"OrvViewRoot", nullptr,
     {{"version", Integer, 10.0}, {"SymbolList", ChildList}, {"RouteList", ChildList}, {"GroupList", ChildList},
      {"geometries", ChildList}, {"text", ChildList}, {"viewGapManager", Child}}},
    {"OrvGapManager", nullptr,
     {{"gapVisuMode", Integer}, {"gapSpacing", Real}, {"gapPriority", Integer}, {"gapRepresentationSize", Real, 3.0}}},
    {"OrvGroup", nullptr,
     {{"alias", String}, {"objects", ChildList}, {"position", RealList, Reals{0, 0}}, {"angle", Real, 0.0},
      {"scale", Real, 1.0}, {"fixedCenter", Integer}}},

    // Components
    {"OrvCompBaseRepresentation", nullptr,
     {{"alias", String}, {"compRepresentation", Child}, {"compComplementaryRepresentation", ChildList},
      {"currentRepresentation", Link}, {"stretchBoundariesList", ChildList}, {"knowledgeParameters", ChildList}}},
    {"KnowledgeParameter", nullptr, {{"name", String}, {"value", Real}}},
    {"OrvCompReference", "OrvCompBaseRepresentation", {}},
    {"OrvCompInstance", "OrvCompBaseRepresentation", {{"transfoContext", RealList}, {"OrvSymbRepresentedObject", Object}}},
    {"OrvRepresentation", nullptr,
     {{"alias", String}, {"geometries", ChildList}, {"text", ChildList}, {"pictures", ChildList}}},
    {"OrvComplementaryRepresentation", nullptr,
     {{"alias", String}, {"geometries", ChildList}, {"text", ChildList}, {"pictures", ChildList}}},

    // Symbols
    {"OrvSymbolRefManager", nullptr, {{"SymbolRefList", ChildList}, {"DefaultRef", Link}}},
    {"OrvSymbolReference", "OrvCompReference",
     {{"portsList", ChildList}, {"legendCategory", String}, {"stretchDirection", Integer},
      {"stretchableAreaBehavior", Integer}, {"stretchBoundaryMode", Integer}}},
    {"OrvSymbolInstance", "OrvCompInstance",
     {{"portsList", ChildList}, {"legendCategory", String}, {"stretchDirection", Integer},
      {"stretchableAreaBehavior", Integer}}},
    {"OrvStretchBoundary", nullptr, {{"position", RealList}, {"direction", RealList}}},

    // Ports
    {"OrvPortReference", "OrvCompReference", {{"orientation", RealList}, {"connectionPointPosition", RealList}}, "ZemSch2DPort"},
    {"OrvPortInstance", "OrvCompInstance",
     {{"version", Integer}, {"orientation", RealList}, {"connectionPointPosition", RealList},
      {"connectedComponents", LinkList}, {"connectionPoints", ChildList}, {"fixOnInstance", Integer}, {"visuType", Integer}},
     "ZemSch2DPort"},
    {"OrvExtremity", "OrvPortInstance", {{"version", Integer, 10.0}}},
    {"OrvConnectionPoint", nullptr,
     {{"position", RealList}, {"orientation", RealList}, {"connectedComponents", LinkList}, {"stack", Integer, 0.0},
      {"stackingDistance", Real}, {"stackingPointsDistance", RealList}}},

    // Routes
    {"OrvRoute", nullptr,
     {{"alias", String}, {"extremityA", Child}, {"extremityB", Child}, {"VisuMode", Integer, 1.0},
      {"visuRepresentation", Integer, 1.0}, {"freepoints", RealList}, {"checkpoints", RealList},
      {"Constraints", ChildList}, {"symbolsList", ChildList}, {"portsList", ChildList}, {"gapManager", Link},
      {"gapSegmentID", IntegerList}, {"gapIntersections", RealList}, {"gapSizes", RealList},
      {"OrvSymbRepresentedObject", Object}}},
    {"OrvRouteVectorCst", nullptr, {{"origin", RealList}, {"vectorDirector", RealList}, {"associatedSegment", Integer}}},
    {"OrvSymbolOnRoute", "OrvCompInstance",
     {{"version", Integer, 0.0}, {"PositionMode", Integer}, {"segmentID", Integer}, {"positionOnSegment", Integer},
      {"offsetCollinear", Real, 0.0}, {"offsetOrthogonal", Real, 0.0}, {"angle", Real}, {"isFlipped", Integer}}},

    // Shapes
    {"Orv2DShape", nullptr,
     {{"alias", String}, {"placement", RealList}, {"points", RealList}, {"stretchDirection", Integer}, {"kind", Integer}}},
    {"OrvRectangle", "Orv2DShape", {}},
    {"OrvPolyline", "Orv2DShape", {}},
    {"OrvLine", "Orv2DShape", {}},
    {"OrvArc", "Orv2DShape", {{"angles", RealList}}},

    // Annotations
    {"GolAnnotation", nullptr, {{"placement", RealList}, {"points", RealList}, {"string", String}}},
    {"GolText", "GolAnnotation", {}},
    {"RekArrow", "GolAnnotation", {}},
    {"RekBalloon", "GolAnnotation", {}},
    {"GolTable", "GolAnnotation", {}},
    {"GolAnnSymbol", "GolAnnotation", {{"compRepresentation", Child}}},
    {"AnnAppText", "GolAnnotation", {}},
    {"GolPicture", "GolAnnotation", {}},

    // Graph metadata
    {"GphViewProperties", nullptr, {}},
    {"GphNodeProperties", nullptr, {{"Gph_Width", Real}, {"Gph_Height", Real}}},
    {"GphRouteProperties", nullptr, {}},
};
// clang-format on

} // namespace
