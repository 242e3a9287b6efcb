// Fontconfig's own set-up (reading its configuration and font caches), started on a thread of
// its own as the program starts, so that it runs beside the application object's creation
// instead of before the window's first font. A no-op where Qt draws text without fontconfig.
// While it runs, nothing may change the environment or the locale: fontconfig reads both.
#pragma once

#include <thread>

namespace tarnivo {

class FontSetUp {
public:
    FontSetUp();
    ~FontSetUp() { wait(); }
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

    // Returns once the set-up has ended; before the first font is asked for, Qt would otherwise
    // repeat the whole set-up on the GUI thread instead of waiting for this one.
    void wait();

private:
    std::thread thread_;
};

} // namespace tarnivo
