#pragma once

#include "ZemHandle.h"

class ContextRoute;

/// Computes the paths of automatic routes from the model: from their ends and constraints, and what lies around them.
///
/// A facade serves one edit, and keeps what it reads of its context. It reads the box of each element and the path of
/// each route when a build first needs them, and a route's path again after it has built that route. So a caller that
/// changes the context between two builds, other than by storing what it built, makes a new facade.
class VANDREL_EXPORT ZemOrvRouteModelBuilderFacade {
public:
    /// `view` is a view object or its root.
    explicit ZemOrvRouteModelBuilderFacade(const ZemBaseUnknown_var& view);
    virtual ~ZemOrvRouteModelBuilderFacade();

    /// Reads the view scale, and adds symbols to avoid and those of `routes` that are automatic.
    /// E_UNEXPECTED, with nothing added, when the scale cannot be read.
    HRESULT InitContext(const ZemListValZemBaseUnknown_var& elements, const ZemListValZemBaseUnknown_var& routes);

    /// Adds a route to avoid. S_FALSE for one that is not automatic; E_UNEXPECTED, with a report, for what is no
    /// route.
    HRESULT AddRouteInContext(const ZemBaseUnknown_var& route);

    /// For the library's own edits, which have sorted out the automatic routes and may have read their paths.
    void AddRoutesInContext(std::vector<ContextRoute> routes);

    /// For the library's own edits: adds all symbols of the view to avoid, as `InitContext` does, before any other. It
    /// takes them from the boxes that the view keeps from one edit to the next when it keeps them, so that this costs
    /// what has changed since rather than what the view holds. E_UNEXPECTED, with a report, when the view's scale or
    /// its symbols cannot be read.
    HRESULT AvoidSymbolsOfView();

    /// For the library's own edits: adds as routes to avoid all automatic routes of the view but `routes`, in the
    /// view's order, before any other. The view keeps them from one edit to the next, so that this costs what has
    /// changed since rather than what the view holds. `routes` are to hold the routes that the facade then builds.
    void AvoidRoutesOfViewBut(const ZemListValZemBaseUnknown_var& routes);

    /// Replaces the two lists by what `ZemOrvRoutingToolbox::UpdateRouteDescriptionAndMapping` stores. A route with
    /// constraints ignores the other routes, and the symbols through which a constraint leads it.
    /// S_FALSE, with the lists untouched, for a route that is not automatic or whose ends all but coincide. S_FALSE
    /// also when the router finds no path, with a report that names the route: the lists are then empty, which stores
    /// the route straight between its ends, or is refused for a route with constraints. E_UNEXPECTED, with a report,
    /// for what is no route, or when the route or what lies around it cannot be read.
    HRESULT Build(const ZemBaseUnknown_var& route, ZemRawColldouble& description, ZemRawCollint& mapping);

    /// For the library's own edits, once what `Build` gave for `route` is stored, which leaves its ends as they are:
    /// has the route answer the ends that the build read, rather than read them again. The view then follows what they
    /// are on as it did. Nothing for another route than the one last built, or one whose ends the build could not read.
    void PassEndsTo(const ZemBaseUnknown_var& route);

private:
    class Implementation;
    std::unique_ptr<Implementation> _implementation;
};
