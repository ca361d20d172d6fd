#pragma once

#include "ZemIOrvSymbol.h"
#include "ZemISpecObject.h"

ZEM_DECLARE_HANDLE(ZemIOrvPort);

/// Services shared by all diagram objects. A failure is E_UNEXPECTED or a null handle, and undoes nothing.
class VANDREL_EXPORT ZemOrvSymbolServices {
public:
    /// Activates a new component, and sends `ZemAtmModifyAddChild` through its father.
    static HRESULT ActivateAndDispatch(const ZemBaseUnknown_var& component, const ZemBaseUnknown_var& father);
    static HRESULT ActivateAndDispatchToFather(const ZemBaseUnknown_var& component);

    /// Makes the father receive the component's events, by way of its delegated visualisation if it has one.
    static HRESULT ConnectToModelEvents(const ZemBaseUnknown_var& father, const ZemBaseUnknown_var& component);
    static HRESULT DeconnectFromModelEvents(const ZemBaseUnknown_var& father, const ZemBaseUnknown_var& component);

    /// Appends `symbol`, then, depth first, all symbols joined to it port to port, except by way of the neighbour's
    /// port `excluded` (may be null). E_FAIL, with the list emptied of what it held before too, when a symbol is met
    /// twice or was in the list already.
    static HRESULT RetrieveConnectedComponents(const ZemIOrvSymbol_var& symbol, const ZemIOrvPort_var& excluded,
                                               ZemListValZemBaseUnknown_var& components);

    /// The box around shapes, each under its own placement, and around (0, 0) too `withOrigin`. Nothing is written
    /// when there are no shapes or the first has no box.
    static void GetListOfShapeBoundingBox(const ZemListValZemBaseUnknown_var& shapes, ZemMathPoint2D& lowerLeft,
                                          ZemMathPoint2D& lowerRight, ZemMathPoint2D& upperLeft,
                                          ZemMathPoint2D& upperRight, bool withOrigin);

    /// Gives a new symbol or route its default look.
    static HRESULT InitializeGraphicProperties(const ZemBaseUnknown_var& object);

    /// A symbol reference with an empty main representation and four boundaries, stretchable in both directions.
    static ZemISpecObject_var InstantiateOrvSymbolRef(const ZemIContainer_var& container);

    /// Copies a feature into `target`, a container or any feature of one. All below the copy is activated; the copy
    /// itself is not, and has no father.
    static ZemISpecObject_var CloneFeature(const ZemBaseUnknown_var& feature, const ZemBaseUnknown_var& target);

    /// Gives a symbol instance active copies of the ports of a symbol reference.
    static HRESULT ClonePorts(const ZemBaseUnknown_var& source, const ZemBaseUnknown_var& target);

    /// Gives `target` active copies of the main and complementary representations of `source`.
    static HRESULT CloneRepresentations(const ZemBaseUnknown_var& source, const ZemBaseUnknown_var& target);

    /// Gives `target` copies of the stretch boundaries of `source`. E_UNEXPECTED, with nothing copied, when either
    /// holds no stretch boundaries.
    static HRESULT CloneBoundaries(const ZemBaseUnknown_var& source, const ZemBaseUnknown_var& target);

    /// Copies a route into a view root. The copy lies where its original does, or, in a view of another scale, as
    /// that scale puts it: all its places, its freed ends too, are multiplied by the ratio of the scales. It is
    /// connected to nothing and represents nothing. Null, with nothing copied, for what is no view that has gap
    /// settings or makes them.
    static ZemBaseUnknown_var CloneRouteInViewFeat(const ZemBaseUnknown_var& route, const ZemBaseUnknown_var& view);
};
