// For an uncaught exception the C++ library's default handler writes the
// exception's demangled type to the console, then aborts. A window program
// has no console, and that handler alone brings the whole C++ demangler into
// the program file; this one just aborts. Linked as an object of each
// program, so the library's handler is never pulled in.

#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
