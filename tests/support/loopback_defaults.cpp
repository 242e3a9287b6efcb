// Linked into every test program and test helper: before main, the connectivity probe and the
// recognition service are pointed at loopback unless the environment already says where, so a
// test program run by hand is as safe as one run by CTest and never reaches the public probe
// address or the real service. Nor does it reach the desktop's keyring: TARNIVO_KEYRING=none.
#include <cstdlib>

namespace {

// A value already set (by CTest, or by the person running the test) is kept.
void setUnlessSet(const char* name, const char* value) {
#ifdef _WIN32
    if (std::getenv(name) == nullptr) {
        _putenv_s(name, value);
    }
#else
    ::setenv(name, value, 0);
#endif
}

const bool kPointedAtLoopback = [] {
    setUnlessSet("TARNIVO_PROBE_HOST", TARNIVO_TEST_PROBE_HOST);
    setUnlessSet("TARNIVO_PROBE_PORT", TARNIVO_TEST_PROBE_PORT);
    setUnlessSet("TARNIVO_SPEECH_URL", TARNIVO_TEST_SPEECH_URL);
    setUnlessSet("TARNIVO_KEYRING", "none");
    return true;
}();

} // namespace
