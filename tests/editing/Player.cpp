/*
 * Plays weighted random edits as undoable steps, and undoes each one to compare the sheet with its
 * earlier snapshot. `_states` runs parallel to the sheet's history, and `_states[_present]`
 * describes the sheet as it stands, so the index has to move with each undo and redo. A failed
 * check throws through all of this up to `Play`, which returns the journal with the error.
 */
#include "Player.h"

#include "ZemIOrvExtremity.h"

namespace {

/// An abandoned step plays on before it is undone: whatever it has stored, nothing may crash or hang.
constexpr int kEditsOnSpoiltSheet = 3;

/// Eight seeds in a row give each combination.
SheetOptions OptionsFor(unsigned seed)
{
    // Each of the three low bits picks one option: seed 5, binary 101, gives scale 2, version 10
    // and position (100, 50).
    return {
        .scale = seed & 1 ? 2.0 : 1.0, .version = seed & 2 ? 1 : 10, .position = seed & 4 ? Point{100, 50} : Point{}};
}

const Edit& DrawEdit(Dice& dice)
{
    int total = 0;
    for (const Edit& edit : AllEdits()) total += edit.weight;
    int rest = dice.Between(1, total);
    // Subtracts weights until the drawn number is used up. With weights 3 and 2 and a draw of 4,
    // the first edit leaves 1 and the second -1, so the second is chosen.
    return *std::ranges::find_if(AllEdits(), [&](const Edit& edit) { return (rest -= edit.weight) <= 0; });
}

bool IsBelow(ZemISpecObject_var feature, const ZemBaseUnknown_var& root)
{
    while (feature && feature != root) feature = feature->GetFather();
    return static_cast<bool>(feature);
}

} // namespace

Player::Player(unsigned seed, bool placesOldPorts)
    : placesOldPorts{placesOldPorts}, sheet{OptionsFor(seed)}, dice{seed, journal}
{
    journal.Note("seed");
    journal.Note(seed);
    // State 0, to which the undoing at the end of `Play` has to return.
    _states.emplace_back(sheet);
}

testing::AssertionResult Player::Play(int stepCount)
{
    try {
        for (_stepNumber = 1; _stepNumber <= stepCount; ++_stepNumber) PlayStep();
        journal.StartLine();
        while (_present > 0) Undo();
        return testing::AssertionSuccess();
    } catch (const std::exception& error) {
        return testing::AssertionFailure() << journal.GetText() << "\nfailed: " << error.what() << "\n";
    }
}

ZemBaseUnknown_var Player::Pass(const ZemBaseUnknown_var& sound)
{
    if (!dice.Misbehaves()) return sound;
    journal.Note("replaced by");
    const ZemBaseUnknown_var other = dice.OneIn(4) ? journal.Note(ZemBaseUnknown_var{}) : Pick<ZemBaseUnknown>();
    // A route end passes for a port, but one that is linked to several things has no position.
    if (ZemIOrvExtremity_var{other}) AbandonStep();
    return other;
}

void Player::PlayStep()
{
    journal.StartLine();
    journal.Note(_stepNumber);
    if (_present > 0 && dice.OneIn(25)) return TravelInHistory();
    _isAbandoned = false;
    sheet.Step([&] {
        // The history would drop a step that writes nothing.
        Stored(_stepCounter, "value").SetReal(_stepNumber);
        PlayEdit();
        for (int count = _isAbandoned ? kEditsOnSpoiltSheet : 0; count > 0; --count) PlayEdit();
    });
    // A new step cuts off what could be redone. With states 0 to 5 and `_present` at 2, states 3
    // to 5 go and the new one becomes state 3.
    _states.erase(_states.begin() + static_cast<int>(++_present), _states.end());
    _states.emplace_back(sheet);
    _routeDigests.push_back(_states.back().DigestOfPolylines());
    CheckEdit();
}

void Player::PlayEdit()
{
    SortFeatures();
    for (bool isPlayed = false; !isPlayed;) {
        const Edit& edit = DrawEdit(dice);
        journal.Note(edit.name);
        dice.StartEdit(dice.OneIn(6));
        try {
            edit.play(*this);
            // `NothingToDo` comes before any change, so another edit can be drawn within the same
            // step.
            isPlayed = true;
        } catch (NothingToDo) {
            journal.Note("(nothing to do)");
        }
        // Way-point routes compute in floats, which cannot hold an extreme value.
        if (dice.HasDrawnExtreme()) AbandonStep();
    }
    // Draws the view after each edit, spoilt sheets included.
    _screen.GetRep();
}

void Player::CheckEdit()
{
    CheckStoredData(_states.back());
    if (!_isAbandoned) CheckRoutes(_states.back());
    Undo();
    if (_isAbandoned) {
        // The undo has already moved `_present` back, so this drops the last state and leaves
        // nothing for `TravelInHistory` to redo.
        _states.pop_back();
        // The clipboard is not part of the undo, and may still hold what the abandoned step
        // copied.
        clipboard = {};
    } else {
        Redo();
    }
}

void Player::TravelInHistory()
{
    for (int count = dice.Between(1, 6); count > 0 && _present > 0; --count) Undo();
    for (int count = dice.Between(0, 6); count > 0 && _present + 1 < _states.size(); --count) Redo();
}

void Player::Undo()
{
    journal.Note("| undo");
    if (!sheet.Undo()) throw Violation{"undo is refused"};
    // The index moves first, so the comparison is with the state that the undo should have
    // reached.
    CheckRestored(Snapshot{sheet}, _states[--_present]);
}

void Player::Redo()
{
    journal.Note("| redo");
    if (!sheet.Redo()) throw Violation{"redo is refused"};
    CheckRestored(Snapshot{sheet}, _states[++_present]);
}

void Player::SortFeatures()
{
    // Deleted features are found through the former list, so this has to run before the list is
    // emptied.
    for (const ZemISpecObject_var& feature : _inView)
        if (feature->IsDeleted()) _deleted.Append(feature);
    _inView.RemoveAll();
    for (const ZemISpecObject_var& feature : sheet.document->ListFeatures())
        if (IsBelow(feature, sheet.root)) _inView.Append(feature);
}
