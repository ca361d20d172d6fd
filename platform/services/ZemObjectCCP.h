#pragma once

#include "ZemIContainer.h"
#include "ZemICutAndPastable.h"

/// Whether a container is a clipboard, not a document.
ZEM_EXPORT bool ZemSpecIsClipSource(const ZemIContainer_var& container);

/// The base of the extensions tied to `ZemICutAndPastable`. It copies features, and gives a pasted one no father.
class ZEM_EXPORT ObjectCCP_SPEC : public ZemBaseUnknown {
    ZEM_DECLARE_CLASS(ObjectCCP_SPEC, ZemBaseUnknown);

public:
    using Objects = ZemICutAndPastable::Objects;
    using Formats = ZemICutAndPastable::Formats;

    /// The format of the feature's container: "ZemOrvFeatCont" for one of the late type "OrvFeatCont".
    virtual Formats ListExtractFormats() const;
    virtual int BoundaryExtract(Objects& boundary, const Objects* selection, const ZemFormat* format) const;
    virtual ZemIContainer_var Extract(const Objects& objects, const ZemFormat* format);

    virtual Formats ListPasteFormats() const { return ListExtractFormats(); }
    virtual Objects Paste(const Objects& objects, const Objects& targets, const ZemFormat* format);
    virtual int Create(const Objects& objects, const ZemIContainer_var& container,
                       ZemBaseUnknown_Associations& associations);
    virtual int Update(const ZemBaseUnknown_Associations& associations, const ZemFormat* format,
                       const Objects* targets);

    virtual Formats ListLinkFormats() const { return {}; }
    virtual Objects Link(const Objects&, const Objects&, const ZemFormat*) { return {}; }

    virtual Formats ListRemoveFormats() const { return ListExtractFormats(); }

    /// Only what can be extracted is removed.
    virtual int BoundaryRemove(Objects& boundary, const Objects* selection, const ZemFormat* format) const
    {
        return BoundaryExtract(boundary, selection, format);
    }
    virtual int Remove(const Objects& objects, const ZemFormat* format);
};
