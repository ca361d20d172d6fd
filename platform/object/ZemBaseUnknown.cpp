/*
 * Runs the shared life of an object and its extensions, and the casts between their interfaces. A
 * cast goes to the object behind `_implementation`, has ZemDictionary resolve its type to an entry
 * and a slot, and reuses the answer stored there or has the entry create it. Extensions, ties and
 * the lifeline sit in attachments that are made on first need.
 */
#include "ZemBaseUnknown.h"

#include "ZemDictionary.h"

#include <climits>

/// What an object keeps once it has been asked for an interface.
struct ZemBaseUnknown::Attachments {
    std::vector<std::unique_ptr<ZemBaseUnknown>> owned; ///< Its extensions and ties, one per meta class.
    std::shared_ptr<ZemBaseUnknown*> lifeline;

    void CutLifeline()
    {
        if (lifeline) *lifeline = nullptr;
    }
};

ZemMetaClass* ZemBaseUnknown::MetaObject()
{
    static ZemMetaClass* const metaClass =
        ZemMetaClass::Named("ZemBaseUnknown")->Define(ENUMTypeOfClass::Interface, nullptr);
    return metaClass;
}

ZemBaseUnknown::ZemBaseUnknown() = default;

// Takes nothing from the source: the default initialisers make `_implementation` point to the copy
// itself.
ZemBaseUnknown::ZemBaseUnknown(const ZemBaseUnknown&) {}

ZemBaseUnknown::~ZemBaseUnknown()
{
    if (_attachments) _attachments->CutLifeline();
}

ZemBaseUnknown::Attachments& ZemBaseUnknown::GetAttachments()
{
    if (!_attachments) _attachments = std::make_unique<Attachments>();
    return *_attachments;
}

void ZemBaseUnknown::Destroy()
{
    // The extensions go first, while their object is whole; a handle that one of them takes must not end it again.
    _references = INT_MAX / 2;
    if (_attachments) _attachments->CutLifeline();
    // An extension's destructor may attach something new, so this repeats until a round leaves
    // nothing behind.
    while (_attachments) {
        const std::unique_ptr<Attachments> dying = std::move(_attachments);
        dying->CutLifeline();
        // Must precede the end of `dying`, because stored answers may point to the extensions that
        // end with it.
        _answerCount = 0;
    }
    delete this;
}

ZemBaseUnknown* ZemBaseUnknown::QueryInterface(const ZemMetaClass& interface) const
{
    ZemBaseUnknown* object = _implementation;
    // The answer is copied, since `create` may cast again and so resize the type's table.
    const auto [entry, revision, slot, isItself] = ZemDictionary::Resolve(*object->GetMetaObject(), interface);
    if (isItself) return object;
    // The condition comes before the stored answer, so an object can stop answering an interface
    // it answered earlier.
    if (!entry || (entry->condition && !entry->condition(object))) return nullptr;

    if (slot < object->_answerCount && object->_answers[slot]) return object->_answers[slot];
    return object->KeepAnswer(slot, entry->create(object, nullptr));
}

ZemBaseUnknown* ZemBaseUnknown::KeepAnswer(int slot, ZemBaseUnknown* answer)
{
    if (slot >= _answerCount) {
        constexpr int kSlotsAtOnce = 8;
        // Rounds up to whole blocks: slot 9 gives 16 places, the unused ones null.
        const int count = (slot / kSlotsAtOnce + 1) * kSlotsAtOnce;
        auto answers = std::make_unique<ZemBaseUnknown*[]>(count);
        std::copy_n(_answers.get(), _answerCount, answers.get());
        _answers = std::move(answers);
        _answerCount = count;
    }
    return _answers[slot] = answer;
}

std::shared_ptr<ZemBaseUnknown* const> ZemBaseUnknown::GetLifeline() const
{
    auto& lifeline = _implementation->GetAttachments().lifeline;
    if (!lifeline) lifeline = std::make_shared<ZemBaseUnknown*>(_implementation);
    return lifeline;
}

ZemBaseUnknown* ZemBaseUnknown::FindAttached(const ZemMetaClass* type)
{
    for (const auto& attached : _implementation->GetAttachments().owned)
        if (attached->_type == type) return attached.get();
    return nullptr;
}

ZemBaseUnknown* ZemBaseUnknown::Attach(ZemMetaClass* type, std::unique_ptr<ZemBaseUnknown> attached)
{
    // From here on, references to the extension count on the object, which alone deletes it.
    attached->_implementation = _implementation;
    attached->_type = type;
    return _implementation->GetAttachments().owned.emplace_back(std::move(attached)).get();
}
