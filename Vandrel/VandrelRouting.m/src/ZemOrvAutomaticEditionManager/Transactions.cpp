/*
 * Brackets edits of the sheet and reads elements back out. Opening the outermost transaction
 * strips chamfers and visualization, so that the edit works on plain routes, and resets the marks
 * of the previous edit; closing it builds the decorations again. Transactions nest through a depth
 * counter in the sheet, and an inner one skips those steps. Changes are found by comparing an
 * element's tag with the one saved at opening, so a start needs its matching end, which
 * Transaction supplies once through Close.
 */
#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

bool HasChamfers(const Sheet& sheet)
{
    return sheet._EditChamferSize > _EditLengthTolerance;
}

/// Edits work on plain routes, without what is only there for display.
void RemoveDecorations(Sheet& sheet)
{
    if (HasChamfers(sheet)) EditDeleteChamfer(sheet);
    if (!sheet._EditPieceNbPoint.IsEmpty()) ClearVisualization(sheet);
}

void RebuildDecorations(Sheet& sheet)
{
    if (HasChamfers(sheet)) EditComputeChamfer(sheet);
    if (sheet._EditCrossingRule == 0) return;
    EditComputeRouteIntersections(sheet);
    if (IsDumping(sheet)) EditDumpElement(sheet, kAllElements, true);
}

/// A route that could not be computed keeps its diagnostic until it is computed again, so that an edit that changes
/// it in place does not report it computed.
void ForgetLastEdit(Sheet& sheet)
{
    sheet._EditLastResult = 0;
    // While isAtRest still holds, the marks are taken to be clear already and the scan over the
    // elements is skipped. Resetting happens here and not at the end of an edit, so origins can
    // still be read between two edits.
    if (std::exchange(sheet.isAtRest, true)) return;
    for (const int id : sheet.elements.Numbers()) {
        ElementRow& element = sheet.Element(id);
        element._EditElementTag = element._EditElementOrigin = 0;
        if (element._EditElementStatus != Status::Failed) element._EditElementDiag = 0;
        if (element._EditElementType == _EditRouteType) sheet.KeepReferencePoints(id);
    }
}

bool TurnsBack(const PointRange& points)
{
    // Only inner points can turn back: 4 points give corners 2 and 3, and 2 points give none.
    for (int corner = 2; corner < points.Size(); ++corner)
        if (TurnsBackAt(points, corner)) return true;
    return false;
}

/// Whether `EditGetElement` hands out a line for a route: one that is out of date hands out no point, and a single
/// point is no line.
bool HandsOutALine(const Sheet& sheet, int route)
{
    return sheet.IsInternal(route) || (sheet.IsUpdated(route) && sheet.RoutePoints(route).Size() >= 2);
}

int Diagnose(Sheet& sheet, int id)
{
    if (!sheet.Exists(id)) return kDiagDeleted;
    int& diagnostic = sheet.Element(id)._EditElementDiag;
    // A diagnostic that is already set, such as that of a failed route, wins over the two
    // geometric tests below. Their result is stored in the row through the reference.
    if (diagnostic != 0 || !sheet.IsRoute(id)) return diagnostic;
    if (!HandsOutALine(sheet, id))
        diagnostic = kDiagDegenerate;
    else if (TurnsBack(sheet.RoutePoints(id)))
        diagnostic = kDiagSharpEdge;
    return diagnostic;
}

void DumpTags(const Sheet& sheet, const SavedTags& saved)
{
    for (const int id : sheet.elements.Numbers()) {
        const int tag = sheet.Element(id)._EditElementTag;
        if (id > saved.elementCount)
            PrintLine(" created elt ", id);
        else if (tag > saved.Of(id))
            PrintLine(" elt has been modified ", id, " new tag ", tag);
        else
            PrintLine(" elt unchanged ", id);
    }
}

void DumpImpacted(const Ids& impactedIds, const ZemRawCollint& errorDiags)
{
    for (int rank = 1; rank <= impactedIds.Size(); ++rank)
        PrintLine(" Impacted elt ", impactedIds[rank], When(errorDiags[rank] > 0, " ERROR ", errorDiags[rank]));
}

SavedTags EditStartTransaction(Sheet& sheet, const Ids& idsToReport)
{
    const CallTrace trace{sheet, "EditStartTransaction", sheet._EditTransactionDepth + 1};
    SavedTags saved{sheet.elements.Size()};
    if (++sheet._EditTransactionDepth == 1) {
        sheet._EditSavedInputTrace = std::exchange(sheet._EditInputTrace, 0);
        RemoveDecorations(sheet);
        ForgetLastEdit(sheet);
    } else {
        sheet.isAtRest = false; // The Ids to report count as changed.
        for (const ElementRow& element : sheet.elements) saved.tags.Append(element._EditElementTag);
        // An Id to report is saved one below its present tag, so that the strict comparison at the
        // end picks it even if nothing changes it: tag 3 is saved as 2, and 3 > 2.
        for (const int id : idsToReport)
            if (saved.tags.HasPosition(id)) --saved.tags[id];
    }

    if (IsDumping(sheet))
        for (const int id : sheet.elements.Numbers()) PrintLine(" Saved tag elt(", id, ") = ", saved.Of(id));
    trace.Exit();
    return saved;
}

void EditEndTransaction(Sheet& sheet, const SavedTags& saved, int result, Ids& impactedIds, ZemRawCollint& errorDiags)
{
    const CallTrace trace{sheet, "EditEndTransaction", sheet._EditTransactionDepth};
    if (--sheet._EditTransactionDepth == 0) {
        sheet._EditInputTrace = sheet._EditSavedInputTrace;
        sheet._EditLastResult = result;
        // The decorations go back on before the loop below, so that the diagnostics judge the
        // routes in their final shape.
        RebuildDecorations(sheet);
    }

    impactedIds.RemoveAll();
    errorDiags.RemoveAll();
    // At rest, no earlier element counts as changed and only new rows are visited: with 10
    // elements saved and 12 now, the loop runs over 11 and 12. Otherwise it starts at 1 and the
    // tags decide.
    for (int id = sheet.isAtRest ? saved.elementCount + 1 : 1; id <= sheet.elements.Size(); ++id) {
        if (id <= saved.elementCount && sheet.Element(id)._EditElementTag <= saved.Of(id)) continue;
        impactedIds.Append(id);
        errorDiags.Append(Diagnose(sheet, id));
    }

    if (IsDumping(sheet, 2)) DumpTags(sheet, saved);
    if (IsDumping(sheet)) DumpImpacted(impactedIds, errorDiags);
    trace.Exit();
}

Points PointsToHandOut(const Sheet& sheet, int id, int mode)
{
    if (sheet.IsPort(id) && mode == kInOwnFrame) return sheet.PortContour(id).Copy();
    Points points = sheet.PointsOf(id).Copy();
    if (sheet.IsRoute(id) && sheet.Route(id)._EditRouteReversed) std::ranges::reverse(points);
    return points;
}

Transformation PlacementToHandOut(const Sheet& sheet, int id, int mode)
{
    if (sheet.IsSymbol(id)) return sheet.Symbol(id).Placement();
    return mode == kOnSheet ? sheet.PortPlacement(id) : sheet.Port(id).Placement();
}

} // namespace

Transaction::Transaction(Sheet& sheet, Ids& impactedIds, ZemRawCollint& errorDiags)
    : _sheet{sheet}, _impactedIds{impactedIds}, _errorDiags{errorDiags}
{
    _savedTags = EditStartTransaction(sheet, impactedIds);
}

void Transaction::Close(int result)
{
    // Clearing _open first makes a second Close do nothing; another decrement of the depth would
    // end the enclosing transaction too early.
    if (std::exchange(_open, false)) EditEndTransaction(_sheet, _savedTags, result, _impactedIds, _errorDiags);
}

HRESULT EditGetElement(const Sheet& sheet, int id, int mode, int& type, int& origin, Points& points)
{
    constexpr int kNoType = -1;
    const CallTrace trace{kVerbose, sheet, "EditGetElement", id};
    points.RemoveAll();
    type = sheet.Exists(id) && !sheet.IsInternal(id) ? sheet.TypeOf(id) : kNoType;
    // An element that is out of date still answers its type, but with no points, and origin keeps
    // what the caller put in it.
    if (type != kNoType && sheet.IsUpdated(id)) {
        points = PointsToHandOut(sheet, id, mode);
        origin = sheet.Element(id)._EditElementOrigin;
    }
    return trace.Exit(S_OK, "  type ", type, "  nb pt ", points.Size());
}

HRESULT EditGetAxis(const Sheet& sheet, int id, int mode, Point& anchor, Vector& xAxis, Vector& yAxis)
{
    const CallTrace trace{sheet, "EditGetAxis", id};
    if (!sheet.IsSymbol(id) && !sheet.IsPort(id)) return Refuse(sheet, " ERROR invalid element ");

    const Transformation placement = PlacementToHandOut(sheet, id, mode);
    anchor = placement.GetOrigin();
    xAxis = placement.GetMatrix().GetFirstColumn();
    yAxis = placement.GetMatrix().GetSecondColumn();
    if (IsDumping(sheet)) DumpFrame(placement);
    return trace.Exit();
}

} // namespace edition
