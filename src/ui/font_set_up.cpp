#include "ui/font_set_up.h"

#ifdef TARNIVO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tarnivo {

FontSetUp::FontSetUp() {
#ifdef TARNIVO_HAVE_FONTCONFIG
    // Qt's font database starts with FcInit too; after this one it finds the configuration
    // loaded. Fontconfig is thread-safe, and nothing else asks it anything before wait().
    thread_ = std::thread([] { FcInit(); });
#endif
}

void FontSetUp::wait() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace tarnivo
