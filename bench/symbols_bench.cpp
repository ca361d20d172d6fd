// Placing a symbol costs the same in a full view as in an empty one, and a walk over joined symbols is linear.

#include "ZemHostPorts.h"
#include "ZemHostSymbols.h"
#include "ZemHostViews.h"
#include "ZemIOrvPortAccess.h"
#include "ZemOrvSymbolServices.h"
#include "ZemOrvViewPositioningServices.h"

#include <benchmark/benchmark.h>

namespace {

/// A view with a row of boxes, each joined port to port to the next.
struct Chain {
    // The ports go onto the reference before the first box is placed, and their order matters: the
    // left one is First() and the right one Last(). Boxes stand 20 apart, so the ports to be
    // joined coincide: the right port of the box at 0 and the left port of the box at 20 both lie
    // at x = 10. A length of 0 leaves the view empty and `last` null.
    explicit Chain(std::int64_t length)
    {
        ZemHost::AddPort(reference, {-10, 0}, {-1, 0});
        ZemHost::AddPort(reference, {10, 0}, {1, 0});
        for (std::int64_t index = 0; index < length; ++index) {
            const ZemIOrvSymbol_var next = ZemHost::PlaceSymbol(view, reference, {20.0 * index, 0});
            if (last) ZemIOrvPortAccess_var(last->GetPorts().Last())->Connect(next->GetPorts().First());
            last = next;
        }
    }

    // Declared first because the view and the reference are created from it, and members are
    // initialised in this order.
    ZemIContainer_var document = ZemHost::CreateDocument();
    ZemBaseUnknown_var view = ZemHost::CreateView(document);
    ZemBaseUnknown_var reference = ZemHost::CreateBoxReference(document, 20, 10);
    ZemIOrvSymbol_var last;
};

void Place(benchmark::State& state)
{
    const Chain chain{state.range(0)};
    // The new symbols stay in the view, which therefore grows by one with each iteration.
    for ([[maybe_unused]] auto iteration : state) ZemHost::PlaceSymbol(chain.view, chain.reference, {0, 100});
}

void CollectChain(benchmark::State& state)
{
    const Chain chain{state.range(0)};
    for ([[maybe_unused]] auto iteration : state) {
        ZemListValZemBaseUnknown_var found;
        ZemOrvSymbolServices::RetrieveConnectedComponents(chain.last, {}, found);
        // The walk starts at one end of the chain and has to return as many symbols as it has
        // boxes, the starting one included.
        if (found.Size() != state.range(0)) state.SkipWithError("the chain was not collected whole");
    }
}

void ReadBox(benchmark::State& state)
{
    const Chain chain{1};
    ZemMathPoint2D corners[4];
    for ([[maybe_unused]] auto iteration : state)
        chain.last->GetBoundingBox(corners[0], corners[1], corners[2], corners[3]);
}

void ReadPortMatrix(benchmark::State& state)
{
    const Chain chain{1};
    const ZemBaseUnknown_var port = chain.last->GetPorts().First();
    ZemMathTransformation2D matrix;
    for ([[maybe_unused]] auto iteration : state)
        ZemOrvViewPositioningServices::RetrieveObjectMatrixInView(port, matrix);
}

} // namespace

int main(int count, char** arguments)
{
    constexpr double kSecondsEach = 0.1;
    constexpr int kPlacements = 500; // Few, so that the empty view stays nearly empty.
    const bool isSmallest = count > 1 && std::string_view{arguments[1]} == "--smallest";

    // The number of iterations is fixed, not left to a minimum time, because each one adds a
    // symbol and so changes what is measured.
    auto* place = benchmark::RegisterBenchmark("place a symbol among", Place)->Iterations(kPlacements)->Arg(0);
    auto* collect = benchmark::RegisterBenchmark("collect a chain of", CollectChain)->MinTime(kSecondsEach)->Arg(1'000);
    // The larger sizes give the comparison: placing should take about as long at 10,000 as at 0,
    // collecting about ten times as long as at 1,000.
    if (!isSmallest) {
        place->Arg(10'000);
        collect->Arg(10'000);
    }
    benchmark::RegisterBenchmark("box of a symbol", ReadBox)->MinTime(kSecondsEach);
    benchmark::RegisterBenchmark("matrix of a port in its view", ReadPortMatrix)->MinTime(kSecondsEach);

    benchmark::Initialize(&count, arguments);
    benchmark::RunSpecifiedBenchmarks();
}
