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

# Makes the headers of the given folders the public headers of a layer.
function(vandrel_public_headers target)
    foreach(folder IN LISTS ARGN)
        target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/${folder}>)
    endforeach()
endfunction()
