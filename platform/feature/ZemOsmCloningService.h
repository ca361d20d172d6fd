#pragma once

#include "ZemIContainer.h"

/// Copies features with all below them, within a container or into another one.
///
/// Links within what is copied lead to the copies; links that leave it are kept, one-sided. The copies have fresh
/// extensions, and those of the features that were named have no father.
class ZEM_EXPORT ZemOsmCloningService {
public:
    class Visitor {
    public:
        virtual HRESULT Visit(const ZemBaseUnknown_var& original, const ZemBaseUnknown_var& copy) = 0;

    protected:
        ~Visitor() = default;
    };

    /// Starts afresh. E_FAIL unless `source` is a living feature and `target` a container or a feature of one.
    HRESULT OpenTransaction(const ZemBaseUnknown_var& source, const ZemBaseUnknown_var& target);

    /// E_FAIL unless `feature` is a living feature, and `container` the target's.
    HRESULT AddFeatureToClone(const ZemBaseUnknown_var& feature, const ZemIContainer_var& container);
    HRESULT Clone();

    /// Visits each copy once, fathers first, and stops at the first failure, which it answers.
    HRESULT VisitAssociations(Visitor& visitor) const;

private:
    ZemISpecObject_var CopyValues(const ZemISpecObject& original) const;

    ZemIContainer_var _target;
    std::vector<ZemISpecObject_var> _roots;
    std::vector<std::pair<ZemISpecObject_var, ZemISpecObject_var>> _associations;
};
