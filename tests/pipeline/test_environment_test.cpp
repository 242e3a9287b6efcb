// Every test program points the probe and the recognition service at loopback by itself: run
// by hand without CTest's environment (tests/CMakeLists unsets it for this check), the defaults
// the program sees are still loopback ones.
#include "pipeline/connection_probe.h"
#include "speech/service_settings.h"

#include <gtest/gtest.h>

namespace tarnivo {
namespace {

TEST(TestEnvironment, TheProbeAndTheServiceAreOnLoopback) {
    EXPECT_EQ(defaultProbeHost(), QStringLiteral("127.0.0.1"));
    const speech::ServiceSettings service = speech::ServiceSettings::fromEnvironment();
    EXPECT_EQ(service.endpoint.rfind("http://127.0.0.1:", 0), 0u) << service.endpoint;
}

} // namespace
} // namespace tarnivo
