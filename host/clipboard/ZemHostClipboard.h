#pragma once

#include "ZemFormat.h"
#include "ZemIContainer.h"

namespace ZemHost {

/// Holds copies of what was last copied or cut, which may be pasted any number of times, into any document.
class ZEM_EXPORT Clipboard {
public:
    using Objects = ZemListValZemBaseUnknown_var;

    /// For the format of diagram documents.
    Clipboard();
    explicit Clipboard(ZemFormat format) : _format{std::move(format)} {}

    /// Takes what the selection offers in the clipboard's format; routes and their ends offer nothing. False, with
    /// the former contents kept, when that is nothing at all.
    bool Copy(const Objects& selection);

    /// Copies, then deletes what was copied.
    bool Cut(const Objects& selection);

    /// The target is the new owner, a child of it, a path through it or, for what a view holds, the view. Answers the
    /// new objects; those for which the target has no place are left out.
    Objects Paste(const ZemBaseUnknown_var& target) const;

    /// Gives each object a copy under its own owner, and leaves the contents alone.
    Objects Duplicate(const Objects& selection) const;

private:
    Objects PasteCopiesOf(const Objects& sources, const Objects& targets) const;

    ZemFormat _format;
    ZemIContainer_var _contents;
};

} // namespace ZemHost
