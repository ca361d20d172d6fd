/*
 * Answers what a route is linked to by reading its ends and attributes anew on each call; the
 * class keeps no state of its own. Calls about an extremity go to a RouteEnd made over this route,
 * for A or for B. Symbol queries start from the links in the symbols attribute and narrow them by
 * position mode. The two segment queries build on the mode query, which has already left out
 * symbols that cannot be read.
 */
#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemIOrvPort.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemRegistration.h"
#include "routes/RouteAttributes.h"
#include "routes/RouteEnd.h"
#include "support/OrvAttribute.h"

#include <optional>

namespace {

const ZemAttributeName kGapManager{"gapManager"};

/// Nothing, with a report, when it cannot be read.
std::optional<OrvPositionMode> PositionModeOf(const ZemIOrvSymbolOnRouteAccess_var& symbol)
{
    // A link that lacks the symbol interface arrives here as a null handle, so callers can pass
    // the links just as the attribute gives them.
    ORV_CHECK_HANDLE(symbol, {});
    OrvPositionMode mode{};
    ORV_CHECK_CALL(symbol->GetPositionMode(mode), {});
    return mode;
}

// The handle is not checked, so the symbol must already have passed PositionModeOf. Both callers
// take theirs from GetSymbolsOnRouteByMode, which sees to that.
int SegmentOf(const ZemIOrvSymbolOnRouteAccess_var& symbol)
{
    return symbol->GetSegmentID();
}

} // namespace

/// The links of a route to its ends, its symbols and its gap manager.
class ZemEOrvRouteAccess final : public ZemIOrvRouteAccess {
public:
    ZemIOrvPort_var GetExtremityA() override { return EndA().GetFeature(); }
    ZemIOrvPort_var GetExtremityB() override { return EndB().GetFeature(); }
    bool IsExtremityAConnected() override { return EndA().IsConnected(); }
    bool IsExtremityBConnected() override { return EndB().IsConnected(); }
    ZemBaseUnknown_var GetExtremityAConnectionPoint() override { return EndA().GetConnectionPoint(); }
    ZemBaseUnknown_var GetExtremityBConnectionPoint() override { return EndB().GetConnectionPoint(); }
    HRESULT ConnectExtremityA(const ZemBaseUnknown_var& point) override { return EndA().Connect(point); }
    HRESULT ConnectExtremityB(const ZemBaseUnknown_var& point) override { return EndB().Connect(point); }
    HRESULT DisconnectExtremityA() override { return EndA().Disconnect(); }
    HRESULT DisconnectExtremityB() override { return EndB().Disconnect(); }
    HRESULT SetExtremityAPosition(double x, double y) override { return EndA().SetPosition(x, y); }
    HRESULT SetExtremityBPosition(double x, double y) override { return EndB().SetPosition(x, y); }
    HRESULT GetExtremityAPosition(double& x, double& y) override { return EndA().GetPosition(x, y); }
    HRESULT GetExtremityBPosition(double& x, double& y) override { return EndB().GetPosition(x, y); }
    HRESULT SetExtremityAOrientation(const ZemMathVector2D& way) override { return EndA().SetOrientation(way); }
    HRESULT SetExtremityBOrientation(const ZemMathVector2D& way) override { return EndB().SetOrientation(way); }
    HRESULT GetExtremityAOrientation(ZemMathVector2D& way) override { return EndA().GetOrientation(way); }
    HRESULT GetExtremityBOrientation(ZemMathVector2D& way) override { return EndB().GetOrientation(way); }
    HRESULT ResetExtremityAOrientation() override { return EndA().ResetOrientation(); }
    HRESULT ResetExtremityBOrientation() override { return EndB().ResetOrientation(); }

    // All or nothing, with A before B. If one end has no connection point, or its point has no
    // port, the answer is an empty list, even when the port of the other end was already found.
    ZemListValZemBaseUnknown_var GetConnectedPorts() override
    {
        ZemListValZemBaseUnknown_var ports;
        for (const RouteEnd& end : {EndA(), EndB()}) {
            const ZemIOrvConnectionPointAccess_var point = end.GetConnectionPoint();
            ORV_CHECK_HANDLE(point, {});
            const ZemIOrvPort_var port = point->GetPort();
            ORV_CHECK_HANDLE(port, {});
            ports.Append(port);
        }
        return ports;
    }

    HRESULT GetSymbolsOnRoute(ZemListValZemBaseUnknown_var& symbols) override
    {
        return OrvAttribute{this, RouteAttributes::kSymbols}.AppendLinksTo(symbols);
    }

    ZemIOrvSymbolOnRouteAccess_var GetSymbolOnRoute(OrvPositionMode mode) override
    {
        for (const auto& symbol : Symbols()) {
            const std::optional<OrvPositionMode> found = PositionModeOf(symbol);
            // An unreadable symbol ends the search and the answer is null; GetSymbolsOnRouteByMode
            // skips it and goes on.
            if (!found) break;
            if (found == mode) return symbol;
        }
        return {};
    }

    ZemListValZemBaseUnknown_var GetSymbolsOnRouteByMode(OrvPositionMode mode) override
    {
        ZemListValZemBaseUnknown_var symbols;
        // An empty optional never equals a mode, so a symbol that cannot be read is left out
        // without a test of its own.
        for (const auto& symbol : Symbols())
            if (PositionModeOf(symbol) == mode) symbols.Append(symbol);
        return symbols;
    }

    // A segment number counts only in NumberedSegment mode. Symbols placed in another way are left
    // out, whatever number they would give.
    ZemListValZemBaseUnknown_var GetSymbolsOnSegment(int segment) override
    {
        ZemListValZemBaseUnknown_var symbols;
        for (const auto& symbol : GetSymbolsOnRouteByMode(OrvPositionMode::NumberedSegment))
            if (SegmentOf(symbol) == segment) symbols.Append(symbol);
        return symbols;
    }

    ZemRawColldouble GetSegmentsWithSymbols() override
    {
        ZemRawColldouble segments;
        for (const auto& symbol : GetSymbolsOnRouteByMode(OrvPositionMode::NumberedSegment))
            segments.Append(SegmentOf(symbol));
        // Symbols on segments 3, 1 and 3 have given 3, 1, 3 so far and end up as 1, 3. The numbers
        // are whole, although the list holds doubles.
        segments.RemoveDuplicates();
        segments.QuickSort();
        return segments;
    }

    ZemIOrvGapPropertiesAccess_var GetGapManager() override
    {
        const ZemISpecObject_var linked = OrvAttribute{this, kGapManager}.GetLink();
        const ZemIOrvGapPropertiesAccess_var manager = linked;
        // Having no link is a normal case and gives null without failing the check. Only a link to
        // something that is not a gap manager fails it.
        ORV_CHECK_HANDLE(manager || !linked, {});
        return manager;
    }

    HRESULT SetGapManager(const ZemBaseUnknown_var& gapManager) override
    {
        return OrvAttribute{this, kGapManager}.SetLink(gapManager);
    }

private:
    // An end is made afresh for each call and holds for that call only.
    RouteEnd EndA() const { return RouteEnd::A(this); }
    RouteEnd EndB() const { return RouteEnd::B(this); }
    ZemListValZemBaseUnknown_var Symbols() const { return OrvAttribute{this, RouteAttributes::kSymbols}.GetLinks(); }
};

ZEM_REGISTER_TIE(ZemEOrvRouteAccess, ZemIOrvRouteAccess, DataExtension, "OrvRoute");
