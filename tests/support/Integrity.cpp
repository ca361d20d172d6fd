/*
 * Walks every attribute of every listed feature and stops at the first bad link, so a failure
 * names one pair only.
 */
#include "support/Integrity.h"

testing::AssertionResult HasSoundLinks(const Sheet& sheet)
{
    const ZemAttributeName connections{"connectedComponents"};
    for (const ZemISpecObject_var& feature : sheet.document->ListFeatures())
        for (const auto& [name, type] : feature->ListAttributes())
            for (const ZemISpecObject_var linked : feature->GetAttrKey(name).GetLinks()) {
                if (linked->GetFeatContainer() != sheet.document)
                    return testing::AssertionFailure() << feature << " links to the stranger " << linked;
                // One direction is enough here: a connection listed only by the other feature
                // fails when the loop reaches that one.
                if (name == connections && !linked->GetAttrKey(name).GetLinks().Contains(feature))
                    return testing::AssertionFailure() << linked << " does not list " << feature;
            }
    return testing::AssertionSuccess();
}
