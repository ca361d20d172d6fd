#pragma once

#include "ZemBaseUnknown_Associations.h"
#include "ZemFormat.h"
#include "ZemTie.h"

ZEM_DECLARE_HANDLE(ZemIContainer);
ZEM_DECLARE_HANDLE(ZemICutAndPastable);

/// Lets a feature be copied, cut and pasted. An `int` result is 1 for a success and 0 for a refusal or a failure.
///
/// An operation that takes `objects` does the work for all of them, and is called on any one of them.
class ZEM_EXPORT ZemICutAndPastable : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemICutAndPastable);

public:
    using Objects = ZemListValZemBaseUnknown_var;
    using Formats = ZemList<ZemFormat>;

    virtual Formats ListExtractFormats() const = 0;

    /// Appends the feature to what is to be copied, unless it comes along with an ancestor in `selection` (may be
    /// null).
    virtual int BoundaryExtract(Objects& boundary, const Objects* selection, const ZemFormat* format) const = 0;

    /// Copies into a new clipboard container, in which the copies of `objects` are those without a father. Null on
    /// failure.
    virtual ZemIContainer_var Extract(const Objects& objects, const ZemFormat* format) = 0;

    virtual Formats ListPasteFormats() const = 0;

    /// Copies objects of a clipboard or a document to the first target; without one, each beside its source. Answers
    /// the copies that found a place, which are active.
    virtual Objects Paste(const Objects& objects, const Objects& targets, const ZemFormat* format) = 0;

    /// Makes the bare copies, with all below them. They keep their connections to each other, and no others.
    virtual int Create(const Objects& objects, const ZemIContainer_var& container,
                       ZemBaseUnknown_Associations& associations) = 0;

    /// Finishes this feature, which is one of the copies. `targets` is null in a clipboard.
    virtual int Update(const ZemBaseUnknown_Associations& associations, const ZemFormat* format,
                       const Objects* targets) = 0;

    /// Pasting by reference instead of by copy, which features have no format for.
    virtual Formats ListLinkFormats() const = 0;
    virtual Objects Link(const Objects& objects, const Objects& targets, const ZemFormat* format) = 0;

    /// What a cut does after the copying.
    virtual Formats ListRemoveFormats() const = 0;
    virtual int BoundaryRemove(Objects& boundary, const Objects* selection, const ZemFormat* format) const = 0;
    virtual int Remove(const Objects& objects, const ZemFormat* format) = 0;
};

template <class Extension>
class ZemICutAndPastableTie final : public ZemTie<ZemICutAndPastable, Extension> {
    using Objects = ZemICutAndPastable::Objects;
    using Formats = ZemICutAndPastable::Formats;

    Formats ListExtractFormats() const override { return this->Target().ListExtractFormats(); }
    int BoundaryExtract(Objects& boundary, const Objects* selection, const ZemFormat* format) const override
    {
        return this->Target().BoundaryExtract(boundary, selection, format);
    }
    ZemIContainer_var Extract(const Objects& objects, const ZemFormat* format) override
    {
        return this->Target().Extract(objects, format);
    }
    Formats ListPasteFormats() const override { return this->Target().ListPasteFormats(); }
    Objects Paste(const Objects& objects, const Objects& targets, const ZemFormat* format) override
    {
        return this->Target().Paste(objects, targets, format);
    }
    int Create(const Objects& objects, const ZemIContainer_var& container,
               ZemBaseUnknown_Associations& associations) override
    {
        return this->Target().Create(objects, container, associations);
    }
    int Update(const ZemBaseUnknown_Associations& associations, const ZemFormat* format,
               const Objects* targets) override
    {
        return this->Target().Update(associations, format, targets);
    }
    Formats ListLinkFormats() const override { return this->Target().ListLinkFormats(); }
    Objects Link(const Objects& objects, const Objects& targets, const ZemFormat* format) override
    {
        return this->Target().Link(objects, targets, format);
    }
    Formats ListRemoveFormats() const override { return this->Target().ListRemoveFormats(); }
    int BoundaryRemove(Objects& boundary, const Objects* selection, const ZemFormat* format) const override
    {
        return this->Target().BoundaryRemove(boundary, selection, format);
    }
    int Remove(const Objects& objects, const ZemFormat* format) override
    {
        return this->Target().Remove(objects, format);
    }
};
