#pragma once

#include "ZemExport.h"

#include <optional>

struct ZemKeyboardEvent {
    /// The state while the key is held that asks for a dragged route to be simplified.
    static constexpr int kPressed = 1;

    int keyState = 0;
};

/// The input side of a viewer.
class ZemVizViewer {
public:
    /// The latest event; null before the first.
    const ZemKeyboardEvent* GetKeyboardEvent() const { return _keyboardEvent ? &*_keyboardEvent : nullptr; }
    void SetKeyboardEvent(const ZemKeyboardEvent& event) { _keyboardEvent = event; }

private:
    std::optional<ZemKeyboardEvent> _keyboardEvent;
};

/// A window in which the user works. It is the current one from its construction until it goes or another one is made.
class ZEM_EXPORT ZemViewer {
public:
    ZemViewer();
    ZemViewer(const ZemViewer&) = delete;
    ~ZemViewer();

    /// Null when there is none, as in a batch run.
    static ZemViewer* GetCurrentViewer();

    ZemVizViewer& GetVizViewer() { return _vizViewer; }

private:
    ZemVizViewer _vizViewer;
};
