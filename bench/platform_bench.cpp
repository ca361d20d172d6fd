// The costs that every operation on a sheet is made of: casts, attribute reads, and the life of a feature.

#include "ZemHostViews.h"
#include "ZemIOrvGapManagerFactory.h"
#include "ZemIOrvSymbolSet.h"
#include "ZemOsmCloningService.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Built once here, so that the timed loops do not pay for making the names.
const ZemAttributeName kVersion{"version"};
const ZemAttributeName kEndA{"extremityA"};

// Raised by the replaced `operator new` below, and so by the whole program, the benchmark library
// included.
std::size_t allocations = 0;

/// Times an operation on a view root, after a first run of it, and counts what it allocates.
template <class Operation>
void Repeat(benchmark::State& state, Operation operation)
{
    const ZemIContainer_var document = ZemHost::CreateDocument();
    const ZemBaseUnknown_var root = ZemHost::RootOf(ZemHost::CreateView(document));
    operation(root);
    // Taken after the first run, so that what is set up only once stays out of the count.
    const std::size_t before = allocations;
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(operation(root));
    const std::size_t made = allocations - before;
    // The total over all iterations, not a figure for each: one allocation per run over 1000 runs
    // shows as 1000.
    state.counters["allocations"] = static_cast<double>(made);
}

void Cast(benchmark::State& state)
{
    // Each run makes a new handle from the root and drops it again. The result is only passed on
    // to keep the cast from being optimized away.
    Repeat(state, [](const ZemBaseUnknown_var& root) { return ZemIOrvGapManagerFactory_var{root}.Get(); });
}

void ReadAttribute(benchmark::State& state)
{
    Repeat(state, [](const ZemBaseUnknown_var& root) { return ZemISpecAttrKey{root, kVersion}.GetInteger(); });
}

/// Deletes each copy as it is shown.
struct CopyRemover final : ZemOsmCloningService::Visitor {
    HRESULT Visit(const ZemBaseUnknown_var&, const ZemBaseUnknown_var& copy) override
    {
        ZemISpecObject_var(copy)->Delete();
        return S_OK;
    }
};

void CreateCloneAndDelete(benchmark::State& state)
{
    const ZemIContainer_var document = ZemHost::CreateDocument();
    const ZemIOrvSymbolSet_var view = ZemHost::CreateView(document);
    // These routes are the crowd among which the timed one lives. They are made before the loop
    // and are not timed.
    for (int i = 0; i < state.range(0); ++i) view->AddRoute(ZemHost::CreateFeature(document, "OrvRoute"));

    for ([[maybe_unused]] auto iteration : state) {
        const ZemISpecObject_var route = ZemHost::CreateFeature(document, "OrvRoute");
        route->GetAttrKey(kEndA).SetLink(ZemHost::CreateFeature(document, "OrvExtremity"));
        view->AddRoute(route);

        ZemOsmCloningService cloning;
        cloning.OpenTransaction(route, document);
        cloning.AddFeatureToClone(route, document);
        cloning.Clone();
        CopyRemover remover;
        // The copies exist only after Clone, and are deleted here so that they do not pile up in
        // the document.
        cloning.VisitAssociations(remover);
        // Deleting the original too keeps iterations alike.
        route->Delete();
    }
}

} // namespace

[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc{};
}

// Has to be `free`, because the replaced `operator new` takes its memory from `malloc`.
[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    operator delete(memory);
}

int main(int count, char** arguments)
{
    constexpr double kSecondsEach = 0.1;
    // Read before Initialize has removed the library's flags, so `--smallest` must be the first
    // argument.
    const bool isSmallest = count > 1 && std::string_view{arguments[1]} == "--smallest";
    benchmark::RegisterBenchmark("cast", Cast)->MinTime(kSecondsEach);
    benchmark::RegisterBenchmark("read attribute", ReadAttribute)->MinTime(kSecondsEach);
    auto* life = benchmark::RegisterBenchmark("create, clone, delete among", CreateCloneAndDelete);
    life->MinTime(kSecondsEach)->Arg(1'000);
    // Against the run with 1,000 routes, this one shows whether the cost grows with the view.
    if (!isSmallest) life->Arg(100'000);

    benchmark::Initialize(&count, arguments);
    benchmark::RunSpecifiedBenchmarks();
}
