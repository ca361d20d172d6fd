#include "ZemUndoHistory.h"

#include "ZemIContainer.h"
#include "ZemIModelEvents.h"

#include <unordered_set>

namespace {

bool Exists(const ZemISpecObject_var& feature)
{
    return feature && !feature->IsDeleted();
}

} // namespace

void ZemSendModifyOnce(const std::vector<ZemISpecObject_var>& features)
{
    std::unordered_set<const ZemBaseUnknown*> told;
    for (ZemISpecObject_var feature : features)
        while (Exists(feature) && told.insert(feature.GetImpl()).second && !ZemDispatch(ZemModify{feature}))
            feature = feature->GetFather();
}

HRESULT ZemOmbSessionRecorder::RecordMemento(ZemOmbUndoRedoMementoFactory& factory, const ZemOmbMementoId&)
{
    if (!_container || !_container->GetHistory().IsRecording()) return S_FALSE;
    std::unique_ptr<ZemOmbUndoRedoMemento> memento;
    if (FAILED(factory.BuildMemento(memento)) || !memento) return E_FAIL;
    _container->GetHistory()._open.mementos.push_back(std::move(memento));
    return S_OK;
}

void ZemUndoHistory::OpenStep()
{
    if (_depth++ == 0) ++_stepNumber;
}

void ZemUndoHistory::CloseStep()
{
    if (_depth == 0 || --_depth > 0 || (_open.changes.empty() && _open.mementos.empty())) return;
    _undone.clear();
    _open.changes.shrink_to_fit();
    _done.push_back(std::exchange(_open, {}));
}

bool ZemUndoHistory::Undo()
{
    return Replay(_done, _undone, &ZemOmbUndoRedoMemento::Undo);
}

bool ZemUndoHistory::Redo()
{
    return Replay(_undone, _done, &ZemOmbUndoRedoMemento::Redo);
}

void ZemUndoHistory::Clear()
{
    _done.clear();
    _undone.clear();
    _open = {};
    _depth = 0;
}

void ZemUndoHistory::RecordValue(ZemISpecObject& feature, int slot)
{
    ZemISpecObject::Attribute& attribute = feature._attributes[slot];
    if (!IsRecording() || std::exchange(attribute.savedInStep, _stepNumber) == _stepNumber) return;
    _open.changes.push_back({ZemISpecObject_var::Share(&feature), ValueChange{slot, attribute.value}});
}

void ZemUndoHistory::RecordLink(ZemISpecObject& feature, int slot, int index, ZemISpecObject& target, bool owns,
                                bool isPresent)
{
    RecordStructure({ZemISpecObject_var::Share(&feature),
                     LinkChange{slot, index, ZemISpecObject_var::Share(&target), owns, isPresent}});
}

void ZemUndoHistory::RecordExistence(ZemISpecObject& feature)
{
    RecordStructure({ZemISpecObject_var::Share(&feature), ExistenceChange{}});
}

void ZemUndoHistory::RecordStructure(Change change)
{
    if (IsRecording())
        _open.changes.push_back(std::move(change));
    else
        Clear();
}

bool ZemUndoHistory::Replay(std::deque<Step>& from, std::deque<Step>& to, HRESULT (ZemOmbUndoRedoMemento::*replay)())
{
    if (IsRecording() || from.empty()) return false;
    Step step = std::move(from.back());
    from.pop_back();

    // Last change first; the step is left in that order, ready for the way back.
    std::ranges::reverse(step.changes);
    std::vector<ZemISpecObject_var> concerned;
    for (Change& change : step.changes) {
        std::visit([&](auto& what) { Flip(*change.feature, what); }, change.what);
        concerned.push_back(change.feature);
    }
    for (const auto& memento : step.mementos) {
        concerned.push_back(memento->GetSubject());
        if (Exists(concerned.back())) ((*memento).*replay)();
    }
    to.push_back(std::move(step));
    ZemSendModifyOnce(concerned);
    return true;
}

void ZemUndoHistory::Flip(ZemISpecObject& feature, ValueChange& change)
{
    std::swap(feature._attributes[change.slot].value, change.other);
    feature.NoteChange();
}

void ZemUndoHistory::Flip(ZemISpecObject& feature, LinkChange& change)
{
    // A link into another container may have lost its target meanwhile, which also shifts the links after it.
    ZemISpecObject& target = *change.target;
    const auto links = feature.LinksAt(change.slot);
    const int size = static_cast<int>(links.size());
    change.isPresent = !change.isPresent;
    if (target.IsDeleted()) return;
    if (change.isPresent) return feature.Connect(change.slot, std::min(change.index, size), target, change.owns);

    const bool isInPlace = change.index < size && links[change.index] == &target;
    const int index = isInPlace ? change.index : feature.FindLink(change.slot, target);
    if (index >= 0) feature.Disconnect(change.slot, index);
}

void ZemUndoHistory::Flip(ZemISpecObject& feature, ExistenceChange&)
{
    // All links of this container are gone by now, but another container may have linked the feature since.
    if (!feature.IsDeleted()) feature.RemoveAllLinks();
    _container.Toggle(feature);
}

ZemUndoStep::ZemUndoStep(ZemIContainer_var container) : _container{std::move(container)}
{
    _container->GetHistory().OpenStep();
}

ZemUndoStep::~ZemUndoStep()
{
    _container->GetHistory().CloseStep();
}
