// The player reads PNG files and never writes one. libpng's core names its
// writer, and the writer names zlib's deflate; the linker brings in a
// library member for every name it is asked for, and zlib's prebuilt
// deflate stays in the program for its unwind data even after link-time
// optimisation has dropped the writer. These definitions answer deflate's
// names in the player's link alone, so its member never comes in. Nothing
// calls them: a member that did come in anyway clashes with them at link
// time, loudly.

#include <cstdlib>

extern "C" {
int deflateInit2_() { std::abort(); }
int deflateReset() { std::abort(); }
int deflate() { std::abort(); }
int deflateEnd() { std::abort(); }
}
