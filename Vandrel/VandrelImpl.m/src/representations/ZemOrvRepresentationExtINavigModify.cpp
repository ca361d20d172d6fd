/*
 * Sets the look of a tree node in one pass: the text comes from the alias of the object that the
 * node stands for, and the mark from the alternative set of that object's father.
 */
#include "ZemIAlias.h"
#include "ZemINavigModify.h"
#include "ZemIOrvAlternativeRepresentationSet.h"
#include "ZemOrvChecks.h"
#include "ZemRegistration.h"
#include "support/Features.h"

/// Labels the tree node of an alternative representation with its alias, and marks it while it is the current one.
class ZemOrvRepresentationExtINavigModify final : public ZemNodeExtension {
public:
    void ModifyNode(ZemNavigInstance* instance) override
    {
        if (!instance) return;
        const ZemIAlias_var representation = instance->GetReference();
        ORV_CHECK_HANDLE(representation);
        const ZemUnicodeString alias = representation->GetAlias();
        // An empty alias ends the method before the node is touched, so the node keeps its earlier
        // look.
        ORV_CHECK(!alias.empty());

        const ZemIGraphNode_var node = this;
        ORV_CHECK_HANDLE(node);
        node->SetTexts({alias});
        // The mark is cleared first and set again only by the comparison at the end, so a
        // representation that is no longer current loses it.
        node->SetMarked(0);
        node->SetDimmed(0);
        node->SetIconName("I_ORV_Alternative");

        // The father holds the choice. Without its set, the node stays labelled but unmarked.
        const ZemIOrvAlternativeRepresentationSet_var alternatives = FatherOf(representation);
        ORV_CHECK_HANDLE(alternatives);
        if (alternatives->GetCurrentRepresentation() == representation) node->SetMarked(1);
    }
};

ZEM_REGISTER_TIE(ZemOrvRepresentationExtINavigModify, ZemINavigModify, CodeExtension,
                 "OrvComplementaryRepresentation_node");
