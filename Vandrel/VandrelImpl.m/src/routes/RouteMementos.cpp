/*
 * Records mementos that make a route's description follow the model again after undo and redo.
 * Each of the two public functions wraps the description in a factory, whose `Record` hands it to
 * the session recorder of the description's container; `BuildMemento` then makes the memento. The
 * two kinds differ in what `Undo` does: one refreshes through the interface, the other drops
 * derived state in the implementation class.
 */
#include "routes/RouteMementos.h"

#include "routes/ZemEOrvRouteDescriptionAccess/ZemEOrvRouteDescriptionAccess.h"
#include "support/Features.h"
#include "support/Forwarding.h"

namespace {

/// Keeps a route's description alive, and does the same to it for undo and for redo.
template <class Class>
class RouteMemento : public ZemOmbUndoRedoMemento {
public:
    using Description = ZemHandle<Class>;

    explicit RouteMemento(Description description) : _description{std::move(description)} {}

    ZemBaseUnknown_var GetSubject() const final { return _description; }
    // No state from before or after the step is stored. `Undo` works from what the model holds at
    // that moment, so the same call serves both directions.
    HRESULT Redo() final { return Undo(); }

protected:
    Description _description;
};

struct ZemOrvRouteDescriptionMemento final : RouteMemento<ZemIOrvRouteDescriptionAccess> {
    using RouteMemento::RouteMemento;
    HRESULT Undo() override { return ForwardChecked(_description.Get(), &ZemIOrvRouteDescriptionAccess::Refresh); }
};

struct ZemOrvRouteModifyMemento final : RouteMemento<ZemEOrvRouteDescriptionAccess> {
    using RouteMemento::RouteMemento;
    // This calls the implementation class directly. The handle comes from a reference in
    // `RecordModifyMemento`, so there is no null test here.
    HRESULT Undo() override { return _description->ForgetDerivedState(); }
};

template <class Memento>
class RouteMementoFactory : public ZemOmbUndoRedoMementoFactory {
public:
    explicit RouteMementoFactory(typename Memento::Description description) : _description{std::move(description)} {}

    HRESULT BuildMemento(std::unique_ptr<ZemOmbUndoRedoMemento>& memento) final
    {
        // The memento takes its own copy of the handle and so does not depend on the factory,
        // which in both public functions is a temporary that ends with the statement.
        memento = std::make_unique<Memento>(_description);
        return S_OK;
    }

    HRESULT Record()
    {
        const ZemIContainer_var container = ContainerOf(_description);
        if (!container) return E_UNEXPECTED;
        ZemOmbSessionRecorder{container}.RecordMemento(*this, ZemOmbMementoId{});
        return S_OK;
    }

private:
    typename Memento::Description _description;
};

struct ZemOrvRouteDescriptionMementoFactory final : RouteMementoFactory<ZemOrvRouteDescriptionMemento> {
    using RouteMementoFactory::RouteMementoFactory;
    const char* GetClassName() const override { return "ZemOrvRouteDescriptionMementoFactory"; }
};

struct ZemOrvRouteModifyMementoFactory final : RouteMementoFactory<ZemOrvRouteModifyMemento> {
    using RouteMementoFactory::RouteMementoFactory;
    const char* GetClassName() const override { return "ZemOrvRouteModifyMementoFactory"; }
};

} // namespace

HRESULT RecordDescriptionMemento(const ZemBaseUnknown_var& route)
{
    return ZemOrvRouteDescriptionMementoFactory{route}.Record();
}

HRESULT RecordModifyMemento(ZemEOrvRouteDescriptionAccess& description)
{
    // `Share` makes a handle from the plain reference, and the memento can hold it beyond this
    // call.
    return ZemOrvRouteModifyMementoFactory{ZemOrvRouteModifyMemento::Description::Share(&description)}.Record();
}
