# The project version lives in project(... VERSION ...) only. Everything else takes it from
# there: the generated header tarnivo_version.h (the build settings, the HTTP user agent, the
# Windows version resource), the package, the manual page. vcpkg.json cannot be generated
# (vcpkg reads it before CMake runs), so configuring stops when its version differs.
set(TARNIVO_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarnivo_version.h.in
               ${TARNIVO_GENERATED_DIR}/tarnivo_version.h @ONLY)

add_library(tarnivo_version INTERFACE)
add_library(Tarnivo::version ALIAS tarnivo_version)
target_include_directories(tarnivo_version INTERFACE ${TARNIVO_GENERATED_DIR})

file(READ ${PROJECT_SOURCE_DIR}/vcpkg.json tarnivo_vcpkg_manifest)
string(JSON tarnivo_vcpkg_version ERROR_VARIABLE tarnivo_vcpkg_error
       GET "${tarnivo_vcpkg_manifest}" version)
if(tarnivo_vcpkg_error OR NOT tarnivo_vcpkg_version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "vcpkg.json has the version \"${tarnivo_vcpkg_version}\" but the "
                        "project is ${PROJECT_VERSION}: write ${PROJECT_VERSION} in vcpkg.json")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/vcpkg.json)
