# What find_package(Vandrel) reads. It gives the targets Vandrel::ZemPlatform, Vandrel::Vandrel and Vandrel::ZemHost.
include(CMakePackageConfigHelpers)

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Vandrel)
install(EXPORT Vandrel NAMESPACE Vandrel:: FILE VandrelConfig.cmake DESTINATION ${package_folder})
write_basic_package_version_file(VandrelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VandrelConfigVersion.cmake DESTINATION ${package_folder})
