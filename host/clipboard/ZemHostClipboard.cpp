#include "ZemHostClipboard.h"

#include "ZemICutAndPastable.h"
#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrvExtremity.h"
#include "ZemOrvCCPFormats.h"
#include "ZemOrvSymbolStretchServices.h"

namespace ZemHost {
namespace {

using Objects = Clipboard::Objects;

/// Asks each object of the selection what it adds to an extraction, or to a removal.
Objects BoundaryOf(const Objects& selection, const ZemFormat& format,
                   decltype(&ZemICutAndPastable::BoundaryExtract) addToBoundary = &ZemICutAndPastable::BoundaryExtract)
{
    Objects offered, boundary;
    for (const ZemICutAndPastable_var object : selection)
        if (object && !ZemIOrvExtremity_var{object}) (*object.*addToBoundary)(offered, nullptr, &format);

    // An object may be left to an ancestor only if that is taken itself.
    for (const ZemICutAndPastable_var object : offered) (*object.*addToBoundary)(boundary, &offered, &format);
    return boundary;
}

ZemICutAndPastable_var AnyOf(const Objects& objects)
{
    return objects.First();
}

/// The objects, parted by the document that holds them, in the order in which each document first comes.
std::vector<Objects> ByDocument(const Objects& objects)
{
    std::vector<ZemIContainer_var> documents;
    std::vector<Objects> parts;
    for (const ZemBaseUnknown_var& object : objects) {
        const ZemISpecObject_var feature = object;
        const ZemIContainer_var document = feature ? feature->GetFeatContainer() : nullptr;
        const auto part = static_cast<std::size_t>(std::ranges::find(documents, document) - documents.begin());
        if (part == documents.size()) {
            documents.push_back(document);
            parts.emplace_back();
        }
        parts[part].Append(object);
    }
    return parts;
}

} // namespace

Clipboard::Clipboard() : _format{ZemOrvCCPFormats::ZemOrvFeatCont} {}

bool Clipboard::Copy(const Objects& selection)
{
    const Objects boundary = BoundaryOf(selection, _format);
    const ZemIContainer_var contents = boundary.IsEmpty() ? nullptr : AnyOf(boundary)->Extract(boundary, &_format);
    if (contents) _contents = contents;
    return static_cast<bool>(contents);
}

bool Clipboard::Cut(const Objects& selection)
{
    if (!Copy(selection)) return false;
    const Objects boundary = BoundaryOf(selection, _format, &ZemICutAndPastable::BoundaryRemove);
    return AnyOf(boundary)->Remove(boundary, &_format) != 0;
}

Objects Clipboard::Paste(const ZemBaseUnknown_var& target) const
{
    if (!_contents) return {};
    Objects roots;
    for (const ZemISpecObject_var& feature : _contents->ListFeatures())
        if (!feature->GetFather()) roots.Append(feature);
    return PasteCopiesOf(roots, {target});
}

Objects Clipboard::Duplicate(const Objects& selection) const
{
    // A paste makes all its copies in one document, and would leave out those of the others.
    Objects copies;
    for (const Objects& part : ByDocument(BoundaryOf(selection, _format))) copies.AppendAll(PasteCopiesOf(part, {}));
    return copies;
}

Objects Clipboard::PasteCopiesOf(const Objects& sources, const Objects& targets) const
{
    if (sources.IsEmpty()) return {};
    const Objects pasted = AnyOf(sources)->Paste(sources, targets, &_format);
    for (const ZemIOrv2DShapeAccess_var shape : pasted)
        if (shape) ZemOrvSymbolStretchServices::ComputeStretchBoundaries(shape);
    return pasted;
}

} // namespace ZemHost
