// Points LeakSanitizer at the suppressions for the system libraries SDL loads (lsan.supp), so
// that the SDL tests report only leaks of the game's code.
extern "C" const char* __lsan_default_options() { return "suppressions=" FB_SOURCE_DIR "/tests/backends/lsan.supp"; }
