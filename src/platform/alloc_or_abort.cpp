/*
 * Turns a failed malloc into one message followed by one run of the installed shutdown callback,
 * with a flag that blocks repeats until ResetMemoryAbort clears it.
 */
#include "platform/alloc_or_abort.h"

#include <cstdlib>
#include <utility>

#include "platform/message_box.h"

namespace kelvo {
namespace {

constexpr char16_t kOutOfMemoryText[] = u"There is not enough memory, aborting";

std::function<void()>& Shutdown() {
    static std::function<void()> shutdown;
    return shutdown;
}

bool aborted = false;

}  // namespace

void* AllocOrAbort(size_t size) {
    // malloc(0) may return null, which would look like an exhausted heap, so an empty request asks
    // for one byte.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    AbortForMemory();
    return nullptr;
}

void AbortForMemory() {
    if (aborted) return;
    // Set before the message and the shutdown, since a failure inside either comes back here and
    // must return at once.
    aborted = true;
    MessageRequest request;
    request.text = kOutOfMemoryText;
    request.caption = u"Error";
    request.icon = MessageIcon::Error;
    ShowMessage(request);
    if (Shutdown()) Shutdown()();
}

bool AbortedForMemory() {
    return aborted;
}

std::function<void()> SetAbortShutdown(std::function<void()> shutdown) {
    return std::exchange(Shutdown(), std::move(shutdown));
}

void ResetMemoryAbort() {
    aborted = false;
}

}  // namespace kelvo
