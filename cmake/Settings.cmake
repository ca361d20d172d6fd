set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Routes are chosen by exact comparisons, so every machine has to round alike.
add_compile_options(-ffp-contract=off -fno-semantic-interposition)

# The libraries register themselves when loaded: keep them even where no symbol of theirs is named.
add_link_options(LINKER:--no-as-needed)
# Clang links its sanitizer runtimes into the program alone, so a fuzzed library leaves their names to it.
if(NOT VANDREL_FUZZ)
    add_link_options(LINKER:--no-undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
