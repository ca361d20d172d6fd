// The class itself keeps the settings and writes the replay text; each operation is carried out in the file of its
// concern.

#include "ZemOrvAutomaticEditionManager.h"

#include "Operations.h"
#include "Replay.h"
#include "ZemEnvironment.h"

using namespace edition;
using Manager = ZemOrvAutomaticEditionManager;

namespace {

constexpr std::size_t kReplayRuleLength = 59;

bool IsReplayRequested()
{
    const char* value = ZemGetEnv("SCHEMA_DEBUG_INPUT");
    // strtol reads the leading number only, so "1" and "1x" switch the replay on, while "0", "2"
    // and "yes" do not; text without a number counts as 0.
    return value && std::strtol(value, nullptr, 10) == 1;
}

/// Empties the tables and leaves the settings alone.
void EditCleanData(Sheet& sheet)
{
    const CallTrace trace{sheet, "EditCleanData"};
    // The assignment goes to the SheetData part alone, which is why the settings that Sheet holds
    // outside it survive, the trace levels among them.
    static_cast<SheetData&>(sheet) = {};
    trace.Exit();
}

/// A setter has no entry line, and only its name on its exit line.
HRESULT LeaveSetter(const Sheet& sheet, const char* name, HRESULT result = S_OK)
{
    // Operations print the pending replay through their CallTrace. A setter has none, so without
    // this call its text would stay pending until a later operation.
    FlushReplay(sheet);
    if (SUCCEEDED(result) && sheet._EditDebugTrace > 0) PrintLine("<===== ", name);
    return result;
}

} // namespace

Manager::ZemOrvAutomaticEditionManager() : _sheet{std::make_unique<Sheet>()}
{
    if (!IsReplayRequested()) return;
    EditSetInputTraces();
    PrintLine("\n\n", std::string(kReplayRuleLength, '='));
    PrintLine("ZemOrvAutomaticEditionManager EditionOperator;");
}

// A unique_ptr cannot be copied, so the sheet behind it is: the new manager gets a Sheet object of
// its own, with the settings as well as the tables.
Manager::ZemOrvAutomaticEditionManager(const Manager& other) : _sheet{std::make_unique<Sheet>(*other._sheet)} {}

// The sheet is overwritten in place and not replaced, so a reference to this manager's Sheet stays
// valid, though its settings, trace levels included, become those of the other.
Manager& Manager::operator=(const Manager& other)
{
    *_sheet = *other._sheet;
    return *this;
}

Manager::~ZemOrvAutomaticEditionManager()
{
    // Cleaning comes first and can still print a pending replay. The settings outlast it, so the
    // trace level can be read for the closing line.
    EditCleanData(*_sheet);
    if (_sheet->_EditInputTrace > 0) PrintLine(" ==== delete edition manager");
}

HRESULT Manager::EditSetCollisionMode(int mode)
{
    Replay{*_sheet}.CallInLine("EditSetCollisionMode ( ", mode, " );");
    using enum CollisionMode;
    const auto requested = static_cast<CollisionMode>(mode);
    const bool isRestricted = requested == RoutesAndEndSymbols || requested == EndSymbols;
    // An implicit sheet forces EndSymbols whatever is asked. Otherwise the two restricted modes
    // are taken as given and any other number, known or not, becomes Everything, so the call never
    // fails.
    _sheet->_EditCollisionMode = _sheet->IsImplicit() ? EndSymbols : isRestricted ? requested : Everything;
    return LeaveSetter(*_sheet, "EditSetCollisionMode");
}

HRESULT Manager::EditSetViewParameters(int angleMode, double gridStep, double chamferSize, int implicitMode)
{
    Replay{*_sheet}.CallInLine("EditSetViewParameters ( ", angleMode, " , ", gridStep, " , ", chamferSize, " , ",
                               implicitMode, " );");
    // Both lengths are checked before the first assignment, so a refused call leaves the settings
    // as they were.
    if (!AreWithinReach(gridStep, chamferSize)) return LeaveSetter(*_sheet, "EditSetViewParameters", E_FAIL);

    _sheet->_EditAngleMode = angleMode == kDiagonalAngleMode ? angleMode : 0;
    // A step of 0 or less keeps the former one: after a step of 5, a call with step 0 and chamfer
    // size 2 leaves the grid at 5, while the chamfer size becomes 2.
    if (gridStep > 0) _sheet->_EditGridStep = gridStep;
    _sheet->_EditChamferSize = chamferSize;
    _sheet->_EditImplicitMode = implicitMode;
    // An implicit mode of 0 drops a restricted collision mode, so EditSetCollisionMode has to be
    // called after this method, not before, for a restriction to hold. Any other implicit mode
    // leaves the collision mode as it stood.
    if (implicitMode == 0) _sheet->_EditCollisionMode = CollisionMode::Everything;
    return LeaveSetter(*_sheet, "EditSetViewParameters");
}

HRESULT Manager::EditSetVisualizationParameters(double gapSize, int crossingRule, int visuMode, double value)
{
    Replay{*_sheet}.CallInLine("EditSetVisualizationParameters ( ", gapSize, " , ", crossingRule, " , ", visuMode,
                               " , ", value, " );");
    if (!IsWithinReach(gapSize)) return LeaveSetter(*_sheet, "EditSetVisualizationParameters", E_FAIL);

    _sheet->_EditGapSize = gapSize;
    // Nothing is recomputed here. With a rule of 0, closing an edit computes no intersections.
    _sheet->_EditCrossingRule = crossingRule;
    _sheet->_EditVisuMode = visuMode;
    return LeaveSetter(*_sheet, "EditSetVisualizationParameters");
}

HRESULT Manager::EditSetDebugTraces(int level, int routerTrace)
{
    // One level drives the five traces together. At 1, elements are dumped and operations of the
    // default style print entry and exit lines; at 2, the verbose operations print theirs too, and
    // the end of a transaction lists the tags.
    _sheet->_EditInputTrace = _sheet->_EditOutputTrace = level;
    _sheet->_EditDebugTrace = _sheet->_EditDumpTrace = _sheet->_EditErrorTrace = level;
    _sheet->_EditRouterTrace = routerTrace;
    return S_OK;
}

HRESULT Manager::EditSetInputTraces()
{
    _sheet->_EditInputTrace = _sheet->_EditOutputTrace = 1;
    _sheet->_EditDebugTrace = _sheet->_EditDumpTrace = 0;
    return S_OK;
}

HRESULT Manager::EditAddSymbol(int shield, const Points& contour, double clearance, const Point& anchor,
                               const Vector& xAxis, const Vector& yAxis, int& id)
{
    // The replay text is put together first, from the arguments as the caller passed them. It
    // stays pending in the sheet until the first CallTrace that the operation opens prints it,
    // right behind its entry line.
    Replay{*_sheet}
        .Declare("Anchor", anchor)
        .Declare(" XAxis", xAxis)
        .Declare("YAxis", yAxis)
        .DeclareAfterArrays("Points", 'S', contour)
        .Declare("Id", id)
        .Call("EditAddSymbol(", shield, " , Points, ", clearance, " , Anchor, XAxis, YAxis, Id);");
    // The namespace has to be written out: inside the class, the bare name finds this method and
    // not the free function that does the work.
    return edition::EditAddSymbol(*_sheet, shield, contour, clearance, anchor, xAxis, yAxis, id);
}

HRESULT Manager::EditAddPort(int symbol, const Points& contour, const Point& anchor, const Vector& xAxis,
                             const Vector& yAxis, const Point& point, const Vector& direction, double stackDistance,
                             int& id)
{
    // Ids of other elements go into the text as plain numbers. They fit on replay because an Id is
    // a row number, and rows are numbered in the order of creation and never removed, so the same
    // calls give the same Ids.
    Replay{*_sheet}
        .Declare("Anchor", anchor)
        .Declare("XAxis", xAxis)
        .Declare("YAxis", yAxis)
        .Declare("Port", point)
        .Declare("Dir", direction)
        .DeclareBeforeArrays("Points", 'P', contour)
        .Declare("Id", id)
        .Call("EditAddPort(", symbol, ", Points, Anchor, XAxis, YAxis, Port, Dir, ", stackDistance, ", Id);");
    return edition::EditAddPort(*_sheet, symbol, contour, anchor, xAxis, yAxis, point, direction, stackDistance, id);
}

HRESULT Manager::EditAddRoute(const Points& points, double width, double startClearance, double endClearance,
                              int startPort, int endPort, double startStack, double endStack, int& id)
{
    Replay{*_sheet}
        .DeclareBeforeArrays("Points", 'R', points)
        .Declare("Id", id)
        .Call("EditAddRoute(Points, ", width, " , ", startClearance, " , ", endClearance, " , ", startPort, " , ",
              endPort, " , ", startStack, " , ", endStack, " , Id);");
    return edition::EditAddRoute(*_sheet, points, width, startClearance, endClearance, startPort, endPort, startStack,
                                 endStack, id);
}

HRESULT Manager::EditAddRouteExtremityText(int route, int extremity, double extent)
{
    Replay{*_sheet}.Call("EditAddRouteExtremityText( ", route, " , ", extremity, " , ", extent, " );");
    return edition::EditAddRouteExtremityText(*_sheet, route, extremity, extent);
}

HRESULT Manager::EditAddLineConstraint(int route, int position, const Point& point, const Vector& direction,
                                       int& constraint)
{
    // The constraint is an output here, so the text declares Id without a value.
    // EditCompleteRoute, by contrast, writes down the value that it was given.
    Replay{*_sheet}
        .Line("int Id;")
        .Declare("Pt", point)
        .Declare("Dir", direction)
        .Call("EditAddLineConstraint( ", route, " , ", position, " , Pt , Dir , Id );");
    return edition::EditAddLineConstraint(*_sheet, route, position, point, direction, constraint);
}

HRESULT Manager::EditAddPointConstraint(int route, int position, const Point& point, int& constraint)
{
    Replay{*_sheet}
        .Line("int Id;")
        .Declare("Pt", point)
        .Call("EditAddPointConstraint( ", route, " , ", position, " , Pt , Id );");
    return edition::EditAddPointConstraint(*_sheet, route, position, point, constraint);
}

HRESULT Manager::EditSetLinkedSymbol(int referencePort, int slavePort, int& snap, Ids& impactedIds,
                                     ZemRawCollint& errorDiags)
{
    Replay{*_sheet}.Declare("snap", 0).DeclareResults().Call("EditSetLinkedSymbol(", referencePort, " , ", slavePort,
                                                             " , snap, ImpactedId, ErrorDiags );");
    // The order of the ports matters: the symbol that owns slavePort follows referencePort, not
    // the other way round.
    return edition::EditSetLinkedSymbol(*_sheet, referencePort, slavePort, snap, impactedIds, errorDiags);
}

HRESULT Manager::EditCreateSelection()
{
    // The selection is kept in the sheet and not handed to the caller, so the selecting calls that
    // follow need no handle for it.
    Replay{*_sheet}.CallInLine("EditCreateSelection(); ");
    return edition::EditCreateSelection(*_sheet);
}

HRESULT Manager::EditDeleteSelection()
{
    Replay{*_sheet}.CallInLine("EditDeleteSelection(); ");
    return edition::EditDeleteSelection(*_sheet);
}

HRESULT Manager::EditAddSelectedElement(int id)
{
    Replay{*_sheet}.CallInLine("EditAddSelectedElement(", id, ");");
    return edition::EditAddSelectedElement(*_sheet, id);
}

HRESULT Manager::EditAddSelectedPoints(int route, const ZemRawCollint& points)
{
    Replay{*_sheet}.Declare("Points", points).Call("EditAddSelectedPoints(", route, " , Points);");
    return edition::EditAddSelectedPoints(*_sheet, route, points);
}

HRESULT Manager::EditAddSelectedSegments(int route, const ZemRawCollint& segments)
{
    Replay{*_sheet}.Declare("Segments", segments).Call("EditAddSelectedSegments(", route, " , Segments);");
    return edition::EditAddSelectedSegments(*_sheet, route, segments);
}

HRESULT Manager::EditAddSelectionBox(const Points& polygon)
{
    Replay{*_sheet}.DeclareAfterArrays("Box", 'B', polygon).Call("EditAddSelectionBox(Box);");
    return edition::EditAddSelectionBox(*_sheet, polygon);
}

HRESULT Manager::EditComputeTransformation(const Point& origin, const Vector& xAxis, const Vector& yAxis, int mode,
                                           double value, const Vector& translation, Transformation& transformation)
{
    Replay{*_sheet}
        .Declare("Origin", origin)
        .Declare("XAxis", xAxis)
        .Declare("YAxis", yAxis)
        .Declare("Translation", translation)
        .Line("ZemMathTransformation2D Transfo;")
        .UncheckedCall("EditComputeTransformation(Origin, XAxis, YAxis, ", mode, " , ", value,
                       ", Translation, Transfo);");
    const Transformation built =
        edition::EditComputeTransformation(*_sheet, origin, xAxis, yAxis, TransformationKind{mode}, value, translation);
    // A number that the mode reads and that is not finite leaves one coefficient at least that is not, either.
    if (!IsWithinReach(built)) return Refuse(*_sheet, " ERROR transformation out of reach ");
    // The result is built in a local and copied out only now, so a refusal leaves the caller's
    // transformation untouched.
    transformation = built;
    return S_OK;
}

HRESULT Manager::EditApplyMove(const Transformation& transformation, Ids& impactedIds, ZemRawCollint& errorDiags)
{
    // The matrix is printed as its six coefficients, and the lines come out in the order of this
    // chain: the array and Transfo have to precede SetCoef(T), which has to precede the call.
    Replay{*_sheet}
        .Line("double T[] = { ", Coefficients{transformation}, " };")
        .Line("ZemMathTransformation2D Transfo;")
        .Line("Transfo.SetCoef(T);")
        .DeclareResults()
        .Call("EditApplyMove(Transfo, ImpactedId, ErrorDiags);");
    return edition::EditApplyMove(*_sheet, transformation, impactedIds, errorDiags);
}

HRESULT Manager::EditCheckSchema(Ids& impactedIds, ZemRawCollint& errorDiags)
{
    Replay{*_sheet}.Line("ZemListOfInt ImpactedId, ErrorDiag;").Call("EditCheckSchema(ImpactedId, ErrorDiag);");
    return edition::EditCheckSchema(*_sheet, impactedIds, errorDiags);
}

HRESULT Manager::EditCompleteRoute(int route, int port, const Point& point, int& constraint, int& error)
{
    Replay{*_sheet}
        .Declare("Error", 0)
        .Declare("Id", constraint)
        .Declare("Pt", point)
        .GuardedCall("EditCompleteRoute ( ", route, " , ", port, " , Pt, Id , Error );");
    return edition::EditCompleteRoute(*_sheet, route, port, point, constraint, error);
}

HRESULT Manager::EditDeleteElement(int id)
{
    Replay{*_sheet}.CallInLine("EditDeleteElement ( ", id, " );");
    // The Id is not given out again, because element rows are never removed. An edit that lists it
    // among the changed elements reports kDiagDeleted for it.
    return edition::EditDeleteElement(*_sheet, id);
}

HRESULT Manager::EditDeleteConstraint(int constraint, Ids& impactedIds, ZemRawCollint& errorDiags)
{
    Replay{*_sheet}.DeclareResults().Call("EditDeleteConstraint( ", constraint, " , ImpactedId, ErrorDiags);");
    return edition::EditDeleteConstraint(*_sheet, constraint, impactedIds, errorDiags);
}

HRESULT Manager::EditExtractExplitConstraints(int route, Points& points, Vectors& directions)
{
    // The method's name is repeated inside the string, where the compiler does not check it. A
    // rename has to reach both places, or the printed program no longer builds.
    Replay{*_sheet}
        .Line("int Route;")
        .Line("ZemListValZemMathPoint2D Pt;")
        .Line("ZemListValZemMathVector2D Dir;")
        .Call("EditExtractExplitConstraints( ", route, " , Pt , Dir );");
    return edition::EditExtractExplitConstraints(*_sheet, route, points, directions);
}

HRESULT Manager::EditComputeRouteIntersections()
{
    // Closing an outermost edit already runs this computation when the crossing rule is not 0.
    // Called directly, it runs whatever the rule is, as nothing here tests it, and it adds no
    // replay text.
    return edition::EditComputeRouteIntersections(*_sheet);
}

HRESULT Manager::EditApplySlidePoint(int route, int index, const Point& target, Ids& impactedIds,
                                     ZemRawCollint& errorDiags, int& error)
{
    // Problems come back in three ways: the HRESULT, the separate error number, and errorDiags,
    // which holds one diagnostic for each entry of impactedIds, at the same position.
    Replay{*_sheet}
        .Declare("NewPt", target)
        .Declare("Error", 0)
        .DeclareResults()
        .Call("EditApplySlidePoint( ", route, " , ", index, " , NewPt, ImpactedId, ErrorDiags, Error);");
    return edition::EditApplySlidePoint(*_sheet, route, index, target, impactedIds, errorDiags, error);
}

HRESULT Manager::EditApplySlideSegment(int route, int& segment, const Point& target, int& constraint, Ids& impactedIds,
                                       ZemRawCollint& errorDiags, int& error)
{
    // The segment and the constraint travel in both directions, so the text records the values
    // they have on entry, before the operation can replace them. Declaring them as 0, like Error,
    // could replay a different call.
    Replay{*_sheet}
        .Declare("NewPt", target)
        .Declare("Error", 0)
        .Declare("ioSeg", segment)
        .Declare("ioCst", constraint)
        .DeclareResults()
        .Call("EditApplySlideSegment(", route, ", ioSeg, NewPt, ioCst, ImpactedId, ErrorDiags, Error);");
    return edition::EditApplySlideSegment(*_sheet, route, segment, target, constraint, impactedIds, errorDiags, error);
}

HRESULT Manager::EditApplySlideSymbol(int symbol, const Point& target, const Vector& direction, Ids& impactedIds,
                                      ZemRawCollint& errorDiags, int& error)
{
    Replay{*_sheet}
        .Declare("Point", target)
        .Declare("Dir", direction)
        .Declare("Error", 0)
        .DeclareResults()
        .Call("EditApplySlideSymbol( ", symbol, " , Point, Dir, ImpactedId, ErrorDiags, Error);");
    return edition::EditApplySlideSymbol(*_sheet, symbol, target, direction, impactedIds, errorDiags, error);
}

HRESULT Manager::EditApplyInsertSymbol(int symbol, int route, const Point& point, int port1, int port2,
                                       Ids& impactedIds, ZemRawCollint& errorDiags, int& error)
{
    Replay{*_sheet}
        .Declare("Pt", point)
        .Declare("Error", 0)
        .DeclareResults()
        .Call("EditApplyInsertSymbol( ", symbol, " , ", route, " , Pt, ", port1, " , ", port2,
              " , ImpactedId, ErrorDiags, Error);");
    return edition::EditApplyInsertSymbol(*_sheet, symbol, route, point, port1, port2, impactedIds, errorDiags, error);
}

HRESULT Manager::EditApplyInvertSymbol(int symbol, int port1, int port2, Ids& impactedIds, ZemRawCollint& errorDiags,
                                       int& error)
{
    Replay{*_sheet}
        .Declare("Error", 0)
        .DeclareResults()
        .Call("EditApplyInvertSymbol( ", symbol, " , ", port1, " , ", port2, " , ImpactedId, ErrorDiags, Error);");
    return edition::EditApplyInvertSymbol(*_sheet, symbol, port1, port2, impactedIds, errorDiags, error);
}

HRESULT Manager::EditSplitRoute(int route, int keepStart, int withJunction, const Point& point, int& otherRoute,
                                Ids& impactedIds, ZemRawCollint& errorDiags)
{
    Replay{*_sheet}
        .Declare("Pt", point)
        .Declare("OtherRoute", 0)
        .DeclareResults()
        .Call("EditSplitRoute( ", route, " , ", keepStart, " , ", withJunction,
              " , Pt, OtherRoute, ImpactedId, ErrorDiags);");
    // A route made by a split records in _EditElementOrigin the route it came from. EditGetElement
    // hands that out until a later outermost transaction resets it, so read it before the next
    // edit.
    return edition::EditSplitRoute(*_sheet, route, keepStart, withJunction, point, otherRoute, impactedIds, errorDiags);
}

HRESULT Manager::EditGetElement(int id, int mode, int& type, int& origin, Points& points) const
{
    // The const of this method does not reach the sheet, since a unique_ptr passes none on to what
    // it points to. It is the const Sheet& of the free function that keeps this a pure read.
    return edition::EditGetElement(*_sheet, id, mode, type, origin, points);
}

HRESULT Manager::EditGetAxis(int id, int mode, Point& anchor, Vector& xAxis, Vector& yAxis) const
{
    return edition::EditGetAxis(*_sheet, id, mode, anchor, xAxis, yAxis);
}

HRESULT Manager::EditGetRouteConstraints(int route, Ids& constraints, ZemRawCollint& types, ZemRawCollint& segments,
                                         ZemRawCollint& vertices, Points& points, Vectors& directions)
{
    // Among the getters, this is the one that records itself in the replay, and it is also the one
    // not declared const.
    Replay{*_sheet}
        .Line("ZemListOfInt Cst, Type, Segment, Vertex;")
        .Line("ZemListValZemMathPoint2D Pt;")
        .Line("ZemListValZemMathVector2D Dir;")
        .GuardedCall("EditGetRouteConstraints ( ", route, " , Cst, Type, Segment, Vertex, Pt, Dir );");
    return edition::EditGetRouteConstraints(*_sheet, route, constraints, types, segments, vertices, points, directions);
}

HRESULT Manager::EditGetRouteIntersections(int route, ZemRawCollint& segments, ZemRawColldouble& positions) const
{
    return edition::EditGetRouteIntersections(*_sheet, route, segments, positions);
}

HRESULT Manager::EditGetVisualizationRoute(int route, Points& points, ZemRawCollint& counts) const
{
    return edition::EditGetVisualizationRoute(*_sheet, route, points, counts);
}

HRESULT Manager::EditCompareRoute(int dumpElements, int caseNumber, const Ids& impactedIds, int compareMode,
                                  int& refIndex, const double refX[], const double refY[]) const
{
    // refX and refY come without a length, so refIndex cannot be checked against their ends here;
    // the caller has to supply as many reference points as the comparison reads.
    return edition::EditCompareRoute(*_sheet, dumpElements, caseNumber, impactedIds, compareMode, refIndex, refX, refY);
}

HRESULT Manager::EditOptimizeRoutes()
{
    return edition::EditOptimizeRoutes(*_sheet);
}

HRESULT Manager::EditInvertRoute(int route)
{
    return edition::EditInvertRoute(*_sheet, route);
}
