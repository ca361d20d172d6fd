/*
 * Reads and edits the constraint links directly in their attribute, so each call works on the
 * current list and nothing is cached. Positions count from 1. Neither the path nor any event is
 * dealt with here.
 */
#include "ZemIOrvRouteConstraintManagerAccess.h"
#include "ZemIOrvRouteVectorConstraint.h"
#include "ZemRegistration.h"
#include "routes/RouteAttributes.h"
#include "support/OrvAttribute.h"

/// The list of a route's constraints. A constraint that leaves it stays in the container.
class ZemEOrvRouteConstraintManagerAccess final : public ZemIOrvRouteConstraintManagerAccess {
public:
    HRESULT RemoveConstraint(const ZemBaseUnknown_var& constraint) override
    {
        int index = 0;
        ORV_CHECK_CALL(GetConstraintIndex(constraint, index), E_UNEXPECTED);
        return List().RemoveAt(index);
    }

    HRESULT RemoveAllConstraints() override { return List().Unset(); }

    HRESULT GetConstraintIndex(const ZemBaseUnknown_var& constraint, int& index) override
    {
        ORV_CHECK_HANDLE(constraint, E_UNEXPECTED);
        // A constraint that is not listed is no failure: the answer is still S_OK, so callers must
        // look at the index.
        index = List().GetLinks().Locate(constraint);
        return S_OK;
    }

    HRESULT GetConstraint(int index, ZemIOrvRouteVectorConstraint_var& constraint) override
    {
        ORV_CHECK(index >= 1, E_UNEXPECTED);
        constraint = List().GetLink(index);
        ORV_CHECK_HANDLE(constraint, E_UNEXPECTED);
        return S_OK;
    }

    HRESULT GetConstraints(ZemListValZemBaseUnknown_var& constraints) override
    {
        constraints.RemoveAll();
        for (const ZemBaseUnknown_var& listed : List().GetLinks()) {
            // A skipped entry moves the later ones up. If the second of three is left out, the
            // third comes second here, while its position in the stored list is still 3.
            if (ZemIOrvRouteVectorConstraint_var{listed})
                constraints.Append(listed);
            else
                ORV_REPORT_NULL_HANDLE();
        }
        return S_OK;
    }

private:
    OrvAttribute List() const { return {this, RouteAttributes::kConstraints}; }
};

ZEM_REGISTER_BOA(ZemEOrvRouteConstraintManagerAccess, ZemIOrvRouteConstraintManagerAccess, DataExtension, "OrvRoute");
