// Linked into every test program and test helper: before main, the connectivity probe and the
// recognition service are pointed at loopback unless the environment already says where, so a
// test program run by hand is as safe as one run by CTest and never reaches the public probe
// address or the real service. Nor does it reach the desktop's keyring: TARNIVO_KEYRING=none.
#include <cstdlib>

namespace {

const bool kPointedAtLoopback = [] {
    // 0: a value already set (by CTest, or by the person running the test) is kept.
    ::setenv("TARNIVO_PROBE_HOST", TARNIVO_TEST_PROBE_HOST, 0);
    ::setenv("TARNIVO_PROBE_PORT", TARNIVO_TEST_PROBE_PORT, 0);
    ::setenv("TARNIVO_SPEECH_URL", TARNIVO_TEST_SPEECH_URL, 0);
    ::setenv("TARNIVO_KEYRING", "none", 0);
    return true;
}();

} // namespace
