include(GNUInstallDirs)

# The sources below the given folders.
function(vandrel_sources result)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# The folders directly below the current one.
function(vandrel_subfolders result)
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *)
    list(FILTER entries EXCLUDE REGEX "\\.(txt|md)$")
    set(${result} ${entries} PARENT_SCOPE)
endfunction()

# Makes the headers of the given folders the public headers of a layer, and installs the layer with them.
function(vandrel_publish target)
    list(TRANSFORM ARGN APPEND "/*.h" OUTPUT_VARIABLE patterns)
    file(GLOB headers CONFIGURE_DEPENDS ${patterns})
    target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${ARGN} FILES ${headers})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH $ORIGIN VERIFY_INTERFACE_HEADER_SETS ON)
    add_library(Vandrel::${target} ALIAS ${target})
    install(TARGETS ${target} EXPORT Vandrel FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/Vandrel)
endfunction()
