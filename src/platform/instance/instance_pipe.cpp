// The named pipe with overlapped calls, so that every wait has a time limit:
// CreateNamedPipeW with FILE_FLAG_FIRST_PIPE_INSTANCE (a name taken by another
// process fails), a DACL for the user alone and PIPE_REJECT_REMOTE_CLIENTS;
// the client's user is checked through its process's token, and the client
// opens the pipe for identification only, so that a server of another user
// could not act as it.
#include "platform/instance/instance_pipe.h"

#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

#include <memory>
#include <vector>

namespace kelvo {
namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The token user of a process (its SID's bytes), or empty.
std::vector<unsigned char> UserOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
    const Handle owned(token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
    const PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    const DWORD length = GetLengthSid(sid);
    const auto* bytes = static_cast<const unsigned char*>(sid);
    return {bytes, bytes + length};
}

std::vector<unsigned char> CurrentUser() {
    return UserOf(GetCurrentProcess());
}

std::string Words(DWORD error) {
    return "error " + std::to_string(error);
}

// Waits for an overlapped call on handle: true when it completed within ms
// (bytes done in *done); a call that did not is cancelled.
bool Finish(HANDLE handle, OVERLAPPED& overlapped, int ms, DWORD* done) {
    if (WaitForSingleObject(overlapped.hEvent, static_cast<DWORD>(ms)) != WAIT_OBJECT_0) {
        CancelIo(handle);
        GetOverlappedResult(handle, &overlapped, done, TRUE);
        return false;
    }
    return GetOverlappedResult(handle, &overlapped, done, FALSE) != 0;
}

bool ReadSome(HANDLE handle, char* into, DWORD size, int ms, DWORD* got) {
    OVERLAPPED overlapped{};
    const Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    overlapped.hEvent = event.get();
    if (!ReadFile(handle, into, size, nullptr, &overlapped) && GetLastError() != ERROR_IO_PENDING) {
        return false;
    }
    return Finish(handle, overlapped, ms, got) && *got > 0;
}

bool WriteAll(HANDLE handle, std::string_view text, int ms) {
    OVERLAPPED overlapped{};
    const Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    overlapped.hEvent = event.get();
    DWORD done = 0;
    if (!WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), nullptr, &overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
        return false;
    }
    return Finish(handle, overlapped, ms, &done) && done == text.size();
}

}  // namespace

struct InstancePipeServer::State {
    Handle pipe;
    Handle event;
    OVERLAPPED overlapped{};
    bool pending = false;    // a ConnectNamedPipe is under way
    bool connected = false;  // a client is there now
    std::vector<unsigned char> user;

    // Starts waiting for the next client.
    void Accept() {
        overlapped = OVERLAPPED{};
        overlapped.hEvent = event.get();
        ResetEvent(event.get());
        pending = connected = false;
        if (ConnectNamedPipe(pipe.get(), &overlapped)) {
            connected = true;
        } else if (GetLastError() == ERROR_IO_PENDING) {
            pending = true;
        } else if (GetLastError() == ERROR_PIPE_CONNECTED) {
            connected = true;
        }
        if (connected) SetEvent(event.get());
    }
};

std::wstring InstancePipeName(std::wstring_view base) {
    const std::vector<unsigned char> user = CurrentUser();
    if (user.empty()) return {};
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(const_cast<unsigned char*>(user.data()), &text)) return {};
    std::wstring name = L"\\\\.\\pipe\\" + std::wstring(base) + L"-" + text;
    LocalFree(text);
    return name;
}

InstancePipeServer::~InstancePipeServer() {
    if (state_ != nullptr && state_->pending) {
        CancelIo(state_->pipe.get());
        DWORD done = 0;
        GetOverlappedResult(state_->pipe.get(), &state_->overlapped, &done, TRUE);
    }
    delete state_;
}

void* InstancePipeServer::ConnectedEvent() const {
    return state_ != nullptr ? state_->event.get() : nullptr;
}

PipeListen InstancePipeServer::Listen(const std::wstring& name, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error != nullptr) *error = what;
        return PipeListen::Failed;
    };
    if (state_ != nullptr) return fail("already listening");
    std::vector<unsigned char> user = CurrentUser();
    if (user.empty() || name.empty()) return fail("the user's identity cannot be read");
    // Only this user may open the pipe, for anything.
    const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(user.data());
    std::vector<unsigned char> aclBytes(aclSize);
    ACL* acl = reinterpret_cast<ACL*>(aclBytes.data());
    SECURITY_DESCRIPTOR descriptor;
    if (!InitializeAcl(acl, aclSize, ACL_REVISION) ||
        !AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, user.data()) ||
        !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
        !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE)) {
        return fail("the pipe's permissions cannot be set (" + Words(GetLastError()) + ")");
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    Handle pipe(CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 256, 256,
        0, &attributes));
    if (pipe.get() == INVALID_HANDLE_VALUE) {
        pipe.release();
        const DWORD code = GetLastError();
        if (code == ERROR_ACCESS_DENIED || code == ERROR_PIPE_BUSY) return PipeListen::Taken;
        return fail("the pipe cannot be made (" + Words(code) + ")");
    }
    Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event) return fail("no event for the pipe (" + Words(GetLastError()) + ")");
    state_ = new State{std::move(pipe), std::move(event), {}, false, false, std::move(user)};
    state_->Accept();
    return PipeListen::Listening;
}

bool InstancePipeServer::ServeOne(std::string_view request, std::string_view acknowledge,
                                  int waitMs, int idleMs, const std::function<void()>& handle) {
    if (state_ == nullptr) return false;
    State& s = *state_;
    HANDLE pipe = s.pipe.get();
    // Windows cancels a thread's pending calls when the thread ends: a wait
    // for a client begun by a thread that has ended since is begun again.
    for (int round = 0; round < 2 && !s.connected; ++round) {
        if (!s.pending) s.Accept();
        if (!s.pending) break;
        if (WaitForSingleObject(s.event.get(), static_cast<DWORD>(waitMs)) != WAIT_OBJECT_0) {
            return false;  // still waiting for a client; the call stays pending
        }
        DWORD done = 0;
        s.pending = false;
        s.connected = GetOverlappedResult(pipe, &s.overlapped, &done, FALSE) != 0;
        if (!s.connected && GetLastError() != ERROR_OPERATION_ABORTED) break;
    }
    bool served = false;
    if (s.connected) {
        ULONG clientId = 0;
        const Handle client(GetNamedPipeClientProcessId(pipe, &clientId)
                                ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, clientId)
                                : nullptr);
        const bool sameUser = client && UserOf(client.get()) == s.user;
        // One byte more than the request, to tell a longer message from it.
        std::string received;
        char buffer[256];
        while (sameUser && received.size() <= request.size()) {
            DWORD got = 0;
            if (!ReadSome(pipe, buffer, sizeof buffer, idleMs, &got)) break;
            received.append(buffer, got);
            if (received == request) break;
            if (request.substr(0, received.size()) != received) break;
        }
        if (sameUser && received == request) {
            handle();
            served = WriteAll(pipe, acknowledge, idleMs);
            FlushFileBuffers(pipe);
        }
        DisconnectNamedPipe(pipe);
    }
    s.Accept();
    return served;
}

bool HandOverThroughPipe(const std::wstring& name, std::string_view request,
                         std::string_view acknowledge, int connectMs, int acknowledgeMs) {
    if (name.empty()) return false;
    Handle pipe;
    const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(connectMs);
    for (;;) {
        pipe.reset(CreateFileW(
            name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
            FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
        if (pipe.get() != INVALID_HANDLE_VALUE) break;
        pipe.release();
        // Busy: the reader serves another start; anything else: no reader.
        if (GetLastError() != ERROR_PIPE_BUSY) return false;
        const ULONGLONG now = GetTickCount64();
        if (now >= until || !WaitNamedPipeW(name.c_str(), static_cast<DWORD>(until - now))) {
            return false;
        }
    }
    if (!WriteAll(pipe.get(), request, acknowledgeMs)) return false;
    std::string answer;
    char buffer[64];
    while (answer.size() < acknowledge.size()) {
        DWORD got = 0;
        if (!ReadSome(pipe.get(), buffer, sizeof buffer, acknowledgeMs, &got)) return false;
        answer.append(buffer, got);
    }
    return answer == acknowledge;
}

}  // namespace kelvo
