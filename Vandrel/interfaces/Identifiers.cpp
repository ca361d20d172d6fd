// Exports the identifiers of the interfaces that the library declares, and registers them as it loads.

#include "ZemIOrv2DProperties.h"
#include "ZemIOrv2DShapeAccess.h"
#include "ZemIOrvArcCircleAccess.h"
#include "ZemIOrvArcEllipseAccess.h"
#include "ZemIOrvBoundingBoxAccess.h"
#include "ZemIOrvCompute2DShapeData.h"
#include "ZemIOrvConnectionPointAccess.h"
#include "ZemIOrvConnectionPointManagerAccess.h"
#include "ZemIOrvConnectionPointSet.h"
#include "ZemIOrvContextAccess.h"
#include "ZemIOrvExtremity.h"
#include "ZemIOrvGapManagerFactory.h"
#include "ZemIOrvGapPropertiesAccess.h"
#include "ZemIOrvGroupAccess.h"
#include "ZemIOrvLineAccess.h"
#include "ZemIOrvPLMInformationAccess.h"
#include "ZemIOrvPolylineAccess.h"
#include "ZemIOrvPortAccess.h"
#include "ZemIOrvPortReferenceAccess.h"
#include "ZemIOrvPortSet.h"
#include "ZemIOrvRepresentation.h"
#include "ZemIOrvRepresentationAccess.h"
#include "ZemIOrvRepresentationFactory.h"
#include "ZemIOrvRepresentationSetAccess.h"
#include "ZemIOrvRouteAccess.h"
#include "ZemIOrvRouteBuilder.h"
#include "ZemIOrvRouteConstraintFactory.h"
#include "ZemIOrvRouteConstraintManager.h"
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemIOrvRouteConstraintSet.h"
#include "ZemIOrvRouteDescriptionAccess.h"
#include "ZemIOrvRouteIntersectionsAccess.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemIOrvSpreadTransformation.h"
#include "ZemIOrvStackingManagerAccess.h"
#include "ZemIOrvStretchBehaviorManager.h"
#include "ZemIOrvStretchBoundariesFactory.h"
#include "ZemIOrvStretchBoundaryAccess.h"
#include "ZemIOrvStretchBoundarySet.h"
#include "ZemIOrvSymbolAccess.h"
#include "ZemIOrvSymbolChildLightVisu.h"
#include "ZemIOrvSymbolComponentModification.h"
#include "ZemIOrvSymbolOnRouteAccess.h"
#include "ZemIOrvSymbolReferenceAccess.h"
#include "ZemIOrvSymbolStretchBoundary.h"
#include "ZemRegistration.h"

// The entries follow the order of the includes above, so the two lists can be compared line by
// line when an interface is added. The host implements this interface; the library declares it and
// so registers it here as well.
ZEM_REGISTER_INTERFACE(ZemIOrv2DProperties);
ZEM_REGISTER_INTERFACE(ZemIOrv2DShapeAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvArcCircleAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvArcEllipseAccess);
// The declaration of this interface spells out its identifier, while that of ZemIOrv2DProperties
// names none. Both are registered in the same way.
ZEM_REGISTER_INTERFACE(ZemIOrvBoundingBoxAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvCompute2DShapeData);
ZEM_REGISTER_INTERFACE(ZemIOrvConnectionPointAccess);
// Old ports do not answer this interface, so a handle of this type can be null for a valid port.
ZEM_REGISTER_INTERFACE(ZemIOrvConnectionPointManagerAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvConnectionPointSet);
ZEM_REGISTER_INTERFACE(ZemIOrvContextAccess);
// ReleasePort converts each connected component to this interface, and a null result tells it that
// the component is not a route end.
ZEM_REGISTER_INTERFACE(ZemIOrvExtremity);
// InitializeGapManager asks the view itself for this interface, and fails with E_UNEXPECTED if the
// view lacks it.
ZEM_REGISTER_INTERFACE(ZemIOrvGapManagerFactory);
// Answered by the gap manager of a view; InitializeGapManager takes a null handle as the sign that
// a manager must still be created.
ZEM_REGISTER_INTERFACE(ZemIOrvGapPropertiesAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvGroupAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvLineAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvPLMInformationAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvPolylineAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvPortAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvPortReferenceAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvPortSet);
ZEM_REGISTER_INTERFACE(ZemIOrvRepresentation);
ZEM_REGISTER_INTERFACE(ZemIOrvRepresentationAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvRepresentationFactory);
ZEM_REGISTER_INTERFACE(ZemIOrvRepresentationSetAccess);
// The deletion of a route checks for this interface before it touches ports or stacks.
ZEM_REGISTER_INTERFACE(ZemIOrvRouteAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvRouteBuilder);
ZEM_REGISTER_INTERFACE(ZemIOrvRouteConstraintFactory);
ZEM_REGISTER_INTERFACE(ZemIOrvRouteConstraintManager);
ZEM_REGISTER_INTERFACE(ZemIOrvRouteConstraintManagerAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvRouteConstraintSet);
// Used by the upgrades to read and switch the mode of a route, and by the deletion code to make a
// route apply its changes.
ZEM_REGISTER_INTERFACE(ZemIOrvRouteDescriptionAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvRouteIntersectionsAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvRouteVectorConstraint);
ZEM_REGISTER_INTERFACE(ZemIOrvSpreadTransformation);
// GetStackingPointPosition obtains this from the connection point, not from the route.
ZEM_REGISTER_INTERFACE(ZemIOrvStackingManagerAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvStretchBehaviorManager);
ZEM_REGISTER_INTERFACE(ZemIOrvStretchBoundariesFactory);
ZEM_REGISTER_INTERFACE(ZemIOrvStretchBoundaryAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvStretchBoundarySet);
// The deletion of a symbol reaches the ports through this interface, and stops before any change
// if it is missing.
ZEM_REGISTER_INTERFACE(ZemIOrvSymbolAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvSymbolChildLightVisu);
ZEM_REGISTER_INTERFACE(ZemIOrvSymbolComponentModification);
ZEM_REGISTER_INTERFACE(ZemIOrvSymbolOnRouteAccess);
// The deletion of a shape converts the owner to this interface, and must do so before the shape is
// gone, because the boundaries are updated afterwards.
ZEM_REGISTER_INTERFACE(ZemIOrvSymbolReferenceAccess);
ZEM_REGISTER_INTERFACE(ZemIOrvSymbolStretchBoundary);
