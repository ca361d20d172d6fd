// The walk over the symbols that are joined port to port.

#include "ZemIOrvPort.h"
#include "ZemOrvChecks.h"
#include "ZemOrvSymbolServices.h"
#include "ports/Neighbours.h"
#include "support/ObjectSet.h"

namespace {

/// A depth-first walk with a stack of its own, since a chain may hold thousands of symbols.
class SymbolWalk {
public:
    explicit SymbolWalk(ZemListValZemBaseUnknown_var& found) : _found{found}, _seen{found} {}

    HRESULT Run(const ZemIOrvSymbol_var& start, const ZemBaseUnknown_var& excluded)
    {
        ORV_PASS_FAILURE(Enter(start, excluded));
        while (!_pending.empty()) {
            const Connection next = std::move(_pending.back());
            _pending.pop_back();
            ORV_PASS_FAILURE(Follow(next));
        }
        return S_OK;
    }

private:
    struct Connection {
        ZemBaseUnknown_var port;
        ZemBaseUnknown_var connected; ///< Null for a broken port, which fails the walk when its turn comes.
        ZemBaseUnknown_var wayBack;   ///< The neighbour's port from which the symbol of `port` was entered.
    };

    HRESULT Enter(const ZemIOrvSymbol_var& symbol, const ZemBaseUnknown_var& wayBack)
    {
        if (!_seen.Add(symbol)) {
            _found.RemoveAll();
            return E_FAIL;
        }
        _found.Append(symbol);

        const auto formerCount = std::ssize(_pending);
        for (const ZemBaseUnknown_var& port : symbol->GetPorts())
            for (const ZemBaseUnknown_var& connected : ConnectionsOf(port))
                _pending.push_back({port, connected, wayBack});
        std::reverse(_pending.begin() + formerCount, _pending.end());
        return S_OK;
    }

    HRESULT Follow(const Connection& connection)
    {
        const ZemIOrvPortAccess_var farPort = PortBehind(connection.connected);
        if (!farPort) return E_UNEXPECTED;
        if (farPort == connection.wayBack) return S_OK;
        const ZemIOrvSymbol_var neighbour = farPort->GetOwner();
        return neighbour ? Enter(neighbour, connection.port) : S_OK;
    }

    static ZemListValZemBaseUnknown_var ConnectionsOf(const ZemIOrvPortAccess_var& port)
    {
        if (!port) return {nullptr};
        ZemListValZemBaseUnknown_var connections;
        port->GetConnectedComponents(connections);
        return connections;
    }

    ZemListValZemBaseUnknown_var& _found;
    ObjectSet _seen;
    std::vector<Connection> _pending;
};

} // namespace

HRESULT ZemOrvSymbolServices::RetrieveConnectedComponents(const ZemIOrvSymbol_var& symbol,
                                                          const ZemIOrvPort_var& excluded,
                                                          ZemListValZemBaseUnknown_var& components)
{
    ORV_CHECK_HANDLE(symbol, E_UNEXPECTED);
    return SymbolWalk{components}.Run(symbol, excluded);
}
