#pragma once

#include "ZemHostViews.h"
#include "support/Geometry.h"
#include "support/Reports.h"

using Objects = ZemListValZemBaseUnknown_var;

struct SheetOptions {
    double scale = 1;
    int version = 10;
    Point position{};
};

/// A document with one view: `Sheet sheet{{.scale = 2}};`. A report that the test does not take fails it.
struct Sheet {
    explicit Sheet(const SheetOptions& options = {});

    /// A bare feature of that late type, without a father.
    ZemISpecObject_var NewFeature(std::string_view lateType) const
    {
        return ZemHost::CreateFeature(document, lateType);
    }

    /// Runs `edit` as one undo step.
    template <class Edit>
    auto Step(Edit edit) const
    {
        const ZemUndoStep step{document};
        return edit();
    }

    bool Undo() const { return document->GetHistory().Undo(); }
    bool Redo() const { return document->GetHistory().Redo(); }

    /// One step of a random history: an undo, a redo, or else an undo step of one to three calls of `edit`.
    template <class Random, class Edit>
    void RandomStep(Random& random, Edit edit) const
    {
        if (const auto kind = random() % 5; kind == 0)
            Undo();
        else if (kind == 1)
            Redo();
        else
            Step([&] {
                for (auto count = 1 + random() % 3; count > 0; --count) edit();
            });
    }

    /// All stored data of the document, one line per feature; equal texts mean equal data.
    std::string Dump() const;

    Reports reports;
    ZemIContainer_var document = ZemHost::CreateDocument();
    ZemBaseUnknown_var view = ZemHost::CreateView(document);
    ZemBaseUnknown_var root = ZemHost::RootOf(view);
};

/// A stored attribute, for tests of what is stored.
inline ZemISpecAttrKey Stored(const ZemBaseUnknown_var& feature, std::string_view name)
{
    return {feature, ZemAttributeName{name}};
}

/// Lets GoogleTest print a handle as its late type and number.
std::ostream& operator<<(std::ostream& out, const ZemAnyHandle& object);
