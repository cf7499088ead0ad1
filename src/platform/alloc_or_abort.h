// The program's one answer to an exhausted heap.
//
// AllocOrAbort hands out a block from the ordinary heap; when there is none it
// tells the user "There is not enough memory, aborting" and runs the orderly
// shutdown that the reader installed (settings written, the main loop told to
// end). The caller gets null and abandons its work. The same path serves an
// allocation failure that surfaces as std::bad_alloc inside an event handler.
// Qt-free, so the settings, the output and other logic can use it.
#pragma once

#include <cstddef>
#include <functional>

namespace kelvo {

// A block of size bytes for std::free, or null after the message and the shutdown.
void* AllocOrAbort(size_t size);

// Shows the message and runs the shutdown, once: a second failure while the first
// is being handled (the shutdown itself may allocate) does nothing more.
void AbortForMemory();

// Whether AbortForMemory has run.
bool AbortedForMemory();

// The shutdown run after the message; returns the previous one. Without one the
// message is shown and nothing else happens.
std::function<void()> SetAbortShutdown(std::function<void()> shutdown);

// Forgets a past abort, for a program (or test) that starts the reader again.
void ResetMemoryAbort();

}  // namespace kelvo
