#pragma once

#include "ZemHostPorts.h"
#include "ZemHostRoutes.h"
#include "ZemHostSymbols.h"
#include "ZemHostViews.h"
#include "ZemIOrvRouteDescription.h"
#include "ZemOrvRouteModelBuilderFacade.h"
#include "ZemOrvRoutingToolbox.h"

#include <random>
#include <stdexcept>

/// Stops a benchmark whose operation has failed, since its time would mean nothing.
inline void Require(bool hasSucceeded, const char* operation)
{
    if (!hasSucceeded) throw std::runtime_error{std::string{operation} + " has failed"};
}

/// Makes automatic routes of `routes`, in their order, around `symbols` and the routes before them. One facade serves
/// them all, so that the symbols are read only once. A route for which the router finds no path stays straight.
inline void BuildAutomaticPaths(const ZemBaseUnknown_var& root, const ZemListValZemBaseUnknown_var& symbols,
                                const ZemListValZemBaseUnknown_var& routes)
{
    ZemOrvRouteModelBuilderFacade facade{root};
    facade.InitContext(symbols, {});
    for (const ZemIOrvRouteDescription_var route : routes) {
        route->SetVisuMode(OrvVisuMode::Automatic);
        ZemRawColldouble description;
        ZemRawCollint mapping;
        Require(SUCCEEDED(facade.Build(route, description, mapping)), "building a route");
        ZemOrvRoutingToolbox::UpdateRouteDescriptionAndMapping(route, description, mapping,
                                                               ZemOrvConstraintStrategy::RemoveInvalid);
        facade.AddRouteInContext(route);
    }
}

/// A view of four-port symbols on a square grid, each a little off its place, with one and a half automatic routes per
/// symbol. Each row is a chain; each symbol of an even column also leads up and two columns aside, across the routes of
/// its neighbours. The top and bottom ports of the odd columns are free. Equal sizes give equal sheets.
class GeneratedSheet {
public:
    enum Side { Left = 1, Right, Top, Bottom };

    static constexpr ZemMathVector2D kPitch{60, 50};

    explicit GeneratedSheet(int symbolCount) : columns{static_cast<int>(std::ceil(std::sqrt(symbolCount)))}
    {
        ZemHost::AddPort(reference, {-10, 0}, {-1, 0});
        ZemHost::AddPort(reference, {10, 0}, {1, 0});
        ZemHost::AddPort(reference, {0, 5}, {0, 1});
        ZemHost::AddPort(reference, {0, -5}, {0, -1});
        PlaceSymbols(symbolCount);
        for (int index = 0; index < symbolCount; ++index) ConnectFrom(index % columns, index / columns);
        BuildPaths();
    }

    /// Columns and rows count from 0.
    bool Has(int column, int row) const { return column < columns && symbols.HasPosition(row * columns + column + 1); }
    ZemIOrvSymbol_var SymbolAt(int column, int row) const { return symbols[row * columns + column + 1]; }
    ZemIOrvPort_var PortAt(int column, int row, Side side) const { return SymbolAt(column, row)->GetPorts()[side]; }

    const int columns;
    const ZemIContainer_var document = ZemHost::CreateDocument();
    const ZemBaseUnknown_var view = ZemHost::CreateView(document);
    const ZemBaseUnknown_var root = ZemHost::RootOf(view);
    const ZemBaseUnknown_var reference = ZemHost::CreateBoxReference(document, 20, 10);
    ZemListValZemBaseUnknown_var symbols;
    ZemListValZemBaseUnknown_var routes;

private:
    void PlaceSymbols(int count)
    {
        std::mt19937 random{1};
        const auto jitter = [&] { return static_cast<int>(random() % 9) * 2 - 8; };
        for (int index = 0; index < count; ++index) {
            const int row = index / columns;
            const ZemMathPoint2D position{index % columns * kPitch.x + jitter(), row * kPitch.y + jitter()};
            symbols.Append(ZemHost::PlaceSymbol(view, reference, position));
        }
    }

    void ConnectFrom(int column, int row)
    {
        const auto connect = [&](Side side, int toColumn, int toRow, Side toSide) {
            if (!Has(toColumn, toRow)) return;
            routes.Append(ZemHost::ConnectByRoute(view, PortAt(column, row, side), PortAt(toColumn, toRow, toSide)));
        };
        connect(Right, column + 1, row, Left);
        if (column % 2 == 0) connect(Top, column ^ 2, row + 1, Bottom);
        if (column == 0 && row % 2 == 1) connect(Left, column, row + 1, Left);
        if (column == columns - 1 && row % 2 == 0) connect(Right, column, row + 1, Right);
    }

    void BuildPaths() { BuildAutomaticPaths(root, symbols, routes); }
};
