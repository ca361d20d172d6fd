/*
 * Sets up a view from its options and turns a whole document into text. Dump walks the features
 * and passes each attribute that has a value to DumpValue; links go through the handle's
 * operator<<, which writes type and number. Tests compare the texts from before and after a call
 * to see whether it wrote anything.
 */
#include "support/Sheet.h"

#include "ZemIOrvVersion.h"
#include "ZemIRekViewPositioning.h"

#include <sstream>

namespace {

void DumpValue(std::ostream& out, const ZemISpecAttrKey& key, ZemAttributeType type)
{
    using enum ZemAttributeType;
    if (type == String) {
        out << key.GetString();
    } else if (type == Object) {
        out << key.GetObject().GetImpl();
    } else if (type == Integer || type == Real || type == IntegerList || type == RealList) {
        // Positions count from 1, and integers are read as reals too.
        for (int position = 1; position <= key.Size(); ++position) out << key.GetReal(position) << ',';
    } else {
        for (const ZemBaseUnknown_var& linked : key.GetLinks()) out << linked << ',';
    }
}

} // namespace

Sheet::Sheet(const SheetOptions& options)
{
    ZemIOrvVersion_var(root)->SetVersion(options.version);
    const ZemIRekViewPositioning_var positioning = view;
    // Values equal to the defaults are not set, which leaves the view as CreateView made it.
    if (options.scale != 1) positioning->SetScale(options.scale);
    if (options.position != Point{}) positioning->SetPosition(options.position);
}

std::string Sheet::Dump() const
{
    std::ostringstream out;
    // Seventeen significant digits give different doubles different texts.
    out.precision(17);
    for (const ZemISpecObject_var& feature : document->ListFeatures()) {
        out << feature << " in " << feature->GetFather();
        for (const auto& [name, type] : feature->ListAttributes())
            if (const ZemISpecAttrKey key = feature->GetAttrKey(name); key.HasValue())
                DumpValue(out << ' ' << name.GetText() << '=', key, type);
        out << '\n';
    }
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const ZemAnyHandle& object)
{
    // Null is answered first, because the next line calls through the implementation.
    if (!object) return out << "null";
    out << object.GetImpl()->IsA();
    if (const ZemISpecObject_var feature = object)
        out << '#' << feature->GetNumber() << (feature->IsDeleted() ? " (deleted)" : "");
    return out;
}

/// Painting a text loads the system's font configuration, which stays until the process ends behind pointers that the
/// leak checker cannot follow.
extern "C" ZEM_EXPORT const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
