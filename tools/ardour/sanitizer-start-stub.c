// Preloaded after the sanitizer runtime into Ardour (export-save-runs.sh). The runtime starts on
// the first malloc, which is a library constructor's inside glibc's bindtextdomain lock; starting,
// it looks this symbol up and, when it is missing, formats the error through gettext, which takes
// that lock again and leaves it broken: Ardour then hangs in its own bindtextdomain. Found, the
// symbol leaves no error to format. It demangles nothing.
#include <stddef.h>
#include <stdint.h>

char* swift_demangle(const char* name, size_t length, char* out, size_t* outLength, uint32_t flags)
{
    (void)name;
    (void)length;
    (void)out;
    (void)outLength;
    (void)flags;
    return NULL;
}
