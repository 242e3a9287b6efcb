find_package(GTest REQUIRED)
include(GoogleTest)

# Every test points the connectivity probe and the recognition service at loopback, so a test
# that forgets its own override fails here instead of reaching the network.
set(TARNIVO_TEST_ENVIRONMENT
    "TARNIVO_PROBE_HOST=127.0.0.1"
    "TARNIVO_PROBE_PORT=9"
    "TARNIVO_SPEECH_URL=http://127.0.0.1:9/speech-api/v2/recognize"
    "QT_QPA_PLATFORM=offscreen")

# tarnivo_add_gtest(name SOURCES ... LIBS ...): one GoogleTest program registered with CTest.
function(tarnivo_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main tarnivo_warnings)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    # gtest_discover_tests splits a list-valued property, so the environment is set on the
    # discovered tests afterwards.
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
    file(WRITE "${include_file}"
         "foreach(t IN LISTS ${name}_TESTS)\n"
         "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"${TARNIVO_TEST_ENVIRONMENT}\")\n"
         "endforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
