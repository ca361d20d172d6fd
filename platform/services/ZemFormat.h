#pragma once

#include "ZemExport.h"
#include "ZemUnicodeString.h"

/// A clipboard format: the name of a kind of feature container.
class ZEM_EXPORT ZemFormat {
public:
    explicit ZemFormat(ZemUnicodeString name) : _name{std::move(name)} {}

    bool AnswersTo(const ZemUnicodeString& name) const { return _name == name; }

private:
    ZemUnicodeString _name;
};
