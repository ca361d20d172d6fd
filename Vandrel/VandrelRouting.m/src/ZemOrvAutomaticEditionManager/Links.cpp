/*
 * Links a port of one symbol to a port of another and moves the slave's symbol so that the two
 * connections meet face to face. The request is checked before the transaction opens. Both port
 * frames are then refreshed, the slave's symbol is moved if the ports lie apart, and the link is
 * recorded last, so the move still runs on the earlier links.
 */
#include "Operations.h"
#include "Traces.h"

namespace edition {
namespace {

HRESULT CheckLink(const Sheet& sheet, int referencePort, int slavePort)
{
    // Only traced at first, so that a call with two wrong ports reports both.
    const bool badReference = referencePort != 0 && !sheet.IsPort(referencePort);
    if (badReference) TraceError(sheet, " ERROR invalid reference port ", referencePort);
    if (!sheet.IsPort(slavePort)) return Refuse(sheet, " ERROR invalid slave port ", slavePort);
    if (badReference) return E_FAIL;
    if (referencePort == 0) return Refuse(sheet, " ERROR invalid ref or slave symbol ");
    if (sheet.OwnerOf(referencePort) == sheet.OwnerOf(slavePort))
        return Refuse(sheet, " ERROR identical ref and slave ports ", referencePort);

    // A symbol holds one link to follow, 0 for none; asking again through the same slave port
    // passes.
    const int link = sheet.Symbol(sheet.OwnerOf(slavePort))._EditSymbolLink;
    if (link != 0 && sheet.links[link]._EditLinkSlavePort != slavePort)
        return Refuse(sheet, " ERROR slave port ", slavePort, " already linked to another port ",
                      sheet.links[link]._EditLinkRefPort);
    if (!sheet.Port(referencePort).HasDirection() || !sheet.Port(slavePort).HasDirection())
        return Refuse(sheet, " ERROR try to link a symbol with an unset port ");
    return S_OK;
}

void SelectTogether(Sheet& sheet, int symbol, int other)
{
    const bool isSelected = sheet.selection.Contains(symbol);
    if (isSelected != sheet.selection.Contains(other)) AddImpacted(sheet, isSelected ? other : symbol);
}

/// The motion that puts one connection on another, face to face.
Transformation Docking(const Extremity& moved, const Extremity& fixed)
{
    // With moved at (2, 0) and fixed at (5, 0), both facing (1, 0), the turn is 180 degrees and
    // the translation (5, 0) - (-2, 0) = (7, 0), which takes (2, 0) to (5, 0).
    const auto turn = ZemMath2x2Matrix::Rotation(moved.direction.GetAngleTo(-fixed.direction));
    return {turn, fixed.point.AsVector() - turn * moved.point.AsVector()};
}

} // namespace

HRESULT EditSetLinkedSymbol(Sheet& sheet, int referencePort, int slavePort, int& snap, Ids& impactedIds,
                            ZemRawCollint& errorDiags)
{
    const CallTrace trace{sheet, "EditSetLinkedSymbol", " ref ", referencePort, "  slave ", slavePort};
    snap = 0;
    // Refused before the transaction, a link leaves the sheet and the outcome of the last edit as they were.
    if (FAILED(CheckLink(sheet, referencePort, slavePort))) {
        impactedIds.RemoveAll();
        errorDiags.RemoveAll();
        return E_FAIL;
    }

    Transaction transaction{sheet, impactedIds, errorDiags};
    for (const int port : {referencePort, slavePort}) EditMovePortAxis(sheet, port);
    const auto reference = EditElementExtremity(sheet, referencePort);
    const auto slave = EditElementExtremity(sheet, slavePort);
    SelectTogether(sheet, sheet.OwnerOf(referencePort), sheet.OwnerOf(slavePort));

    HRESULT result = S_OK;
    // Ports that already coincide are linked without a move, and `snap` stays 0.
    if (reference && slave && slave->point.DistanceTo(reference->point) >= _EditLengthTolerance) {
        const ZemScopedValue noNewRoutes{sheet._EditAddRouteMode, false};
        // Otherwise EditApplyMove would make a slave that already follows a link lead it instead.
        const ZemScopedValue linking{sheet._EditSetLinkMode, true};
        result = MoveAlone(sheet, sheet.OwnerOf(slavePort), Docking(*slave, *reference), impactedIds, errorDiags);
        for (const int port : {referencePort, slavePort}) sheet.MarkChanged(port);
        snap = SUCCEEDED(result);
    }
    sheet.SetLink(referencePort, slavePort);
    transaction.Close();
    return trace.Exit(result);
}

} // namespace edition
