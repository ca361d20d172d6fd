#include "ZemIContainer.h"

#include <algorithm>
#include <array>
#include <ranges>

namespace {

/// Entries that the journal may hold beyond two per feature before a sweep takes out those left behind.
constexpr std::size_t kJournalSlack = 4096;

/// Entries that a sweep goes through for each entry journalled meanwhile: more than one, so that it catches up with
/// the newest, and few, so that no change pays for many. It goes through them a batch at a time, at every so many
/// entries journalled, which spares each entry the cost of a call.
constexpr int kEntriesSweptPerEntry = 8;
constexpr int kEntriesPerBatch = 16;
constexpr int kEntriesSweptPerBatch = kEntriesSweptPerEntry * kEntriesPerBatch;

/// Edits that the record of a list may hold beyond two per entry of the list before it forgets the older half.
constexpr std::size_t kListSlack = 4096;

} // namespace

ZemIContainer_var ZemIContainer::Create(std::string_view lateType)
{
    return ZemIContainer_var::Adopt(new ZemIContainer{lateType});
}

ZemIContainer::ZemIContainer(std::string_view lateType)
{
    ZemMetaClass* type = ZemMetaClass::Named(lateType);
    if (!type->GetParent()) type->Define(ENUMTypeOfClass::Implementation, MetaObject());
    SetLateType(type);
    _mostJournalled = kJournalSlack;
}

ZemIContainer::~ZemIContainer()
{
    // Handles and other containers may outlive this one, so no link may be left. Newest first keeps that linear.
    _history.Clear();
    _journal.clear();
    _sweep = _sweepAfterTrimming = Sweep::None;
    _sweptEnd = _sweepNext = 0;
    _listRecords.clear();
    const ZemList<ZemISpecObject_var> features = ListFeatures();
    // Features of other containers that link to these lose their links, and what they show changes with them.
    std::vector<ZemISpecObject*> own;
    own.reserve(_features.size());
    for (const ZemISpecObject_var& feature : _features) own.push_back(feature.Get());
    std::vector<ZemISpecObject_var> strangers;
    ZemISpecObject::ListReferrersOutside(own, strangers);
    for (int i = features.Size(); i >= 1; --i) features[i]->RemoveAllLinks();
    for (const ZemISpecObject_var& feature : features) feature->_container = nullptr;
    ZemSendModifyOnce(strangers);
}

ZemList<ZemISpecObject_var> ZemIContainer::ListFeatures() const
{
    ZemList<ZemISpecObject_var> features{_features.begin(), _features.end()};
    std::ranges::sort(features, {}, [](const ZemISpecObject_var& feature) { return feature->GetNumber(); });
    return features;
}

void ZemIContainer::Add(ZemISpecObject& feature)
{
    feature._number = ++_lastNumber;
    _history.RecordExistence(feature);
    Toggle(feature);
}

void ZemIContainer::Remove(ZemISpecObject& feature)
{
    _history.RecordExistence(feature);
    Toggle(feature);
}

void ZemIContainer::Toggle(ZemISpecObject& feature)
{
    if (feature.IsDeleted()) {
        feature._container = this;
        feature._indexInContainer = static_cast<unsigned>(_features.size());
        _features.push_back(ZemISpecObject_var::Share(&feature));
    } else {
        feature._container = nullptr;
        _features.back()->_indexInContainer = feature._indexInContainer;
        std::swap(_features[feature._indexInContainer], _features.back());
        _features.pop_back();
    }
    _mostJournalled = 2 * _features.size() + kJournalSlack;
    NoteChange(feature);
    // A feature goes out with all its links gone, and its records keep the edits that emptied its lists. Edits while
    // it is out go unrecorded, so a list that comes back other than empty has its record answer only from then on.
    if (feature.IsDeleted()) return;
    if (const auto records = _listRecords.find(&feature); records != _listRecords.end())
        for (ListRecord& record : records->second) {
            if (feature.LinksAt(record.slot).empty()) continue;
            record.since = _changeCount;
            record.edits.clear();
        }
}

bool ZemIContainer::ListChangedSince(std::uint64_t count, std::vector<ZemISpecObject_var>& changed) const
{
    if (count < _forgottenUpTo || count > _changeCount) return false;
    // The entries swept come before those still to be, in the order of their stamps.
    const auto at = [&](std::size_t entry) { return _journal.begin() + static_cast<std::ptrdiff_t>(entry); };
    const auto collectLater = [&](auto first, auto last) {
        for (auto entry = std::ranges::upper_bound(first, last, count, {}, &JournalEntry::stamp); entry != last;
             ++entry)
            if (entry->stamp == entry->feature->_lastChange) changed.push_back(entry->feature);
    };
    collectLater(_journal.cbegin(), at(_sweptEnd));
    collectLater(at(_sweepNext), _journal.cend());
    return true;
}

bool ZemIContainer::ListEditsSince(ZemISpecObject& feature, const ZemAttributeName& name, std::uint64_t count,
                                   std::vector<ZemListEdit>& edits)
{
    const bool isOut = feature.IsDeleted();
    const int slot = feature._container == this || isOut ? feature.FindSlot(name) : -1;
    if (slot < 0 || count > _changeCount) return false;
    const ZemAttributeType type = feature._attributes[slot].type;
    if (type != ZemAttributeType::LinkList && type != ZemAttributeType::ChildList) return false;
    const ListRecord* record = FindListRecord(feature, slot);
    // A deleted feature's record is one of this container's; it tells how its list was emptied while it is so still.
    if (isOut && (!record || !feature.LinksAt(slot).empty())) return false;
    if (!record) {
        feature._attributes[slot].isWatched = true;
        _listRecords[&feature].push_back({ZemISpecObject_var::Share(&feature), slot, _changeCount, {}});
        return false;
    }
    if (count < record->since) return false;
    const auto later = std::ranges::upper_bound(record->edits, count, {}, &ZemListEdit::changeCount);
    edits.insert(edits.end(), later, record->edits.end());
    return true;
}

ZemIContainer::ListRecord* ZemIContainer::FindListRecord(const ZemISpecObject& feature, int slot)
{
    const auto records = _listRecords.find(&feature);
    if (records == _listRecords.end()) return nullptr;
    const auto record = std::ranges::find(records->second, slot, &ListRecord::slot);
    return record == records->second.end() ? nullptr : &*record;
}

void ZemIContainer::NoteListEdit(const ZemISpecObject& feature, int slot, ZemListEdit edit)
{
    ListRecord* record = FindListRecord(feature, slot);
    if (!record) return;
    edit.changeCount = _changeCount;
    record->edits.push_back(std::move(edit));
    const std::size_t size = feature.LinksAt(slot).size();
    if (record->edits.size() <= 2 * size + kListSlack) return;
    const auto kept = record->edits.begin() + static_cast<std::ptrdiff_t>(record->edits.size() / 2);
    record->since = std::prev(kept)->changeCount;
    record->edits.erase(record->edits.begin(), kept);
}

void ZemIContainer::NoteChange(ZemISpecObject& feature)
{
    feature._lastChange = ++_changeCount;
    const bool isTrimming = _sweep == Sweep::Trimming;
    const std::size_t entries = isTrimming ? _sweptEnd : _journal.size();
    // A run of changes to one feature, as when a list is rewritten, takes one entry.
    if (entries > 0 && _journal[entries - 1].feature.GetImpl() == &feature) {
        _journal[entries - 1].stamp = _changeCount;
        return;
    }
    if (isTrimming) {
        _journal[_sweptEnd++] = {_changeCount, ZemISpecObject_var::Share(&feature)};
        if (_sweptEnd == _journal.size() || _sweptEnd % kEntriesPerBatch == 0) TrimJournal();
        return;
    }
    _journal.push_back({_changeCount, ZemISpecObject_var::Share(&feature)});
    if (_sweep == Sweep::None && _journal.size() > _mostJournalled) _sweep = Sweep::Compacting;
    if (_sweep != Sweep::None && _journal.size() % kEntriesPerBatch == 0) SweepJournal();
}

/// Keeps the latest entry of each feature, a few entries at a time, moving those kept down over the vacant ones. When
/// features that are gone still fill the journal once it is swept, the older half of it is forgotten too, in a sweep
/// of its own, so that it never holds more than a few entries per feature of the container.
void ZemIContainer::SweepJournal()
{
    // The features of the entries left behind go once the journal is in order again, the last handle of a deleted
    // one with them.
    std::array<ZemISpecObject_var, kEntriesSweptPerBatch> leftBehind;
    auto gone = leftBehind.begin();
    const auto at = [&](std::size_t entry) { return _journal.begin() + static_cast<std::ptrdiff_t>(entry); };
    auto next = at(_sweepNext);
    auto kept = at(_sweptEnd);
    for (int step = 0; step < kEntriesSweptPerBatch && next != _journal.end(); ++step, ++next) {
        if (next->stamp <= _forgottenUpTo || next->stamp != next->feature->_lastChange) {
            *gone++ = std::move(next->feature);
            continue;
        }
        if (kept != next) *kept = std::move(*next);
        ++kept;
    }
    _sweepNext = static_cast<std::size_t>(next - _journal.begin());
    _sweptEnd = static_cast<std::size_t>(kept - _journal.begin());
    if (next != _journal.end()) return;
    const bool isForgetting = _sweep == Sweep::Compacting && _sweptEnd > _features.size() + kJournalSlack / 2;
    if (isForgetting) _forgottenUpTo = _journal[_sweptEnd / 2].stamp - 1;
    _sweepAfterTrimming = isForgetting ? Sweep::Forgetting : Sweep::None;
    _sweep = Sweep::Trimming;
    TrimJournal();
}

/// Takes the vacant entries that a sweep has left off the end of the journal, a batch at a time; the sweep that
/// follows, if any, begins once they are all gone.
void ZemIContainer::TrimJournal()
{
    const std::size_t vacant = _journal.size() - _sweptEnd;
    _journal.resize(_journal.size() - std::min<std::size_t>(vacant, kEntriesSweptPerBatch));
    _sweepNext = _journal.size();
    if (_sweptEnd < _journal.size()) return;
    _sweptEnd = _sweepNext = 0;
    _sweep = _sweepAfterTrimming;
}
