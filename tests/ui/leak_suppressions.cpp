// Leaks that the leak checker of sanitizer builds is told to ignore: Qt's offscreen platform
// (5.15) never deletes the screen it creates, so destroying the application object leaves it
// behind. Linked into every test program that creates a Qt application; without a sanitizer
// nothing calls this.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\n";
}
