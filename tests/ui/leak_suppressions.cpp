// Leaks that the leak checker of sanitizer builds is told to ignore, in every test program that
// creates a Qt application (without a sanitizer nothing calls these):
// - Qt's offscreen platform (5.15) never deletes the screen it creates, so destroying the
//   application object leaves it behind;
// - PortAudio's start-up, when the Settings dialog or the voice asks for the sound devices,
//   leaves ALSA's and JACK's configuration caches behind for the life of the process;
// - a line edit's clear button fades in with an animation that Qt never deletes when the
//   window closes before the animation has ended;
// - on a real X screen (the dialogs' screen tests), libdbus keeps the message buffer of the
//   session bus that Qt's platform theme asks, for the life of the process.
// Those caches are allocated from plugins that are unloaded again, so the leak checker needs the
// slow unwinder to see PortAudio on their stacks.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __asan_default_options();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\n"
           "leak:libportaudio.so\n"
           "leak:libasound.so\n"
           "leak:libjack.so\n"
           "leak:QLineEdit::textChanged\n"
           "leak:libdbus-1.so\n";
}

extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
