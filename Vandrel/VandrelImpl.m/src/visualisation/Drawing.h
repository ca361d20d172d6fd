#pragma once

// What the visualisations share.

#include "ZemIVisu.h"
#include "ZemOrvChecks.h"
#include "ZemTamVisuToolbox.h"

using BagPtr = std::shared_ptr<Zem2DBagRep>;

inline BagPtr NewBag(const ZemMathTransformation2D& matrix = {})
{
    return std::make_shared<Zem2DBagRep>(matrix);
}

/// Whether an object that has a delegate is drawn by it. It is on screen, and never in print.
enum class Delegates { Ignored, Drawn };

/// Adds the rep of each object to `bag`. One that cannot be drawn is reported and left out, which gives false.
bool AddChildVisuObjects(Zem2DBagRep& bag, const ZemListValZemBaseUnknown_var& objects,
                         Delegates delegates = Delegates::Ignored);

/// Adds the rep of `object` to `bag`. E_UNEXPECTED, with a report, when the object is null or has no rep.
HRESULT AddRepOf(const ZemBaseUnknown_var& object, Zem2DBagRep& bag);

/// Gives `rep` a matrix. E_UNEXPECTED, with a report, when it is no bag.
HRESULT PlaceRep(const ZemRepPtr& rep, const ZemMathTransformation2D& matrix);

/// The attributes with which the library draws a thin solid line of that type.
ZemGraphicAttributeSet SolidLineOf(ZemRekVisualObjectTypes type);

/// Gives `rep` the lasting graphic properties of the lines of `object`.
void ApplyGraphicProperties(const ZemBaseUnknown_var& object, ZemRep& rep);

/// Whether a notification is a `ZemOrvModifyGraphicProperties`.
bool IsAboutGraphicProperties(const ZemModelNotification& notification);

/// Lays the colour, thickness and line type of `look` over the attributes of `rep`.
void ShowTemporaryLook(ZemRep& rep, const ZemGraphicAttributeSet& look);

/// Makes `rep` a thin black line, whatever the graphic properties of its object.
void ShowDefaultLook(ZemRep& rep);

/// The rep that follows the cursor of a pick path; null at its end.
inline const ZemRep* NextRepOf(ZemPickPath pickPath)
{
    return pickPath.NextChildRep();
}

/// Lets the next object on the pick path decode the rest.
inline HRESULT PassPickOn(const ZemPickPath& pickPath, ZemPathElement& picked)
{
    return ZemVisManager::GetVisManager().DecodeNextGraphicElement(pickPath, picked);
}
