#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

Point ConnectionPoint(const Sheet& sheet, int port)
{
    return sheet.PortPlacement(port) * sheet.Port(port)._EditPortPoint;
}

/// The turn of a move without its scale, placed so that the slave port lands on the reference port.
Transformation FollowingLink(const Sheet& sheet, const LinkRow& link, const Transformation& transformation)
{
    const ZemMath2x2Matrix& matrix = transformation.GetMatrix();
    const ZemMath2x2Matrix turn{matrix.GetFirstColumn().Normalized(), matrix.GetSecondColumn().Normalized()};
    const Vector reference = ConnectionPoint(sheet, link._EditLinkRefPort).AsVector();
    const Vector slave = ConnectionPoint(sheet, link._EditLinkSlavePort).AsVector();
    return {turn, reference - turn * slave};
}

/// An impacted element does not move with the selection, except a symbol that follows its link. So does any linked
/// symbol when the whole view moves, which spreads the symbols but must keep the ports that a link joins together.
Transformation MotionOf(const Sheet& sheet, int id, const Transformation& transformation)
{
    const SelectionEntry* entry = sheet.selection.Find(id);
    const bool isImpacted = entry && entry->IsImpacted();
    const int link = sheet.IsSymbol(id) ? sheet.Symbol(id)._EditSymbolLink : 0;
    if (link != 0 && (isImpacted || sheet.selection._EditWholeViewMode))
        return FollowingLink(sheet, sheet.links[link], transformation);
    return isImpacted ? Transformation{} : transformation;
}

bool IsStandstill(const Transformation& motion)
{
    return IsNearIdentity(motion.GetMatrix()) && IsNegligible(motion.GetVector());
}

int Conclude(Sheet& sheet, int id, bool changed)
{
    sheet.SetOutcome(id, Status::Updated);
    if (changed) sheet.MarkChanged(id);
    return changed ? kChanged : kUnchanged;
}

int RecomputeSymbol(Sheet& sheet, int id, const Transformation& motion)
{
    SymbolRow& symbol = sheet.Symbol(id);
    // When the whole view moves, only the symbols placed from their links still have to be placed.
    if (!sheet.selection._EditWholeViewMode || symbol._EditSymbolLink != 0)
        symbol._EditSymbolAnchor = motion * symbol._EditSymbolAnchor;
    symbol._EditSymbolXAxis = motion * symbol._EditSymbolXAxis;
    symbol._EditSymbolYAxis = motion * symbol._EditSymbolYAxis;
    PlaceContour(sheet, id);
    return Conclude(sheet, id, std::exchange(symbol.anchorMoved, false) || !IsStandstill(motion));
}

int RecomputePort(Sheet& sheet, int id, const Transformation& motion, ComputeMode mode)
{
    PortRow& port = sheet.Port(id);
    if (mode == ComputeMode::MovePort) {
        port._EditPortAnchor = motion * port._EditPortAnchor;
        port._EditPortXAxis = motion * port._EditPortXAxis;
        port._EditPortYAxis = motion * port._EditPortYAxis;
    }

    const Transformation placement = sheet.PortPlacement(id);
    Points contour = Mapped(sheet.PortContour(id), placement);
    if (placement.GetMatrix().Determinant() <= 0) std::ranges::reverse(contour);
    sheet.Element(id)._EditElementFirstPoint = sheet.AppendPoints(contour);
    return Conclude(sheet, id, !IsStandstill(motion));
}

} // namespace

int EditComputeElement(Sheet& sheet, int id, const Transformation& transformation, ComputeMode mode)
{
    const CallTrace trace{sheet, "EditComputeElement", id};
    const Transformation motion = MotionOf(sheet, id, transformation);
    int outcome = kUnchanged;
    switch (sheet.TypeOf(id)) {
    case _EditSymbolType: outcome = RecomputeSymbol(sheet, id, motion); break;
    case _EditPortType: outcome = RecomputePort(sheet, id, motion, mode); break;
    case _EditRouteType: outcome = RecomputeRoute(sheet, id, motion, mode); break;
    }
    trace.Exit(S_OK, " Error ", outcome);
    return outcome;
}

void EditMovePortAxis(Sheet& sheet, int port)
{
    const CallTrace trace{sheet, "EditMovePortAxis", port};
    PortRow& row = sheet.Port(port);
    const Transformation frame = row.Placement();
    const Vector direction = row._EditPortDirection.Normalized();
    row._EditPortAnchor = frame * row._EditPortPoint;
    row._EditPortXAxis = frame * direction;
    row._EditPortYAxis = frame * LeftNormal(direction);
    row._EditPortPoint = {0, 0};
    row._EditPortDirection = {1, 0};
    EditComputeElement(sheet, port);
    trace.Exit();
}

} // namespace edition
