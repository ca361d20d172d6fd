#pragma once

// What must hold of a sheet after every edit. A check that fails throws a `Violation`.

#include "support/Sheet.h"

#include <cstdint>
#include <stdexcept>

struct Violation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// All that a document stores, and the polylines that its routes give.
struct Snapshot {
    explicit Snapshot(const Sheet& sheet);

    /// One number of an attribute. Links, texts and objects stand as their serial number, hash or address.
    struct Value {
        const ZemISpecObject* feature;
        ZemAttributeName attribute;
        double number;
        bool operator==(const Value&) const = default;
    };

    struct Polyline {
        ZemISpecObject_var route;
        Points points;
    };

    /// Of the points of all polylines in their order, bit for bit.
    std::uint64_t DigestOfPolylines() const;

    ZemList<ZemISpecObject_var> features;
    std::vector<Value> values;
    std::vector<Polyline> polylines;
};

/// No link names a deleted feature, connections are two-way, and every stored number is finite.
void CheckStoredData(const Snapshot& snapshot);

/// Routes have finite points and end where their ends are. The README gives a limit to that: in a view whose scale is
/// not 1, grouping "parts the ports that join them to each other or to symbols outside: ungrouping joins them again in
/// views of the current data version", and not in older ones. So runs play no ungrouping there (see `Ungroup`).
void CheckRoutes(const Snapshot& snapshot);

/// Undo or redo has brought back the data exactly, and routes read the same points again.
void CheckRestored(const Snapshot& restored, const Snapshot& original);
