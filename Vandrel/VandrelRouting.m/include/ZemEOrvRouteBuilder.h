#pragma once

#include "ZemIOrvRouteBuilder.h"

/// The route builder of a view object.
class VANDREL_EXPORT ZemEOrvRouteBuilder final : public ZemIOrvRouteBuilder {
public:
    /// The constraint status of a path: whether it follows or crosses every line.
    static constexpr unsigned char kAllLinesMet = 0;
    static constexpr unsigned char kLineMissed = 255;

    ZemEOrvRouteBuilder();
    ~ZemEOrvRouteBuilder() override;

    HRESULT SetStartExtremity(ZemOrvRouteExtremityInformation* extremity) override;
    HRESULT SetEndExtremity(ZemOrvRouteExtremityInformation* extremity) override;
    HRESULT AddLineConstraint(const ZemMathLine2D& line, int position) override;
    HRESULT RemoveLineConstraint(int position) override;
    HRESULT InitFromRoute(const ZemBaseUnknown_var& route) override;
    HRESULT GetRoutePath(ZemListValZemMathPoint2D& points) override;
    ZemIOrvRoute_var CreateRoute() override;

    /// `GetRoutePath`, together with the constraint status of the path.
    virtual HRESULT ComputeAutomaticPath(ZemListValZemMathPoint2D& points, unsigned char& constraintStatus);

    /// How the route that `CreateRoute` gave last was stored: S_OK, or S_FALSE when it found no path (see
    /// `ZemOrvRouteModelBuilderFacade::Build`) and was left straight between its ends.
    HRESULT GetCreationOutcome() const;

private:
    struct Draft;
    std::unique_ptr<Draft> _draft;
    HRESULT _creationOutcome = S_OK;
};
