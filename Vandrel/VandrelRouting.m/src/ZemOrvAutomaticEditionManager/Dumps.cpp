/*
 * Prints the state of a sheet as text: elements, constraint chains, the selection and the outcome
 * of an edit. EditDumpElement writes a header by type for each element, then its points, then the
 * constraints if it is a route. EditDumpConstraints instead follows the chains, including those
 * that a route does not reach from its own first constraint. The EditDump functions print whenever
 * they are called, whereas TraceSelection, TracePoints and TraceOutcome first check the trace
 * settings of the sheet.
 */
#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

/// A stack limit beyond this is none.
constexpr double kLargestLimit = 1e10;

// Any status other than the two named, Failed and Deleted included, reads as KO. The words bring
// their own spaces, so callers put them straight after the id.
const char* StatusWord(const Sheet& sheet, int id)
{
    switch (sheet.Element(id)._EditElementStatus) {
    case Status::ToUpdate: return "  to update ";
    case Status::Updated: return "  updated ";
    default: return "  update KO ";
    }
}

void DumpSymbol(const Sheet& sheet, int id)
{
    const SymbolRow& symbol = sheet.Symbol(id);
    PrintLine("    --- Symbol ", id, StatusWord(sheet, id),
              When(symbol._EditSymbolLink != 0, " linked to symbol ", sheet.ReferenceOf(id)));
    PrintLine("    Clear ", symbol._EditSymbolClearance, When(symbol._EditSymbolShield != 0, "   Shield "));
    DumpFrame(symbol.Placement());
}

void DumpStack(const PortRow& port)
{
    // Both comparisons are strict, so a limit of exactly -1e10 or 1e10 also counts as none.
    // Without either limit the whole line is left out.
    const bool hasMinimum = port._EditPortMinLimit > -kLargestLimit;
    const bool hasMaximum = port._EditPortMaxLimit < kLargestLimit;
    if (hasMinimum || hasMaximum)
        PrintLine(When(hasMinimum, " min lim ", port._EditPortMinLimit),
                  When(hasMaximum, " max lim ", port._EditPortMaxLimit));
    PrintLine("    Stack ", port._EditPortStackSymbol, " Stack dist(", port._EditPortStackDistance, ")", " min stack ",
              port._EditPortMinStack, " max stack ", port._EditPortMaxStack);
}

void DumpPort(const Sheet& sheet, int id)
{
    const PortRow& port = sheet.Port(id);
    PrintLine("    --- Port ", id, StatusWord(sheet, id), " of symbol ", port._EditPortSymbol);
    PrintLine("    Anchor (", XY{port._EditPortAnchor}, ")");
    PrintLine("    Axis X(", XY{port._EditPortXAxis}, ")", " Y(", XY{port._EditPortYAxis}, ")");
    PrintLine("    Point (", XY{port._EditPortPoint}, ")", "    Dir (", XY{port._EditPortDirection}, ")");
    if (port._EditPortFirstRoute != 0) {
        std::string routes;
        // Routes that no longer exist are left out of the list.
        for (const int route : sheet.RoutesAt(id)) routes += When(sheet.Exists(route), route, " ");
        PrintLine("    Routes : ", routes);
    }
    if (port._EditPortStackSymbol != 0) DumpStack(port);
}

void DumpRoute(const Sheet& sheet, int id)
{
    const RouteRow& route = sheet.Route(id);
    const int family = route._EditRouteFamily;
    // Port 0 stands for a free end and has to be ruled out before the port is looked up.
    const auto stacks = [&](int port) { return port != 0 && sheet.Port(port).IsStacking(); };

    PrintLine("    --- Route ", id, StatusWord(sheet, id), " PSt ", route._EditRouteStartPort, " PEd ",
              route._EditRouteEndPort);
    // The sign of the family carries meaning: -3 on an internal route prints as the neutral route
    // of family 3, while a positive family prints with its delta and orientation. Family 0 prints
    // neither line.
    if (family < 0 && sheet.IsInternal(id)) PrintLine(" neutral route of family ", -family);
    if (family > 0)
        PrintLine(" family ", family, " delta ", route._EditRouteDelta, " orn ", route._EditRouteOrientation);
    PrintLine("    Clear St ", route._EditRouteStartClearance, " End ", route._EditRouteEndClearance, " W ",
              route._EditRouteWidth, When(stacks(route._EditRouteStartPort), " Stack St ", route._EditRouteStartStack),
              When(stacks(route._EditRouteEndPort), " Stack Ed ", route._EditRouteEndStack),
              When(route._EditRouteTextExtremity > 0, " Txt Ext ", route._EditRouteTextExtremity));
}

/// The pieces of a route as one polyline, with a zigzag across each gap.
Points WithGapMarks(const Sheet& sheet, int route)
{
    Points pieces;
    ZemRawCollint counts;
    // An uncut route comes back as a single piece holding all its points, so it gets no marks.
    EditGetVisualizationRoute(sheet, route, pieces, counts);

    Points marked;
    int first = 1;
    for (const int count : counts) {
        // Here `first` is the one-based index of the piece's first point, and the point before it
        // ends the previous piece. With counts 3 and 2, the second round has `first` at 4, so the
        // gap lies between points 3 and 4.
        if (first > 1) {
            // The two added points stand one gap size off the line, on opposite sides: one beside
            // the start of the gap, the other beside its end.
            const Vector aside = sheet._EditGapSize * LeftNormal(DirectionBetween(pieces[first - 1], pieces[first]));
            marked.AppendAll({pieces[first - 1] + aside, pieces[first] - aside});
        }
        marked.AppendAll(PointRange{pieces, first, count}.Copy());
        first += count;
    }
    return marked;
}

void DumpContour(const Sheet& sheet, int id)
{
    Points contour = sheet.PointsOf(id).Copy();
    // A port without points of its own is drawn from its contour, which is placed at the port's
    // anchor.
    if (contour.IsEmpty() && sheet.IsPort(id))
        contour = Mapped(sheet.PortContour(id), Transformation{sheet.Port(id)._EditPortAnchor.AsVector()});
    if (contour.IsEmpty()) return;
    // Repeating the first point closes the outline. The contour must not be empty here, hence the
    // return above.
    contour.Append(contour.First());
    PrintPoints(contour, id);
}

void DumpShape(const Sheet& sheet, int id, bool visualisation)
{
    // A failed element gets this message in place of any points, whatever its type. The
    // `visualisation` flag matters to routes alone.
    if (sheet.Element(id)._EditElementStatus == Status::Failed) return PrintLine(" element impossible to compute");
    if (!sheet.IsRoute(id)) return DumpContour(sheet, id);
    PrintPoints(visualisation ? WithGapMarks(sheet, id) : sheet.RoutePoints(id).Copy(), id);
}

// A constraint that is neither a line nor a point is reported as deleted, whereas DumpChain passes
// over it silently.
void DumpRouteConstraint(int id, const ConstraintRow& constraint)
{
    if (constraint.IsLine())
        PrintLine("Cst ", id, " line seg ", constraint._EditCstSegment, " Fam ", constraint._EditCstFamily, " V ",
                  constraint._EditCstVertex, " Pt( ", XY{constraint._EditCstPoint}, " ) Dir( ",
                  XY{constraint._EditCstDirection}, " )");
    else if (constraint.IsPoint())
        PrintLine("Cst ", id, " Point seg ", constraint._EditCstSegment, " V ", constraint._EditCstVertex, " Pt( ",
                  XY{constraint._EditCstPoint}, " )");
    else
        PrintLine("Cst ", id, " Deleted");
}

void DumpOneElement(const Sheet& sheet, int id, bool visualisation)
{
    PrintLine();
    switch (sheet.TypeOf(id)) {
    case _EditSymbolType: DumpSymbol(sheet, id); break;
    case _EditPortType: DumpPort(sheet, id); break;
    case _EditRouteType: DumpRoute(sheet, id); break;
    // Returns at once, because a deleted element has neither a shape nor constraints to print.
    default: return PrintLine(" deleted object ", id);
    }
    DumpShape(sheet, id, visualisation);
    if (sheet.IsRoute(id))
        for (const int constraint : sheet.ConstraintsOf(id))
            DumpRouteConstraint(constraint, sheet.constraints[constraint]);
}

void DumpChain(const Sheet& sheet, int first)
{
    for (const int id : sheet.ConstraintChain(first)) {
        const ConstraintRow& constraint = sheet.constraints[id];
        const std::string source = When(constraint._EditCstSource != 0, " from cst ", constraint._EditCstSource);
        const XY point{constraint._EditCstPoint, ","};
        if (constraint.IsLine())
            PrintLine("  cst ", id, source, " seg ", constraint._EditCstSegment, " Fam ", constraint._EditCstFamily,
                      " Pt(", point, ") Dir(", XY{constraint._EditCstDirection, ","}, ")");
        else if (constraint.IsPoint())
            PrintLine("  cst ", id, source, " pt ", constraint._EditCstVertex, " Pt(", point, ")");
    }
}

/// The heads of the chains that belong to a route without being its own.
Ids CopyChainHeads(const Sheet& sheet)
{
    // Constraint numbers start at 1 and a chain ends with 0, so the extra slot takes the marks
    // left by the last rows of the chains.
    std::vector<bool> isSuccessor(sheet.constraints.Size() + 1);
    for (const ConstraintRow& constraint : sheet.constraints) isSuccessor[constraint._EditCstNext] = true;

    Ids heads;
    for (const int id : sheet.constraints.Numbers()) {
        const int route = sheet.constraints[id]._EditCstRoute;
        // A head is a constraint that no other one names as its next. With chains 1 to 2 and 3 to
        // 4, and a route whose first constraint is 1, numbers 2 and 4 are successors and 1 is the
        // route's own, which leaves 3.
        if (!isSuccessor[id] && sheet.IsRoute(route) && sheet.Route(route)._EditRouteFirstCst != id) heads.Append(id);
    }
    return heads;
}

void DumpChainsOf(const Sheet& sheet, int route, const Ids& copyHeads)
{
    // A route without a first constraint prints nothing, even if other chains name it.
    if (!sheet.IsRoute(route) || sheet.Route(route)._EditRouteFirstCst == 0) return;
    const int first = sheet.Route(route)._EditRouteFirstCst;
    PrintLine("Route ", route, "  first cst ", first);
    DumpChain(sheet, first);
    // The test covers the heads of the whole sheet, so the closing blank line appears for each
    // printed route as soon as one such chain exists anywhere.
    if (copyHeads.IsEmpty()) return;
    for (const int head : copyHeads)
        if (sheet.constraints[head]._EditCstRoute == route) DumpChain(sheet, head);
    PrintLine();
}

} // namespace

void FlushReplay(const Sheet& sheet)
{
    // Taking the text out while printing it means that a second flush does not repeat it. This
    // changes the pending text although the sheet is passed as const.
    std::cout << std::exchange(sheet.pendingReplay, {}) << std::flush;
}

const char* TypeName(const Sheet& sheet, int id)
{
    switch (sheet.TypeOf(id)) {
    case _EditRouteType: return "route";
    case _EditSymbolType: return "symbol";
    case _EditPortType: return "port";
    default: return "";
    }
}

void DumpFrame(const Transformation& placement)
{
    // The columns of the matrix are the images of the unit axes, so they print as the X and Y axes
    // of the frame.
    PrintLine("    Anchor (", XY{placement.GetOrigin()}, ")");
    PrintLine("    XAxis (", XY{placement.GetMatrix().GetFirstColumn()}, ")");
    PrintLine("    YAxis (", XY{placement.GetMatrix().GetSecondColumn()}, ")");
}

void EditDumpElement(const Sheet& sheet, int id, bool visualisation)
{
    // The marker for all elements is tested first, since it is not the id of one element.
    if (id == kAllElements) {
        PrintBanner(" ======== DUMP OF ALL THE ELEMENTS ========");
        for (const int element : sheet.elements.Numbers()) DumpOneElement(sheet, element, visualisation);
    } else {
        DumpOneElement(sheet, id, visualisation);
    }
    PrintLine();
}

void EditDumpConstraints(const Sheet& sheet, int route)
{
    if (sheet.constraints.Size() == 0) return;
    const Ids copyHeads = CopyChainHeads(sheet);
    PrintLine("\n ===== DUMP CONSTRAINTS ===== ");
    // An argument that is no element's id selects every route; otherwise only the given one is
    // printed. The chain heads are gathered once, before the loop, and shared by all routes.
    for (const int id : sheet.elements.Numbers())
        if (id == route || !sheet.elements.Has(route)) DumpChainsOf(sheet, id, copyHeads);
    PrintLine();
}

void EditDumpSelection(const Sheet& sheet)
{
    PrintLine(" current selection level ", sheet._EditSelectionDepth);
    if (sheet.selection.IsEmpty()) PrintLine(" empty selection list");
    for (const SelectionEntry& entry : sheet.selection) {
        const int id = entry._EditSelElement;
        const char* level = entry.IsImpacted() ? " Impacted" : " Selected";
        // An element that has been deleted since it was added has no type to name, and runs on into the next entry.
        if (!sheet.Exists(id)) {
            std::cout << level << " element " << id << " of type ";
            continue;
        }
        PrintLine(level, " element ", id, " of type ", TypeName(sheet, id));
        for (int point = 1; point <= entry._EditSelNbPt; ++point)
            if (entry.IsPointSelected(point)) PrintLine("     Point ", point);
    }
    PrintLine();
}

void TraceSelection(const Sheet& sheet, const char* banner)
{
    if (!IsDumping(sheet)) return;
    PrintLine(banner);
    EditDumpSelection(sheet);
}

void TracePoints(const Sheet& sheet, int id, const PointRange& points)
{
    if (IsDumping(sheet)) PrintPoints(points, id);
}

void TraceTransformation(const Sheet& sheet, const char* text, const Transformation& transformation)
{
    // The wrapper type selects the stream operator below, which writes the matrix by columns and
    // then the translation. The identity shifted by (5, 7) gives (1, 0), (0, 1) and (5, 7).
    TraceDetail(sheet, text, Coefficients{transformation});
}

std::ostream& operator<<(std::ostream& out, const Coefficients& coefficients)
{
    const ZemMath2x2Matrix& matrix = coefficients.transformation.GetMatrix();
    return out << XY{matrix.GetFirstColumn()} << " , " << XY{matrix.GetSecondColumn()} << " , "
               << XY{coefficients.transformation.GetVector()};
}

// The two lists run in parallel: `errorDiags` needs an entry for every impacted id, with 0 where
// there is no error.
void TraceOutcome(const Sheet& sheet, const OutcomeTexts& texts, HRESULT result, const Ids& impactedIds,
                  const ZemRawCollint& errorDiags)
{
    if (sheet._EditOutputTrace <= 0) return;
    PrintLine('\n', texts.banner);
    PrintLine(" HRESULT ", result);
    for (int rank = 1; rank <= impactedIds.Size(); ++rank) {
        const int id = impactedIds[rank];
        PrintLine(rank, " impacted elt ", id, " type ", sheet.TypeOf(id),
                  When(errorDiags[rank] > 0, " error ", errorDiags[rank]));
    }
    // When something was impacted, the empty text still ends a line and so separates the list from
    // the dump.
    PrintLine(impactedIds.IsEmpty() ? texts.nothingImpacted : "");
    PrintLine(texts.dumpBanner);
    EditDumpElement(sheet, kAllElements);
    PrintLine();
}

} // namespace edition
