#pragma once

#include "ZemISpecObject.h"
#include "ZemUndoHistory.h"

/// A document's store of features. It owns them all, and closes when its last handle goes.
class ZEM_EXPORT ZemIContainer final : public ZemBaseUnknown {
    ZEM_DECLARE_INTERFACE(ZemIContainer);

public:
    /// An empty container of that late type, such as "OrvFeatCont".
    static ZemIContainer_var Create(std::string_view lateType);

    ZemIContainer(const ZemIContainer&) = delete;
    ~ZemIContainer() override;

    /// Its features, oldest first.
    ZemList<ZemISpecObject_var> ListFeatures() const;

    ZemUndoHistory& GetHistory() { return _history; }

private:
    friend class ZemISpecObject;
    friend class ZemStartUp;
    friend class ZemUndoHistory;

    explicit ZemIContainer(std::string_view lateType);

    // Edits, which are recorded for undo.
    void Add(ZemISpecObject& feature);
    void Remove(ZemISpecObject& feature);

    /// Takes a feature in, or puts it out when it is in: the bare change, which undo replays.
    void Toggle(ZemISpecObject& feature);

    std::vector<ZemISpecObject_var> _features;
    unsigned _lastNumber = 0;
    ZemUndoHistory _history{*this};
};
