#pragma once

#include "ZemISpecObject.h"

#include <deque>

/// Brings an object's cached state in line after the data of a step has been undone or redone. It holds no data.
class ZEM_EXPORT ZemOmbUndoRedoMemento {
public:
    virtual ~ZemOmbUndoRedoMemento() = default;

    /// The feature that it serves. While that is deleted, the memento is not replayed.
    virtual ZemBaseUnknown_var GetSubject() const = 0;
    virtual HRESULT Undo() = 0;
    virtual HRESULT Redo() = 0;
};

class ZEM_EXPORT ZemOmbUndoRedoMementoFactory {
public:
    virtual ~ZemOmbUndoRedoMementoFactory() = default;

    virtual const char* GetClassName() const = 0;
    virtual HRESULT BuildMemento(std::unique_ptr<ZemOmbUndoRedoMemento>& memento) = 0;
};

/// Names a memento to a recorder that merges mementos. This one never does.
struct ZemOmbMementoId {
    int major = -1;
    int minor = 0;
};

/// Sends `ZemModify` to each living feature once; one without model events, such as a gap manager, is announced by the
/// nearest ancestor that has them.
ZEM_EXPORT void ZemSendModifyOnce(const std::vector<ZemISpecObject_var>& features);

/// Adds mementos to the open undo step of a container.
class ZEM_EXPORT ZemOmbSessionRecorder {
public:
    explicit ZemOmbSessionRecorder(ZemIContainer_var container) : _container{std::move(container)} {}

    /// Makes the memento at once. S_FALSE, with none made, when no step is open.
    HRESULT RecordMemento(ZemOmbUndoRedoMementoFactory& factory, const ZemOmbMementoId& identifier);

private:
    ZemIContainer_var _container;
};

/// The undo steps of a container. The features record every change of theirs in the open step.
///
/// A value that is written outside any step simply stays. Creating, deleting or linking outside any step empties the
/// history, whose steps would no longer fit.
class ZEM_EXPORT ZemUndoHistory {
public:
    explicit ZemUndoHistory(ZemIContainer& container) : _container{container} {}

    /// Steps may nest; the outermost one counts. A step that recorded nothing is dropped.
    void OpenStep();
    void CloseStep();

    /// Restores all data of the step, then replays its mementos, then sends `ZemModify` for each feature concerned.
    /// False when there is no such step, or while one is open.
    bool Undo();
    bool Redo();

    void Clear();

private:
    friend class ZemIContainer;
    friend class ZemISpecObject;
    friend class ZemOmbSessionRecorder;

    // A change holds the state that is not the current one, so the same flip undoes and redoes it.
    struct ValueChange {
        int slot;
        ZemAttributeValue other;
    };
    struct LinkChange {
        int slot;
        int index;
        ZemISpecObject_var target;
        bool owns;
        bool isPresent;
    };
    struct ExistenceChange {};
    struct Change {
        ZemISpecObject_var feature;
        std::variant<ValueChange, LinkChange, ExistenceChange> what;
    };
    struct Step {
        /// In blocks, so that a step of many changes never moves them all to a larger place.
        std::deque<Change> changes;
        std::vector<std::unique_ptr<ZemOmbUndoRedoMemento>> mementos;
    };

    bool IsRecording() const { return _depth > 0; }
    void RecordValue(ZemISpecObject& feature, int slot);
    void RecordLink(ZemISpecObject& feature, int slot, int index, ZemISpecObject& target, bool owns, bool isPresent);
    void RecordExistence(ZemISpecObject& feature);
    void RecordStructure(Change change);

    bool Replay(std::deque<Step>& from, std::deque<Step>& to, HRESULT (ZemOmbUndoRedoMemento::*replay)());
    void Flip(ZemISpecObject& feature, ValueChange& change);
    void Flip(ZemISpecObject& feature, LinkChange& change);
    void Flip(ZemISpecObject& feature, ExistenceChange& change);

    ZemIContainer& _container;
    std::deque<Step> _done;
    std::deque<Step> _undone;
    Step _open;
    unsigned _stepNumber = 0;
    int _depth = 0;
};

/// Keeps an undo step of a container open for its scope.
class ZEM_EXPORT ZemUndoStep {
public:
    explicit ZemUndoStep(ZemIContainer_var container);
    ZemUndoStep(const ZemUndoStep&) = delete;
    ~ZemUndoStep();

private:
    ZemIContainer_var _container;
};
