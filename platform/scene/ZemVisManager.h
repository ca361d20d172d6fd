#pragma once

#include "ZemNotifications.h"
#include "ZemPathElement.h"
#include "ZemRep.h"

#include <optional>

/// The kinds of display, each with a visualisation interface of its own. The light one is for thumbnails.
enum class ZemDisplay { Screen, Print, Light };

/// Holds the tree of reps of one object for one display, while it is attached to the visualisation manager.
class ZEM_EXPORT Zem2DViewpoint {
private:
    friend class ZemVisManager;

    ZemBaseUnknown_var _object;
    ZemDisplay _display = ZemDisplay::Screen;
    ZemRepPtr _top;
};

/// Builds the reps of objects through their visualisations, and keeps them in step with the model.
///
/// A notification about an object goes to `ModifyRep`, which either mends the rep or marks it; marked reps are rebuilt
/// when their viewpoint is updated. An object without the interface of a display is drawn as on screen.
class ZEM_EXPORT ZemVisManager {
public:
    /// Chooses the display for the builds within its scope, unless a build is running already.
    class ZEM_EXPORT DisplayScope {
    public:
        explicit DisplayScope(ZemDisplay display);
        DisplayScope(const DisplayScope&) = delete;
        ~DisplayScope();

    private:
        std::optional<ZemDisplay> _outer;
    };

    static ZemVisManager& GetVisManager();

    /// The display of the running build; the screen when none runs.
    ZemDisplay GetDisplay() const { return _display.value_or(ZemDisplay::Screen); }

    /// A new rep of the object, without a parent; null when it has no visualisation, or that builds none.
    ZemRepPtr BuildRep(const ZemModelIdentificator& model);

    /// Shows the leaf of `path` in `viewpoint`, on the display of the first of `interfaces`. E_FAIL for an empty path,
    /// a viewpoint that is attached already, or when that is no visualisation interface.
    HRESULT AttachTo(const ZemPathElement& path, Zem2DViewpoint& viewpoint, std::initializer_list<IID> interfaces);
    HRESULT AttachTo(const ZemBaseUnknown_var& object, Zem2DViewpoint& viewpoint, ZemDisplay display);

    /// Drops its reps. E_FAIL when it is not attached.
    HRESULT DetachFrom(Zem2DViewpoint& viewpoint);

    /// Rebuilds what is outdated, and answers the top rep; null when there is nothing to show.
    ZemRepPtr Update(Zem2DViewpoint& viewpoint);

    /// Steps down to the next rep of an object, appends that object to `picked`, and lets it decode the rest.
    HRESULT DecodeNextGraphicElement(ZemPickPath pickPath, ZemPathElement& picked) const;

    /// The objects that a pick selects, from the top down.
    ZemPathElement Decode(const ZemPickPath& pickPath) const;

private:
    struct Build {
        const ZemIVisu* visu;
        const Build* outer;
    };

    ZemVisManager() = default;

    /// Null for an object that is to be drawn within itself, which would never end.
    ZemRepPtr BuildUnlessNested(ZemIVisu& visu);
    static void Notify(ZemRep& rep, const ZemModelNotification& notification);
    ZemRepPtr Refresh(ZemRepPtr rep);
    void RefreshChildren(Zem2DBagRep& bag);

    std::optional<ZemDisplay> _display;
    const Build* _innermostBuild = nullptr;
};
