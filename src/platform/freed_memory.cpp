#include "platform/freed_memory.h"

// Any C library header tells which C library this is.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace flickvane {

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  // 0: keep no slack at the heap's end; the free pages inside it go too.
  malloc_trim(0);
#endif
}

}  // namespace flickvane
