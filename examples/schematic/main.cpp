// Draws a small process diagram through the library's public interfaces, and writes it into the folder given as the
// argument. Only the symbols are placed by hand: every line between them is routed by the library.

#include "Catalog.h"
#include "ZemHostDrawing.h"
#include "ZemHostProduct.h"
#include "ZemHostRoutes.h"
#include "ZemHostShapes.h"
#include "ZemHostSymbols.h"
#include "ZemHostViews.h"
#include "ZemHostXml.h"
#include "ZemIOrvGapProperties.h"
#include "ZemIOrvGroup.h"
#include "ZemIOrvGroupManager.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvRepresentedObjectAccess.h"
#include "ZemIOrvStackingManager.h"
#include "ZemIOrvStretchSymbol.h"
#include "ZemIOrvSymbolOnRouteFactory.h"
#include "ZemIVisProperties.h"
#include "ZemLog.h"
#include "ZemOrvRoutingServices.h"

#include <iostream>

namespace {

using Symbol = ZemIOrvSymbol_var;

// Used by the XML export alone. The middles of the symbols are placed from y = 8 to y = 188,
// within this height.
constexpr double kSheetHeight = 200;

/// As colour words: red, green, blue and alpha.
constexpr std::uint32_t kSteam = 0xC8321EFF;
// Red 30, green 100, blue 200, and fully opaque.
constexpr std::uint32_t kWater = 0x1E64C8FF;
constexpr std::uint32_t kSignal = 0x288C46FF;

/// Where a label stands, seen from the middle of its symbol.
constexpr ZemMathPoint2D kInside{0, 0};
// Meant for valves, whose outline reaches only 3.5 from the middle; pumps reach 7, so the place
// below them is further out.
constexpr ZemMathPoint2D kAbove{0, 8};
constexpr ZemMathPoint2D kBelow{0, -12};

/// A sheet, with the few editing commands that the diagram needs.
class Sheet {
public:
    // The label is added to the symbol, not to the view, so its place is counted from the symbol's
    // middle and need not include `position`.
    Symbol Place(const ZemBaseUnknown_var& reference, const ZemMathPoint2D& position, const char* label,
                 const ZemMathPoint2D& labelPlace)
    {
        const Symbol symbol = ZemHost::PlaceSymbol(view, reference, position);
        ZemHost::AddText(symbol, ZemHost::CreateText(document, label, labelPlace, 4));
        Represent(symbol, {"Equipment", ZemPLMCoreType::Instance});
        return symbol;
    }

    // `exit` and `entry` are used directly as positions in the ports' lists, so both symbols must
    // come from references with the four ports in the order of `Side`. S_FALSE still comes with a
    // route, but a straight one; it is counted here, and main turns the count into a message and a
    // failing exit code.
    ZemIOrvRoute_var Connect(const Symbol& from, Side exit, const Symbol& to, Side entry,
                             const ZemList<ZemMathLine2D>& lines = {})
    {
        HRESULT outcome = S_OK;
        const ZemIOrvRoute_var route =
            ZemHost::BuildRoute(view, from->GetPorts()[exit], to->GetPorts()[entry], lines, &outcome);
        if (outcome == S_FALSE) ++straightLines;
        Represent(route, {"Line", ZemPLMCoreType::Connection});
        return route;
    }

    /// Connects each symbol's right side to the left side of the next.
    void Chain(const ZemList<Symbol>& symbols)
    {
        // Lists count from 1, so the second symbol is the first with a predecessor. Five symbols
        // give four routes; a list of one gives none.
        for (int next = 2; next <= symbols.Size(); ++next) Connect(symbols[next - 1], Right, symbols[next], Left);
    }

    /// Puts an arrow on a route, just before its end.
    void ShowFlow(const ZemIOrvSymbolOnRouteFactory_var& route)
    {
        // The offset of -2 runs back along the last segment from its end, and matches the arrow's
        // half length, so that the tip meets the end of the route.
        route->CreateSymbolOnRouteFromSymbol(catalog.flowArrow, -2, 0, OrvPositionMode::LastSegment,
                                             OrvSegmentAnchor::End, 0);
    }

    // Has to stay ahead of the view and the catalog, which are both created from it.
    const ZemIContainer_var document = ZemHost::CreateDocument();
    const ZemBaseUnknown_var view = ZemHost::CreateView(document);
    const Catalog catalog{document};
    int straightLines = 0; ///< Those for which the router found no way.

private:
    /// Only what stands for a component of the plant is exported.
    void Represent(const ZemIOrvRepresentedObjectAccess_var& object, const ZemPLMType& type)
    {
        // The component is appended first, so that Last() is the one just made. The list keeps the
        // components for as long as the sheet lives.
        _plant.Append(ZemHost::CreateProductComponent(type));
        object->SetRepresentedObject(ZemHost::Designate(_plant.Last()));
    }

    ZemListValZemBaseUnknown_var _plant;
};

void Colour(const ZemIVisProperties_var& object, std::uint32_t colour)
{
    // Only the colour is named as the property to set, and only for lines; the other fields of the
    // initialiser keep their defaults.
    object->SetPropertiesAtt({.color = colour}, ZemVisPropertyType::Color, ZemVisGeomType::Line);
}

/// Fans out the routes that end at a port.
void Stack(const ZemIOrvPortAccess_var& port)
{
    // The stacking settings belong to the connection point, not to the port, so that point is
    // fetched first and then asked for its other interface.
    ZemIOrvConnectionPointAccess_var point;
    port->GetConnectionPoint(point);
    const ZemIOrvStackingManager_var stacking = point;
    stacking->SetStack(1);
    stacking->SetStackingDistance(6);
    // Comes last, since it lays the routes out with the settings made above.
    ZemOrvRoutingServices::BuildStacking(point);
}

/// Two pumps side by side between a tank and a filter. They are drawn elsewhere, and then moved in as one group.
void DrawPumpStation(Sheet& sheet, const Symbol& tank, const Symbol& filter)
{
    // Gathers the six symbols of both lines, because the group is created once for all of them.
    // The tank and the filter are left out and keep their places.
    ZemListValZemBaseUnknown_var station;
    const auto drawLine = [&](double y, const char* inletName, const char* pumpName, const char* outletName) {
        const Symbol inlet = sheet.Place(sheet.catalog.valve, {100, y}, inletName, kAbove);
        const Symbol pump = sheet.Place(sheet.catalog.pump, {124, y}, pumpName, kBelow);
        const Symbol outlet = sheet.Place(sheet.catalog.valve, {148, y}, outletName, kAbove);
        // Each call adds one route at the tank's right port and one at the filter's left port.
        // After both calls two routes share each of these ports, which is why they are stacked
        // below.
        sheet.Chain({tank, inlet, pump, outlet, filter});
        station.AppendAll({inlet, pump, outlet});
    };
    drawLine(130, "V-101", "P-101A", "V-102");
    drawLine(90, "V-103", "P-101B", "V-104");

    const ZemIOrvGroup_var group = ZemIOrvGroupManager_var(sheet.view)->CreateGroup(station);
    // The lines were drawn at y = 130 and y = 90, hence around 110; the group is put at 100, the
    // height of the tank and the filter.
    group->SetPosition({124, 100});
    // Stacking waits until both lines are connected and the group has moved, so that it works on
    // the final positions.
    Stack(tank->GetPorts()[Right]);
    Stack(filter->GetPorts()[Left]);
}

/// The main equipment, and the lines between it.
struct Plant {
    explicit Plant(Sheet& target) : sheet{target}
    {
        // The members below are initialised before this body runs, so the column is already
        // placed. Stretching it here, before a line is drawn, lets the router meet its final
        // outline.
        ZemIOrvStretchSymbol_var(column)->Stretch(ZemIOrvStretchSymbol::OrvTopArea, 50);
    }

    void DrawProcessLines()
    {
        DrawPumpStation(sheet, tank, filter);
        sheet.Chain({filter, heater, reactor});
        sheet.Chain({productValve, product});
        sheet.Chain({bottomsPump, residue});
        // Connect returns the route, which ShowFlow then marks. The routes made through Chain get
        // no arrow.
        sheet.ShowFlow(sheet.Connect(feed, Right, tank, Left));
        sheet.ShowFlow(sheet.Connect(reactor, Bottom, column, Left));
        sheet.ShowFlow(sheet.Connect(column, Top, condenser, Left));
        sheet.ShowFlow(sheet.Connect(condenser, Right, drum, Top));
        sheet.ShowFlow(sheet.Connect(drum, Left, column, Right));
        sheet.ShowFlow(sheet.Connect(column, Bottom, bottomsPump, Left));
        sheet.ShowFlow(sheet.Connect(dosingTank, Bottom, tank, Top));
        sheet.Connect(drum, Bottom, productValve, Left);

        // A route can be held on a line, here to keep it well clear of the column.
        sheet.ShowFlow(sheet.Connect(bottomsPump, Top, tank, Bottom, {ZemMathLine2D{{200, 43}, {-1, 0}}}));
    }

    // Each line is coloured as it is connected, by what it carries: steam, water or a signal.
    void DrawUtilitiesAndSignals()
    {
        Colour(sheet.Connect(steam, Right, steamValve, Left), kSteam);
        Colour(sheet.Connect(steamValve, Right, heater, Top), kSteam);
        Colour(sheet.Connect(heater, Bottom, condensate, Left), kSteam);
        Colour(sheet.Connect(water, Right, condenser, Top), kWater);
        Colour(sheet.Connect(condenser, Bottom, waterReturn, Left), kWater);
        // Holds the route on the vertical x = 294. The reactor's right side is at 270 + 14 = 284,
        // so the line passes 10 clear of it on its way up to the controller.
        Colour(sheet.Connect(reactor, Right, controller, Right, {ZemMathLine2D{{294, 140}, {0, 1}}}), kSignal);
        // The valve's Top port lies at its middle, since its reference has a height of 0, so this
        // line ends there and not on the outline.
        Colour(sheet.Connect(controller, Left, steamValve, Top), kSignal);
    }

    // A reference, so the sheet must outlive the plant. It also has to stay the first member: the
    // catalog is taken from it, and the symbols are placed through both, in the order of
    // declaration.
    Sheet& sheet;
    const Catalog& catalog = sheet.catalog;
    const Symbol feed = sheet.Place(catalog.terminal, {4, 100}, "Feed", kInside);
    const Symbol tank = sheet.Place(catalog.vessel, {48, 100}, "T-101", kInside);
    const Symbol filter = sheet.Place(catalog.filter, {196, 100}, "F-101", {0, 14});
    const Symbol heater = sheet.Place(catalog.exchanger, {228, 100}, "E-101", {11, 13});
    const Symbol reactor = sheet.Place(catalog.reactor, {270, 100}, "R-101", {0, 23});
    const Symbol column = sheet.Place(catalog.vessel, {330, 70}, "C-101", kInside);
    const Symbol condenser = sheet.Place(catalog.exchanger, {368, 160}, "E-102", {18, 8});
    const Symbol drum = sheet.Place(catalog.vessel, {408, 112}, "D-101", kInside);
    const Symbol productValve = sheet.Place(catalog.valve, {432, 76}, "V-106", kAbove);
    const Symbol product = sheet.Place(catalog.terminal, {468, 76}, "Product", kInside);
    const Symbol bottomsPump = sheet.Place(catalog.pump, {368, 30}, "P-102", kBelow);
    const Symbol residue = sheet.Place(catalog.terminal, {468, 30}, "Residue", kInside);
    const Symbol steam = sheet.Place(catalog.terminal, {4, 158}, "Steam", kInside);
    const Symbol steamValve = sheet.Place(catalog.valve, {196, 158}, "V-105", {0, -8});
    const Symbol condensate = sheet.Place(catalog.terminal, {468, 8}, "Drain", kInside);
    const Symbol water = sheet.Place(catalog.terminal, {4, 188}, "Water", kInside);
    const Symbol waterReturn = sheet.Place(catalog.terminal, {468, 140}, "Return", kInside);
    const Symbol controller = sheet.Place(catalog.instrument, {250, 174}, "TIC", kInside);
    const Symbol dosingTank = sheet.Place(catalog.vessel, {72, 152}, "T-102", kInside);
};

void DrawArcsAtCrossings(const ZemIOrvGapProperties_var& root)
{
    // Shape and spacing are set on the root before the gaps are evaluated. This runs after the
    // last line is drawn, so that the crossings of all routes are there to be found.
    root->SetGapVisuMode(OrvGapHalfCircle);
    root->SetGapSpacing(2);
    ZemOrvRoutingServices::EvaluateGaps(root, true, false, false);
}

} // namespace

int main(int count, char** arguments)
{
    // Declared before the listener, which holds it by reference. Any report logged from here on
    // makes the program return 1, even if the files are written.
    bool hasFailed = false;
    ZemLog::SetListener([&](ZemLog::Destination, std::string_view report) {
        std::cerr << report;
        hasFailed = true;
    });

    Sheet sheet;
    // Constructing the plant already places its symbols and stretches the column; the two calls
    // after it add the pump station and the lines.
    Plant plant{sheet};
    plant.DrawProcessLines();
    plant.DrawUtilitiesAndSignals();
    DrawArcsAtCrossings(ZemHost::RootOf(sheet.view));
    // A straight line does not stop the run: the files are still written, so that the result can
    // be looked at, but the exit code is 1.
    if (sheet.straightLines > 0) {
        std::cout << "Left " << sheet.straightLines << " lines straight, for which no way was found\n";
        hasFailed = true;
    }

    // `writer` receives the full path and returns an HRESULT. A failure is reported and
    // remembered, and the remaining files are still tried. Without an argument they go to the
    // current folder.
    const auto write = [&, folder = std::filesystem::path{count > 1 ? arguments[1] : "."}](const char* name,
                                                                                           auto writer) {
        const bool isWritten = SUCCEEDED(writer(folder / name));
        std::cout << (isWritten ? "Wrote " : "Could not write ") << (folder / name).string() << '\n';
        hasFailed |= !isWritten;
    };
    // Made after the last edit, so that the images show the arcs at the crossings. The XML is
    // exported from the view itself and does not use this drawing.
    ZemHost::Drawing drawing{sheet.view};
    write("schematic.svg", [&](const auto& file) { return drawing.WriteSvg(file); });
    write("schematic.png", [&](const auto& file) { return drawing.WritePng(file, 4); });
    write("schematic.xml", [&](const auto& file) { return ZemHost::ExportView(sheet.view, kSheetHeight, file); });
    return hasFailed ? 1 : 0;
}
