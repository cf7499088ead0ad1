// The single-instance channel on Windows: a named pipe that only the current
// user may open, under a name that carries the user's SID, refusing remote
// clients. The first reader makes the pipe's first (and only) instance; a
// second start finds it taken and hands over through it instead. The protocol
// is the Linux socket's: a client sends exactly one fixed request and the
// server answers with a fixed acknowledgement after it handled it; other
// bytes, more bytes, a silent client or one of another user are dropped
// without effect.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kelvo {

// "\\.\pipe\<base>-<the user's SID>", or empty when the user's SID cannot be
// read.
std::wstring InstancePipeName(std::wstring_view base);

enum class PipeListen {
    Listening,  // this process owns the name
    Taken,      // another process listens on it
    Failed,     // no pipe could be made; the reason is in the error
};

class InstancePipeServer {
  public:
    InstancePipeServer() = default;
    ~InstancePipeServer();
    InstancePipeServer(const InstancePipeServer&) = delete;
    InstancePipeServer& operator=(const InstancePipeServer&) = delete;

    PipeListen Listen(const std::wstring& name, std::string* error);

    // An event set when a client has connected, for a window's event loop to
    // wait on (QWinEventNotifier) before calling ServeOne; null until listening.
    void* ConnectedEvent() const;

    // Waits up to waitMs for a client, then up to idleMs for its request. When
    // the request is exactly `request` and the client runs as this user,
    // calls handle, answers `acknowledge` and returns true; anything else is
    // dropped (false). The pipe is then free for the next client. Meant for
    // the listening thread; a wait that a thread which has ended began (Windows
    // cancels such calls) is begun again.
    bool ServeOne(std::string_view request, std::string_view acknowledge, int waitMs, int idleMs,
                  const std::function<void()>& handle);

  private:
    struct State;  // the pipe and its pending connection
    State* state_ = nullptr;
};

// Sends request to the reader listening on name and waits up to
// acknowledgeMs for acknowledge: true when it came. False at once when no one
// listens, or after connectMs when the pipe stays busy.
bool HandOverThroughPipe(const std::wstring& name, std::string_view request,
                         std::string_view acknowledge, int connectMs, int acknowledgeMs);

}  // namespace kelvo
