// The contents of a view, which its root holds. The view object answers the same interfaces for its root.

#include "ZemHostViews.h"
#include "ZemIAnnSet.h"
#include "ZemIContainer.h"
#include "ZemIModelEvents.h"
#include "ZemIOrv2DShapeSet.h"
#include "ZemIOrvSymbol.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemIOrvVersion.h"
#include "ZemITamBuildPathFromView.h"
#include "ZemITamTolerancesManager.h"
#include "ZemITamViewComponent.h"
#include "ZemRegistration.h"
#include "ZemTamFeatureServices.h"

#include <unordered_map>

namespace {

const ZemAttributeName kVersion{"version"};
const ZemAttributeName kSymbols{"SymbolList"};
const ZemAttributeName kRoutes{"RouteList"};
const ZemAttributeName kGroups{"GroupList"};
const ZemAttributeName kShapes{"geometries"};
const ZemAttributeName kAnnotations{"text"};
const ZemAttributeName kGapManager{"viewGapManager"};
const ZemAttributeName kMembers{"objects"}; ///< Of a group.

using Lists = ZemTamFeatPropertiesServices;

bool IsRoot(const ZemBaseUnknown& object)
{
    static const ZemMetaClass* const rootType = ZemMetaClass::Named("OrvViewRoot");
    return object.GetImpl()->GetMetaObject() == rootType;
}

/// The root, for an extension of either the root or the view object.
ZemISpecObject_var RootFor(const ZemBaseUnknown* extension)
{
    return IsRoot(*extension) ? ZemBaseUnknown_var{extension} : ZemHost::RootOf(extension);
}

/// The edits of a list of `owner`, a feature of `document` that may have been deleted since, since `count`, appended to
/// `edits`; false, with none, when the document cannot tell.
bool ListEditsOf(const ZemIContainer_var& document, const ZemISpecObject_var& owner, const ZemAttributeName& list,
                 std::uint64_t count, std::vector<ZemListEdit>& edits)
{
    return document && owner && document->ListEditsSince(*owner, list, count, edits);
}

/// The same, of a feature in its document.
bool ListEditsOf(const ZemISpecObject_var& owner, const ZemAttributeName& list, std::uint64_t count,
                 std::vector<ZemListEdit>& edits)
{
    return ListEditsOf(owner ? owner->GetFeatContainer() : nullptr, owner, list, count, edits);
}

/// Appends the edits, less each that the next one takes back, as when undo brings a deleted entry back where it was:
/// together they change nothing, and the caller need not take that place of the list as changed.
void AppendNetEdits(const std::vector<ZemListEdit>& told, std::vector<ZemListEdit>& edits)
{
    const std::size_t first = edits.size();
    for (const ZemListEdit& edit : told) {
        const bool isTakenBack = edits.size() > first && edits.back().isInsertion != edit.isInsertion &&
                                 edits.back().position == edit.position &&
                                 edits.back().entry.GetImpl() == edit.entry.GetImpl();
        if (isTakenBack)
            edits.pop_back();
        else
            edits.push_back(edit);
    }
}

/// Edits of groups, times the entries of the lists of groups, beyond which they are not replayed: reading the whole
/// list is then no slower.
constexpr std::size_t kReplayLimit = std::size_t{1} << 16;

/// Tells the edits of the whole list of symbols of a view since a change count. That list holds the root's symbols,
/// then the symbols of each of its groups in order, with those of a nested group where the group stands. An edit of
/// the root's list keeps its position there. An edit of a group's list, or of the root's list of groups, while the
/// group is in the view, inserts or removes the symbols of what it moved, after those of all that stands before it.
///
/// A group whose members' edits its document cannot tell, as one just made or brought back by undo or redo, can be
/// told when it was not in the view at the count: it is taken as empty until now, and its symbols then come where
/// they stand, after the other edits.
class WholeListEdits {
public:
    WholeListEdits(const ZemISpecObject_var& root, std::uint64_t count)
        : _count{count}, _document{root ? root->GetFeatContainer() : nullptr}
    {
        // Every list is asked, so that those not followed yet are recorded from now on.
        _isTold = ListEditsOf(_document, root, kSymbols, count, _symbolEdits);
        _rootSize = root ? root->GetAttrKey(kSymbols).Size() : 0;
        _groupList.isTop = true;
        _isTold = Follow(_groupList, root, kGroups) && _isTold;
        FollowGroupsFound();
    }

    /// Appends the edits; false, with none, when a list cannot tell or its edits do not fit it.
    bool Tell(std::vector<ZemListEdit>& edits)
    {
        if (!_isTold) return false;
        std::vector<Edit> all;
        for (const ZemListEdit& edit : _groupList.edits) all.push_back({&_groupList, &edit});
        for (auto& [group, members] : _groups)
            for (const ZemListEdit& edit : members.edits) all.push_back({&members, &edit});
        if (all.empty() && !_hasUntold) {
            AppendNetEdits(_symbolEdits, edits);
            return true;
        }
        std::size_t entries = _groupList.entries.size();
        for (const auto& [group, members] : _groups) entries += members.current.size();
        if ((all.size() + (_hasUntold ? 1 : 0)) * (entries + 1) > kReplayLimit) return false;

        for (const ZemListEdit& edit : _symbolEdits) all.push_back({nullptr, &edit});
        std::ranges::sort(all, {}, [](const Edit& edit) { return edit.edit->changeCount; });
        std::vector<ZemListEdit> told;
        if (!TakeBack(all) || IsUntoldInView() || !Replay(all, told) || !TellUntold(told)) return false;
        AppendNetEdits(told, edits);
        return true;
    }

private:
    /// The root's list of groups, or the members of a group, as they stand at the edit being replayed.
    struct List {
        std::vector<ZemBaseUnknown_var> entries;
        std::vector<ZemBaseUnknown_var> current; ///< As they stand now.
        std::vector<ZemListEdit> edits;
        bool isTop = false;
        bool isListed = false; ///< Whether the owner has the list.
        bool isUntold = false; ///< Whether its edits cannot be told: it is then empty until the end.
    };

    /// An edit of the root's list of groups or of a group; of the root's list of symbols without a list.
    struct Edit {
        List* list;
        const ZemListEdit* edit;
    };

    /// Follows the members of each group found in the lists followed, those of the groups found among them in turn.
    void FollowGroupsFound()
    {
        for (std::size_t next = 0; next < _found.size(); ++next) {
            const ZemISpecObject_var group = _found[next];
            if (!group) {
                _isTold = false;
                continue;
            }
            const auto [known, isNew] = _groups.try_emplace(group.GetImpl());
            if (!isNew) continue;
            if (!ZemIOrvSymbolSet_var{group}) {
                _isTold = false;
            } else if (!Follow(known->second, group, kMembers)) {
                _isTold = _isTold && known->second.isListed;
                known->second.isUntold = true;
                _hasUntold = true;
            }
        }
    }

    /// Reads the list and its edits; false when they cannot be told, and the list is then left empty.
    bool Follow(List& list, const ZemISpecObject_var& owner, const ZemAttributeName& name)
    {
        const ZemISpecAttrKey links = owner ? ZemISpecAttrKey{owner, name} : ZemISpecAttrKey{};
        if (!links) return false;
        list.isListed = true;
        for (const ZemBaseUnknown_var& entry : links.GetLinks()) list.current.push_back(entry);
        const bool isTold = ListEditsOf(_document, owner, name, _count, list.edits);
        // What was in the list since the count may be a group, whose own edits count while it was in the view.
        for (const ZemBaseUnknown_var& entry : list.current) Found(entry, list.isTop);
        for (const ZemListEdit& edit : list.edits) Found(edit.entry, list.isTop);
        if (isTold) list.entries = list.current;
        return isTold;
    }

    /// Every entry of the root's list of groups is a group; a member is one when it lists symbols.
    void Found(const ZemBaseUnknown_var& entry, bool isTop)
    {
        if (isTop || (entry && ZemIOrvSymbolSet_var{entry})) _found.push_back(entry);
    }

    /// Brings the lists back to what they were at the count, newest edit first; false when an edit does not fit.
    bool TakeBack(const std::vector<Edit>& all)
    {
        for (auto edit = all.rbegin(); edit != all.rend(); ++edit) {
            const auto [position, entry, isInsertion, changeCount] = *edit->edit;
            if (!edit->list) {
                _rootSize += isInsertion ? -1 : 1;
                if (_rootSize < 0) return false;
                continue;
            }
            std::vector<ZemBaseUnknown_var>& entries = edit->list->entries;
            if (position < 1 || position > std::ssize(entries) + (isInsertion ? 0 : 1)) return false;
            const auto at = entries.begin() + (position - 1);
            if (isInsertion && *at != entry) return false;
            if (isInsertion)
                entries.erase(at);
            else
                entries.insert(at, entry);
        }
        return true;
    }

    /// Makes the edits again, oldest first, and tells those of the whole list.
    bool Replay(const std::vector<Edit>& all, std::vector<ZemListEdit>& told)
    {
        for (const Edit& edit : all) {
            const auto [position, entry, isInsertion, changeCount] = *edit.edit;
            if (!edit.list) {
                if (position < 1 || position > _rootSize + (isInsertion ? 1 : 0)) return false;
                told.push_back(*edit.edit);
                _rootSize += isInsertion ? 1 : -1;
                continue;
            }
            std::vector<ZemBaseUnknown_var>& entries = edit.list->entries;
            if (position < 1 || position > std::ssize(entries) + (isInsertion ? 1 : 0)) return false;
            const auto at = entries.begin() + (position - 1);
            if (!isInsertion && *at != entry) return false;
            int before = 0;
            const Place place = Locate(*edit.list, position, before);
            if (place == Place::Unfit) return false;
            std::vector<ZemBaseUnknown_var> symbols;
            if (place == Place::InView && !Collect(entry, edit.list->isTop, symbols, 0)) return false;
            if (isInsertion)
                entries.insert(at, entry);
            else
                entries.erase(at);
            const int first = _rootSize + before + 1;
            for (int index = 0; index < std::ssize(symbols); ++index)
                told.push_back({isInsertion ? first + index : first, symbols[index], isInsertion, changeCount});
        }
        return true;
    }

    /// Whether a group whose edits cannot be told stood in the view at the count, when its members are not known; also
    /// when the groups at the count do not fit.
    bool IsUntoldInView() const
    {
        if (!_hasUntold) return false;
        bool isInView = false;
        const bool isFit = Visit(_groupList, false, 0, [&](const ZemBaseUnknown_var&, bool isUntold) {
            isInView = isInView || isUntold;
            return true;
        });
        return isInView || !isFit;
    }

    /// Once the other edits are replayed, gives the groups whose edits cannot be told their members, and tells each
    /// symbol that they bring into the whole list, in its order there; false for a group within itself.
    bool TellUntold(std::vector<ZemListEdit>& told)
    {
        if (!_hasUntold) return true;
        for (auto& [group, members] : _groups)
            if (members.isUntold) members.entries = members.current;
        const std::uint64_t changeCount = _document ? _document->GetChangeCount() : 0;
        int before = 0;
        return Visit(_groupList, false, 0, [&](const ZemBaseUnknown_var& symbol, bool isUntold) {
            if (!symbol) return true;
            ++before;
            if (isUntold) told.push_back({_rootSize + before, symbol, true, changeCount});
            return true;
        });
    }

    /// Calls `visit` on each symbol of the groups in the order of the whole list, and on each group whose edits
    /// cannot be told with a null symbol, each with whether it stands in such a group; false for a group within
    /// itself, or one that is not known.
    template <class Visitor>
    bool Visit(const List& walked, bool isUntold, std::size_t depth, const Visitor& visit) const
    {
        if (depth > _groups.size()) return false;
        for (const ZemBaseUnknown_var& entry : walked.entries) {
            if (!walked.isTop && ZemIOrvSymbol_var{entry} && !visit(entry, isUntold)) return false;
            if (!walked.isTop && !ZemIOrvSymbolSet_var{entry}) continue;
            const auto group = _groups.find(entry.GetImpl());
            if (group == _groups.end()) return false;
            const bool isBelowUntold = isUntold || group->second.isUntold;
            if (group->second.isUntold && !visit(ZemBaseUnknown_var{}, true)) return false;
            if (!Visit(group->second, isBelowUntold, depth + 1, visit)) return false;
        }
        return true;
    }

    enum class Place { InView, Elsewhere, Unfit };

    /// How many symbols of the groups stand before `position` of `list`, when the list is in the view.
    Place Locate(const List& list, int position, int& before) const
    {
        before = 0;
        return Walk(_groupList, list, position, before, 0);
    }

    Place Walk(const List& walked, const List& list, int position, int& before, std::size_t depth) const
    {
        if (depth > _groups.size()) return Place::Unfit; // A group within itself.
        for (int index = 1; index <= std::ssize(walked.entries); ++index) {
            if (&walked == &list && index == position) return Place::InView;
            const ZemBaseUnknown_var& entry = walked.entries[index - 1];
            if (!walked.isTop && ZemIOrvSymbol_var{entry}) ++before;
            if (!walked.isTop && !ZemIOrvSymbolSet_var{entry}) continue;
            const auto group = _groups.find(entry.GetImpl());
            if (group == _groups.end()) return Place::Unfit;
            if (const Place place = Walk(group->second, list, position, before, depth + 1); place != Place::Elsewhere)
                return place;
        }
        return &walked == &list ? Place::InView : Place::Elsewhere;
    }

    /// Appends the symbols that an entry brings into the whole list: a member itself when it is a symbol, and the
    /// symbols of a group; false for a group within itself.
    bool Collect(const ZemBaseUnknown_var& entry, bool isTop, std::vector<ZemBaseUnknown_var>& symbols,
                 std::size_t depth) const
    {
        if (depth > _groups.size()) return false;
        if (!isTop && ZemIOrvSymbol_var{entry}) symbols.push_back(entry);
        if (!isTop && !ZemIOrvSymbolSet_var{entry}) return true;
        const auto group = _groups.find(entry.GetImpl());
        if (group == _groups.end()) return false;
        for (const ZemBaseUnknown_var& member : group->second.entries)
            if (!Collect(member, false, symbols, depth + 1)) return false;
        return true;
    }

    std::uint64_t _count;
    ZemIContainer_var _document;
    bool _isTold = false;
    bool _hasUntold = false; ///< Whether a group's edits cannot be told.
    std::vector<ZemListEdit> _symbolEdits;
    int _rootSize = 0; ///< Of the root's list of symbols, as it stands at the edit being replayed.
    List _groupList;
    std::unordered_map<const ZemBaseUnknown*, List> _groups;
    std::vector<ZemBaseUnknown_var> _found; ///< Groups, in the order found, some more than once.
};

} // namespace

class ZemHostViewVersion final : public ZemIOrvVersion {
public:
    HRESULT GetVersion(int& version) override
    {
        const ZemISpecAttrKey stored{RootFor(this), kVersion};
        if (stored) version = stored.GetInteger();
        return stored ? S_OK : E_FAIL;
    }

    HRESULT SetVersion(int version) override { return ZemISpecAttrKey{RootFor(this), kVersion}.SetInteger(version); }
};

class ZemHostViewSymbolSet final : public ZemIOrvSymbolSet {
public:
    HRESULT AddSymbol(const ZemBaseUnknown_var& symbol) override
    {
        return Lists::AddFeature(RootFor(this), kSymbols, symbol);
    }
    HRESULT AddRoute(const ZemBaseUnknown_var& route) override
    {
        return Lists::AddFeature(RootFor(this), kRoutes, route);
    }

    HRESULT GetSymbols(ZemListValZemBaseUnknown_var& symbols, bool recursive) override
    {
        const ZemISpecObject_var root = RootFor(this);
        const HRESULT result = Lists::GetFeatureList(root, kSymbols, symbols);
        if (FAILED(result) || !recursive) return result;
        for (const ZemIOrvSymbolSet_var group : root->GetAttrKey(kGroups).GetLinks())
            if (!group || FAILED(group->GetSymbols(symbols, true))) return E_FAIL;
        return S_OK;
    }

    HRESULT GetRoutes(ZemListValZemBaseUnknown_var& routes) override
    {
        return Lists::GetFeatureList(RootFor(this), kRoutes, routes);
    }

    HRESULT SetGapManager(const ZemBaseUnknown_var& manager) override
    {
        return Lists::AddFeature(RootFor(this), kGapManager, manager);
    }
    ZemBaseUnknown_var GetGapManager() override { return ZemISpecAttrKey{RootFor(this), kGapManager}.GetLink(); }

    /// Also in a view with groups, in time proportional to the edits and to the members of its groups. Of the symbols,
    /// an edit that the next one takes back is told with neither.
    bool ListEditsSince(std::uint64_t count, ZemViewList list, std::vector<ZemListEdit>& edits) override
    {
        const ZemISpecObject_var root = RootFor(this);
        if (list == ZemViewList::Routes) return ListEditsOf(root, kRoutes, count, edits);
        return WholeListEdits{root, count}.Tell(edits);
    }
};

class ZemHostViewShapes final : public ZemIOrv2DShapeSet {
public:
    HRESULT AddShape(const ZemBaseUnknown_var& shape) override { return Lists::AddFeature(this, kShapes, shape); }
    HRESULT GetShapes(ZemListValZemBaseUnknown_var& shapes) override
    {
        return Lists::GetFeatureList(this, kShapes, shapes);
    }
};

class ZemHostViewAnnotations final : public ZemIAnnSet {
public:
    HRESULT AddAnnotation(ZemBaseUnknown* child) override
    {
        if (!child || !child->GetImpl()->IsAKindOf("GolAnnotation")) return E_INVALIDARG;
        return Lists::AddFeature(this, kAnnotations, child);
    }

    HRESULT GetAnnotations(ZemListValZemBaseUnknown_var& annotations) override
    {
        return Lists::GetFeatureList(this, kAnnotations, annotations);
    }

    bool ListEditsSince(std::uint64_t count, std::vector<ZemListEdit>& edits) override
    {
        return ListEditsOf(ZemBaseUnknown_var{this}, kAnnotations, count, edits);
    }
};

class ZemHostViewPath final : public ZemITamBuildPathFromView {
public:
    HRESULT BuildPath(ZemPathElement& path) override
    {
        if (path.GetSize() != 0) return S_OK;
        const ZemISpecObject_var root = RootFor(this);
        if (!root || !root->GetFather()) return E_FAIL;
        path.AddChildElement(root->GetFather());
        path.AddChildElement(root);
        return S_OK;
    }
};

class ZemHostViewTolerances final : public ZemITamTolerancesManager {
public:
    double GetTolerance(TamToleranceType type) override { return ZemTamTolerances{}.GetTolerance(type); }
};

class ZemHostViewComponent final : public ZemITamViewComponent {
public:
    ZemBaseUnknown_var GetView() override
    {
        ZemISpecObject_var ancestor = this;
        while (ancestor && !IsRoot(*ancestor)) ancestor = ancestor->GetFather();
        return ancestor;
    }
};

class ZemHostModelEvents final : public ZemExtIModelEvents {};

ZEM_REGISTER_BOA(ZemHostViewVersion, ZemIOrvVersion, CodeExtension, "OrvViewRoot", "WYLMemORVView");
ZEM_REGISTER_BOA(ZemHostViewSymbolSet, ZemIOrvSymbolSet, CodeExtension, "OrvViewRoot", "WYLMemORVView");
ZEM_REGISTER_BOA(ZemHostViewPath, ZemITamBuildPathFromView, CodeExtension, "OrvViewRoot", "WYLMemORVView");
ZEM_REGISTER_BOA(ZemHostViewShapes, ZemIOrv2DShapeSet, CodeExtension, "OrvViewRoot");
ZEM_REGISTER_BOA(ZemHostViewAnnotations, ZemIAnnSet, CodeExtension, "OrvViewRoot");
ZEM_REGISTER_BOA(ZemHostViewTolerances, ZemITamTolerancesManager, CodeExtension, "OrvViewRoot");
ZEM_REGISTER_BOA(ZemHostViewComponent, ZemITamViewComponent, CodeExtension, "OrvViewRoot", "OrvCompBaseRepresentation",
                 "OrvRepresentation", "OrvComplementaryRepresentation", "OrvConnectionPoint", "OrvRoute",
                 "OrvRouteVectorCst", "OrvGroup", "Orv2DShape");
ZEM_REGISTER_TIE(ZemHostModelEvents, ZemIModelEvents, DataExtension, "OrvViewRoot", "WYLMemORVView",
                 "GphNodeProperties", "OrvSymbolRefManager", "GolAnnotation");
