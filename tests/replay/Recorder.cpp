// Writes the replay of each scenario, as one lambda, to the file named by its argument.

#include "Scenarios.h"

#include <fstream>
#include <sstream>

namespace {

/// Drops the outcomes and dumps that stand between the statements of a trace.
std::string Statements(const std::string& trace)
{
    std::string statements;
    std::istringstream lines{trace};
    int depth = 0;
    for (std::string line; std::getline(lines, line);) {
        depth += line == "{";
        if (depth > 0 || line.starts_with("if(SUCCEEDED(hr))")) statements += line + '\n';
        depth -= line == "}";
    }
    return statements;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return EXIT_FAILURE;
    std::string text;
    for (const Scenario scenario : Scenarios()) {
        ExplicitEditor editor;
        text += "[](ZemOrvAutomaticEditionManager& EditionOperator, HRESULT& hr) {\n" +
                Statements(Record(scenario, editor)) + "},\n";
    }

    // Left untouched, the file spares the test its compilation.
    std::ostringstream former;
    former << std::ifstream{argv[1]}.rdbuf();
    return former.str() == text || (std::ofstream{argv[1]} << text) ? EXIT_SUCCESS : EXIT_FAILURE;
}
