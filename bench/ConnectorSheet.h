#pragma once

#include "GeneratedSheet.h"

/// A tall connector with a row of pins down each side, each pin routed to a small part. The parts stand in three
/// columns on each side, at three distances and spread higher than the connector, so that the routes to the far
/// columns pass between the near parts and run alongside each other. Each part of the two near columns also leads on
/// to the part beside it further out, and those routes are laid first, so that the pins' routes make way for them.
/// Like the connector of a circuit board's sheet, it holds many routes that run close together.
///
/// Packed closer, at `kPackedRowPitch`, the rows leave the pins' routes barely room to pass between the parts, as on a
/// crowded sheet: each route that a move rebuilds then takes the router a long search, and some find no path.
class ConnectorSheet {
public:
    enum Side { Left = 1, Right, Top, Bottom };

    static constexpr int kRows = 20;   ///< Of parts in each column.
    static constexpr int kColumns = 3; ///< Of parts on each side.
    static constexpr int kPinPitch = 5;
    static constexpr int kRowPitch = 20;
    static constexpr int kPackedRowPitch = 12;
    static constexpr int kColumnPitch = 80;
    static constexpr int kPinsPerSide = kRows * kColumns;

    explicit ConnectorSheet(int rowPitch = kRowPitch) : _rowPitch{rowPitch}
    {
        ZemHost::AddPort(part, {-10, 0}, {-1, 0});
        ZemHost::AddPort(part, {10, 0}, {1, 0});
        ZemHost::AddPort(part, {0, 5}, {0, 1});
        ZemHost::AddPort(part, {0, -5}, {0, -1});

        symbols.Append(connector);
        for (const int side : {-1, 1})
            for (int column = 0; column < kColumns; ++column)
                for (int row = 0; row < kRows; ++row) {
                    const ZemMathPoint2D position{side * (column + 1) * kColumnPitch * 1.0, RowHeight(row)};
                    symbols.Append(ZemHost::PlaceSymbol(view, part, position));
                }
        for (const int side : {-1, 1})
            for (int column = 0; column + 1 < kColumns; ++column)
                for (int row = 0; row < kRows; ++row)
                    Connect(PortAt(side, column, row, side < 0 ? Left : Right), PortAt(side, column + 1, row, Bottom));
        for (const int side : {-1, 1})
            for (int column = 0; column < kColumns; ++column)
                for (int row = 0; row < kRows; ++row) ConnectPin(side, column, row);
        BuildAutomaticPaths(root, symbols, routes);
    }

    /// `side` is -1 for the parts on the left, 1 for those on the right; columns and rows count from 0 outwards and up.
    ZemIOrvSymbol_var PartAt(int side, int column, int row) const
    {
        return symbols[2 + ((side > 0) * kColumns + column) * kRows + row];
    }
    ZemIOrvPort_var PortAt(int side, int column, int row, Side port) const
    {
        return PartAt(side, column, row)->GetPorts()[port];
    }

    const ZemIContainer_var document = ZemHost::CreateDocument();
    const ZemBaseUnknown_var view = ZemHost::CreateView(document);
    const ZemBaseUnknown_var root = ZemHost::RootOf(view);
    const ZemBaseUnknown_var connectorReference =
        ZemHost::CreateBoxReference(document, 20, kPinsPerSide* kPinPitch + kPinPitch);
    const ZemBaseUnknown_var part = ZemHost::CreateBoxReference(document, 20, 10);
    const ZemIOrvSymbol_var connector = [this] {
        AddConnectorPins();
        return ZemHost::PlaceSymbol(view, connectorReference, {0, 0});
    }();
    ZemListValZemBaseUnknown_var symbols;
    ZemListValZemBaseUnknown_var routes;

private:
    int _rowPitch;

    double RowHeight(int row) const { return (row - kRows / 2) * _rowPitch; }

    /// Left pins first, from the bottom up, then the right ones.
    void AddConnectorPins() const
    {
        for (const int side : {-1, 1})
            for (int pin = 0; pin < kPinsPerSide; ++pin)
                ZemHost::AddPort(connectorReference, {side * 10.0, (pin - kPinsPerSide / 2) * kPinPitch * 1.0},
                                 {side * 1.0, 0});
    }

    /// The pins are dealt out to the parts in a scrambled order, so that their routes cross as on a real sheet.
    void ConnectPin(int side, int column, int row)
    {
        constexpr int kStride = 37; // Prime to the number of pins, so that each is dealt once.
        const int pin = (row * kColumns + column) * kStride % kPinsPerSide;
        Connect(connector->GetPorts()[(side > 0) * kPinsPerSide + pin + 1],
                PortAt(side, column, row, side < 0 ? Right : Left));
    }

    void Connect(const ZemIOrvPort_var& from, const ZemIOrvPort_var& to)
    {
        const ZemIOrvRoute_var route = ZemHost::ConnectByRoute(view, from, to);
        Require(bool{route}, "connecting");
        routes.Append(route);
    }
};
