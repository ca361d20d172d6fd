/*
 * Stores the ports and settings of a symbol instance as attributes, and moves the symbol together
 * with what is joined to it. A new placement is reduced to the change from the former one, which
 * is then applied directly or, in a spreading view, handed to ZemIOrvSpreadTransformation. Scaling
 * goes through the adapter first and then shifts the neighbours port by port. Neighbours are found
 * by going from a port over its connections to the far port and its owner.
 */
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvSpreadTransformation.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemOrvViewPositioningServices.h"
#include "ZemRegistration.h"
#include "placement/ZemOrvComponentAccessAdapter.h"
#include "ports/Neighbours.h"
#include "support/Forwarding.h"
#include "support/OrvAttribute.h"
#include "symbols/SymbolAttributes.h"

namespace {

/// The origin of a port, in view coordinates.
HRESULT LocateInView(const ZemBaseUnknown_var& port, ZemMathPoint2D& position)
{
    // The position is written only once the matrix has been read, so a failure leaves the caller's
    // value alone.
    ZemMathTransformation2D inView;
    ORV_CHECK_CALL(ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(port, inView), E_UNEXPECTED);
    position = inView.GetOrigin();
    return S_OK;
}

} // namespace

/// The data of a symbol instance.
class ZemEOrvSymbolAccess final : public ZemOrvComponentAccessAdapter {
public:
    ZemListValZemBaseUnknown_var GetPorts() { return OrvAttribute{this, kPortsList}.GetLinks(); }

    HRESULT AddPort(const ZemBaseUnknown_var& port)
    {
        ORV_CHECK_HANDLE(port, E_UNEXPECTED);
        return OrvAttribute{this, kPortsList}.SetLink(port);
    }

    HRESULT Transform(const ZemMathTransformation2D& placement)
    {
        ZemMathTransformation2D former;
        ORV_PASS_FAILURE(GetTransformation(former));
        // The check comes before anything is written, so a placement that does not fit leaves the
        // symbol where it was.
        ORV_PASS_FAILURE(CheckFitsInView(placement));
        // This is the map for which change * former equals placement: from an origin of (2, 0) to
        // one of (5, 0), without a turn, it is a shift by (3, 0).
        const ZemMathTransformation2D change = placement * former.Inverse();
        if (!IsInSpreadingView()) {
            // The change holds in the frame of the symbol's container and is rewritten here for
            // the top frame. Under a group that scales by 2, a shift by 3 becomes a shift by 6.
            const ZemMathTransformation2D groups = GetLeafToTopTransformation(this);
            return ApplyTransformation(this, groups * change * groups.Inverse());
        }
        // The placement itself is stored first, and if that fails no change is spread.
        ORV_PASS_FAILURE(ForwardChecked(this, &ZemIOrvContextAccess::SetTransformation, placement));
        return ForwardChecked(this, &ZemIOrvSpreadTransformation::Transform, change);
    }

    /// The ports move with the scale, and the symbols joined to them follow without being scaled.
    HRESULT SetScale(double factor) override
    {
        // The scale has to be set before the neighbours are pulled, because the targets are read
        // from the ports at their new places.
        ORV_PASS_FAILURE(ZemOrvComponentAccessAdapter::SetScale(factor));
        if (!IsInSpreadingView()) return S_OK;
        for (const ZemIOrvPortAccess_var port : GetPorts()) {
            if (port)
                ORV_PASS_FAILURE(PullNeighboursTo(*port));
            else
                ORV_REPORT_NULL_HANDLE();
        }
        return S_OK;
    }

    HRESULT GetConnectedSymbols(ZemListValZemBaseUnknown_var& symbols)
    {
        // Nothing removes duplicates, so a neighbour joined at two ports is appended twice. On
        // failure the symbols found so far stay in the list.
        for (const ZemBaseUnknown_var& port : GetPorts()) {
            ZemListValZemBaseUnknown_var connections;
            ORV_PASS_FAILURE(ForwardChecked(port.Get(), &ZemIOrvPortAccess::GetConnectedComponents, connections));
            for (const ZemBaseUnknown_var& connected : connections) {
                const ZemIOrvPortAccess_var farPort = PortBehind(connected);
                if (!farPort) return E_UNEXPECTED;
                // A far port whose owner is not a symbol is passed over without a report.
                if (const ZemIOrvSymbol_var neighbour = farPort->GetOwner()) symbols.Append(neighbour);
            }
        }
        return S_OK;
    }

    int GetStretchableAreaBehavior() { return OrvAttribute{this, kStretchableAreaBehavior}.GetInteger(); }
    HRESULT SetStretchableAreaBehavior(int behavior)
    {
        return OrvAttribute{this, kStretchableAreaBehavior}.SetInteger(behavior);
    }

    ZemUnicodeString GetLegendCategory() { return OrvAttribute{this, kLegendCategory}.GetString(); }
    HRESULT SetLegendCategory(const ZemUnicodeString& category)
    {
        return OrvAttribute{this, kLegendCategory}.SetString(category);
    }

private:
    /// Brings the symbols that are joined to a port of this symbol back onto that port. The shift is worked out in the
    /// view, since a view scale multiplies the positions of symbols but not their sizes, and is handed over in the
    /// frame where this symbol is kept, as every spread change is.
    HRESULT PullNeighboursTo(ZemIOrvPortAccess& port)
    {
        ZemMathPoint2D target;
        ZemMathTransformation2D ownFrame;
        ORV_PASS_FAILURE(LocateInView(&port, target));
        ORV_PASS_FAILURE(RetrieveParentFrameInView(this, ownFrame));
        ZemListValZemBaseUnknown_var connections;
        port.GetConnectedComponents(connections);
        for (const ZemBaseUnknown_var& connected : connections) {
            const ZemIOrvPortAccess_var farPort = PortBehind(connected);
            if (!farPort) return E_UNEXPECTED;
            const ZemIOrvSymbol_var neighbour = farPort->GetOwner();
            if (!neighbour) continue;

            ZemMathPoint2D position;
            // The far port is located anew for each connection, so that shifts already made in
            // this loop are taken into account.
            ORV_PASS_FAILURE(LocateInView(farPort, position));
            // The gap is measured in the view and taken back into the frame of this symbol. With a
            // frame that scales by 2, a target at (10, 0) and a far port at (4, 0), the gap of (6,
            // 0) gives a shift by (3, 0).
            const ZemMathTransformation2D shift{ownFrame.Inverse() * (target - position)};
            ORV_PASS_FAILURE(ForwardChecked(&port, &ZemIOrvSpreadTransformation::Transform, shift));
        }
        return S_OK;
    }
};

ZEM_REGISTER_TIE_UNDER_INTERFACE(ZemEOrvSymbolAccess, ZemIOrvSymbolAccess, CodeExtension, "OrvSymbolInstance");
