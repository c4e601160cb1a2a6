// Linked into the programs of the sanitizer build only. The GL driver is
// loaded and unloaded at run time, so by the time the leak checker runs its
// code is gone and its own allocations show as leaks from an unknown place.
// Loaded once more here, never to be unloaded, they are reported by library
// name and scripts/lsan.supp can waive exactly those libraries.
#include <dlfcn.h>

__attribute__((constructor)) static void KeepGlDriverLoaded(void) {
    static const char* const kDriver[] = {
        "libEGL_mesa.so.0",
        "libGLX_mesa.so.0",
        "libglapi.so.0",
        "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
    };
    for (unsigned i = 0; i < sizeof kDriver / sizeof kDriver[0]; ++i) {
        // A library that is not there is simply not used by this machine's driver.
        dlopen(kDriver[i], RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
    }
}
