#pragma once

namespace flickvane {

// Hands the memory the allocator holds free back to the system. Loading a
// page, a list or a movie allocates and frees a great deal at once; the C
// library keeps what was freed (it gives back only a free end of its heap),
// so a program that has settled would otherwise go on holding memory it no
// longer uses. Costs a walk over the free lists; call it when idle.
void ReturnFreedMemory();

}  // namespace flickvane
