#pragma once

#include "Dice.h"
#include "Invariants.h"
#include "ZemHostClipboard.h"
#include "ZemHostDrawing.h"

#include <span>

/// Ends an edit, before it has changed anything, for which the sheet has no object or no room.
struct NothingToDo {};

/// Symbol references of several builds.
ZemListValZemBaseUnknown_var CreateReferences(const Sheet& sheet);

/// Plays one seeded run of random edits on a sheet of its own, and checks the sheet after each.
class Player {
public:
    /// `placesOldPorts` gives each symbol that the run places ports as old documents hold them, while the ports that it
    /// adds are of the present kind.
    explicit Player(unsigned seed, bool placesOldPorts = false);

    /// Plays that many steps, and then undoes them all. A failure tells the seed and the steps.
    testing::AssertionResult Play(int stepCount);

    /// For each step that made an edit, rather than moved in the history, the digest of the routes' polylines after it.
    const std::vector<std::uint64_t>& RouteDigests() const { return _routeDigests; }

    /// The features in the view that answer an interface.
    template <class Interface>
    ZemList<ZemHandle<Interface>> All() const
    {
        return Among<Interface>(_inView);
    }

    /// One of them. In a reckless edit it may be one that has been deleted.
    template <class Interface>
    ZemHandle<Interface> Pick()
    {
        return PickFrom(dice.Misbehaves() ? Among<Interface>(_deleted) : All<Interface>());
    }

    template <class Handle>
    Handle PickFrom(const ZemList<Handle>& objects)
    {
        if (objects.IsEmpty()) throw NothingToDo{};
        return journal.Note(dice.OneOf(objects));
    }

    /// An object to pass to an operation: `sound`, or in a reckless edit also null, deleted or of any other kind.
    ZemBaseUnknown_var Pass(const ZemBaseUnknown_var& sound);

    /// Leaves the present step undone, and asks of it only that it stores sound data and can be undone.
    void AbandonStep() { _isAbandoned = true; }
    bool IsStepAbandoned() const { return _isAbandoned; }

    const bool placesOldPorts;
    Sheet sheet;
    Journal journal;
    Dice dice;
    ZemListValZemBaseUnknown_var references = CreateReferences(sheet);
    ZemHost::Clipboard clipboard;

private:
    template <class Interface>
    static ZemList<ZemHandle<Interface>> Among(const ZemList<ZemISpecObject_var>& features)
    {
        ZemList<ZemHandle<Interface>> found;
        for (const ZemHandle<Interface> object : features)
            if (object) found.Append(object);
        return found;
    }

    void PlayStep();
    void PlayEdit();
    void CheckEdit();
    void TravelInHistory();
    void Undo();
    void Redo();
    void SortFeatures();

    ZemHost::Drawing _screen{sheet.view};
    ZemISpecObject_var _stepCounter = sheet.NewFeature("KnowledgeParameter");
    int _stepNumber = 0;
    bool _isAbandoned = false;

    /// The state before the first step and after each one that can be undone or redone, and which is the present one.
    std::vector<Snapshot> _states;
    std::size_t _present = 0;
    std::vector<std::uint64_t> _routeDigests;

    ZemList<ZemISpecObject_var> _inView;
    ZemList<ZemISpecObject_var> _deleted;
};

struct Edit {
    const char* name;
    int weight;
    void (*play)(Player&);
};

std::span<const Edit> AllEdits();
