#pragma once

// The scene graph: a tree of reps whose bags own their children and whose leaves hold the primitives.

#include "ZemGraphicAttributeSet.h"
#include "ZemGraphicPrimitives.h"
#include "ZemHandle.h"

class ZemIVisu;
class ZemRep;
class Zem2DBagRep;
using ZemRepPtr = std::shared_ptr<ZemRep>;

/// Names the object that a rep draws, without keeping it alive.
class ZemModelIdentificator {
public:
    ZemModelIdentificator() = default;
    explicit ZemModelIdentificator(const ZemBaseUnknown_var& object) : _object{object} {}

    /// Null for an anonymous rep, which belongs to the drawing of the nearest object above it.
    ZemBaseUnknown_var GetId() const { return _object.Lock(); }

private:
    ZemWeakHandle _object;
};

/// What of its attribute set a rep imposes on the primitives at and below it. The outermost rep prevails.
enum ZemInheritanceMode : unsigned {
    ZemInheritNothing = 0,
    ZemInheritOwnColor = 1, ///< The colour, but not on the reps of other objects.
    ZemInheritThickness = 16,
    ZemInheritLineType = 64,
    ZemInheritColor = 4100,
    ZemInheritLineLook = ZemInheritColor | ZemInheritThickness | ZemInheritLineType,
};

class ZEM_EXPORT ZemRep {
public:
    ZemRep(const ZemRep&) = delete;
    virtual ~ZemRep();

    const ZemModelIdentificator& GetIdentificator() const { return _identificator; }
    const Zem2DBagRep* GetParent() const { return _parent; }

    const ZemGraphicAttributeSet& GetGraphicAttributeSet() const { return _attributes; }
    void SetGraphicAttributeSet(const ZemGraphicAttributeSet& attributes) { _attributes = attributes; }

    /// Modes add up; `ZemInheritNothing` takes all away.
    void SetInheritanceMode(ZemInheritanceMode mode)
    {
        _inheritance = mode == ZemInheritNothing ? 0 : _inheritance | mode;
    }
    unsigned GetInheritanceMode() const { return _inheritance; }

    /// Has it replaced by a new one when its tree is next updated.
    void MarkOutdated();

    /// Whether neither it nor any rep below it is outdated.
    bool IsUpToDate() const { return !_needsUpdate; }

protected:
    ZemRep() = default;

private:
    friend class Zem2DBagRep;
    friend class ZemVisManager;

    /// Flags it, and lists it with its parent's outdated children if it was not flagged.
    void NoteNeedsUpdate();

    ZemModelIdentificator _identificator;
    ZemIVisu* _visu = nullptr;           ///< The visualisation that built it; valid while the object lives.
    std::shared_ptr<void> _subscription; ///< To the model events of the object.
    Zem2DBagRep* _parent = nullptr;
    std::size_t _place = 0; ///< Among the children of its parent.
    ZemGraphicAttributeSet _attributes;
    unsigned _inheritance = 0;
    bool _isOutdated = false;
    bool _needsUpdate = false;
};

class ZEM_EXPORT Zem2DRep : public ZemRep {
public:
    /// Room that a picture leaves for the rep, besides what it draws.
    const Zem2DBoundingBox& GetBoundingElement() const { return _boundingElement; }
    void SetBoundingElement(const Zem2DBoundingBox& box) { _boundingElement = box; }

private:
    Zem2DBoundingBox _boundingElement;
};

class ZEM_EXPORT Zem2DBagRep final : public Zem2DRep {
public:
    explicit Zem2DBagRep(const Zem3x3Matrix& matrix = {}) : _matrix{matrix} {}
    ~Zem2DBagRep() override;

    /// From the frame of its children to that of its parent.
    const Zem3x3Matrix& GetMatrix() const { return _matrix; }
    void SetMatrix(const Zem3x3Matrix& matrix) { _matrix = matrix; }

    /// False for a null rep, one that has a parent, and the top of this tree.
    bool AddChild(ZemRepPtr child);

    /// Makes room for that many more children at once, for a builder that knows how many will come.
    void MakeRoomFor(std::size_t count);
    const std::vector<ZemRepPtr>& GetChildren() const { return _children; }

private:
    friend class ZemRep;
    friend class ZemVisManager;

    Zem3x3Matrix _matrix;
    std::vector<ZemRepPtr> _children;
    /// The children that have become outdated, or have an outdated rep below them, since the bag was last updated;
    /// the others are not looked at then, which matters in a bag of thousands.
    std::vector<ZemRep*> _outdatedChildren;
};

class ZEM_EXPORT Zem2DCustomRep : public Zem2DRep {
public:
    struct Item {
        ZemGraphicPrimitive primitive;
        ZemGraphicAttributeSet attributes;
    };

    void AddGP(ZemGraphicPrimitive primitive, const ZemGraphicAttributeSet& attributes);
    const std::vector<Item>& GetItems() const { return _items; }

private:
    std::vector<Item> _items;
};

/// One segment, drawn with the rep's own attribute set.
class ZEM_EXPORT Zem2DLineRep final : public Zem2DCustomRep {
public:
    Zem2DLineRep(const ZemMathPoint2D& start, const ZemMathPoint2D& end, const ZemGraphicAttributeSet& attributes);
};

/// One marker.
class ZEM_EXPORT Zem2DPointRep final : public Zem2DCustomRep {
public:
    Zem2DPointRep(const ZemMathPoint2D& position, ZemSymbolType type) { AddGP(Zem2DMarkerGP{position, type}, {}); }
};

/// The reps from the top of a tree down to one of them, with a cursor that starts above the top.
class ZEM_EXPORT ZemRepPath {
public:
    ZemRepPath() = default;
    explicit ZemRepPath(const ZemRep& leaf);

    /// Steps down; null beyond the leaf.
    const ZemRep* NextChildRep();

private:
    std::vector<const ZemRep*> _remaining; ///< From the leaf up.
};

/// The path to a picked rep. While an object decodes it, its cursor is on that object's rep.
using ZemPickPath = ZemRepPath;
