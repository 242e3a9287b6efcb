find_package(GTest REQUIRED)
include(GoogleTest)

# Every test points the connectivity probe and the recognition service at loopback, so a test
# that forgets its own override fails here instead of reaching the network: CTest sets them,
# and every test program sets them itself when they are unset (run by hand). No test reaches the
# desktop's keyring either (TARNIVO_KEYRING=none): the tests that need one bring one in memory.
set(TARNIVO_TEST_PROBE_HOST 127.0.0.1)
set(TARNIVO_TEST_PROBE_PORT 9)
set(TARNIVO_TEST_SPEECH_URL http://127.0.0.1:9/speech-api/v2/recognize)
set(TARNIVO_TEST_ENVIRONMENT
    "TARNIVO_PROBE_HOST=${TARNIVO_TEST_PROBE_HOST}"
    "TARNIVO_PROBE_PORT=${TARNIVO_TEST_PROBE_PORT}"
    "TARNIVO_SPEECH_URL=${TARNIVO_TEST_SPEECH_URL}"
    "TARNIVO_KEYRING=none"
    "QT_QPA_PLATFORM=offscreen")
if(CMAKE_CROSSCOMPILING)
    # Listing the tests runs them (under wine for Windows), so that waits for CTest rather
    # than slowing every build.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
add_library(tarnivo_loopback_defaults OBJECT
            ${CMAKE_CURRENT_LIST_DIR}/../tests/support/loopback_defaults.cpp)
target_compile_definitions(tarnivo_loopback_defaults PRIVATE
    TARNIVO_TEST_PROBE_HOST="${TARNIVO_TEST_PROBE_HOST}"
    TARNIVO_TEST_PROBE_PORT="${TARNIVO_TEST_PROBE_PORT}"
    TARNIVO_TEST_SPEECH_URL="${TARNIVO_TEST_SPEECH_URL}")

# tarnivo_add_gtest(name SOURCES ... LIBS ...): one GoogleTest program registered with CTest.
function(tarnivo_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main tarnivo_warnings
                          tarnivo_loopback_defaults)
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
