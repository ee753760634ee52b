// Sanitized builds of the game only. The window and sound back-ends load system libraries (GL
// drivers, display and sound clients) and unload them again when they shut down. Memory that
// those libraries keep in their own globals then looks leaked to the leak check at exit, and it
// cannot tell which library it came from ("<unknown module>"). Keeping every library loaded until
// exit lets the check see those globals and name the libraries, so that the suppressions passed by
// the sanitizer run (scripts/lsan-system-libraries.supp) can cover them and nothing of ours.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <dlfcn.h>

extern "C" int dlclose(void* handle) noexcept {
    (void)handle;
    return 0;
}
#endif
#endif
