// AtomicFile over the system's own calls: mkostemp, write, fsync and rename on
// Linux; CreateFileW, WriteFile, FlushFileBuffers and ReplaceFileW on Windows.
#include "platform/files/atomic_file.h"

#include <cerrno>
#include <vector>

#include "platform/files/open_file.h"

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kelvo {
namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + PathToUtf8(path) + "\"";
}

#ifdef _WIN32
// The thread's last error is overwritten by later system calls, so it has to be taken right after
// the call that failed.
std::error_code LastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}
#else
std::error_code LastError() {
    return {errno, std::generic_category()};
}
#endif

}  // namespace

AtomicFile::~AtomicFile() {
    Abandon();
}

// Records the failure and then cleans up. The error comes by value, so the calls in Abandon cannot
// change it. Abandon leaves stage_, error_ and problem_ alone but closes the file, so later calls
// to Write and Commit return false without replacing the first reason; the next Open clears it.
bool AtomicFile::Fail(Stage stage, std::error_code error, const std::string& what) {
    stage_ = stage;
    error_ = error;
    problem_ = what + ": " + error.message();
    Abandon();
    return false;
}

// Expects the temporary file flushed and closed. If the replacement fails, Fail removes the
// temporary file; if it succeeds, the name is forgotten, so that a later Abandon does not delete a
// file that has since taken that name.
bool AtomicFile::PutInPlace() {
    if (const std::error_code error = PutFileInPlace(temporary_, path_)) {
        return Fail(Stage::Replace, error, "could not replace " + Quoted(path_));
    }
    temporary_.clear();
    return true;
}

#ifdef _WIN32

bool AtomicFile::Open(const std::filesystem::path& path,
                      std::optional<std::filesystem::perms> permissions) {
    (void)permissions;
    // An object can be used again: a write still open is dropped before the new one starts.
    Abandon();
    problem_.clear();
    stage_ = Stage::None;
    error_.clear();
    path_ = path;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so it must be ruled out
    // first; a target that does not exist yet is no error.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        stage_ = Stage::Create;
        error_ = std::error_code(ERROR_DIRECTORY, std::system_category());
        problem_ = Quoted(path) + " is a directory";
        return false;
    }
    // Six characters from the clock, the process and a counter; a name taken
    // already is passed over.
    static std::atomic<unsigned> counter{0};
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The counter moves on at each attempt, so a retry within the same clock tick still gets
        // another seed.
        uint64_t seed = GetTickCount64() * 2654435761u + GetCurrentProcessId() * 40503u +
                        counter.fetch_add(1) * 2246822519u;
        std::wstring name = path.filename().wstring();
        for (const char c : kUnfinishedWriteMark) name += static_cast<wchar_t>(c);
        // Writes the seed in base 62, lowest digit first: 3845 gives 1, 0, 1 and then zeros, which
        // is "babaaa".
        for (size_t i = 0; i < kUnfinishedWriteRandom; ++i) {
            name += static_cast<wchar_t>(kLetters[seed % 62]);
            seed /= 62;
        }
        const std::filesystem::path temporary = path.parent_path() / name;
        // CREATE_NEW refuses a name that exists, so no other file is overwritten. Share mode 0
        // keeps others from opening the file until the handle is closed.
        const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            handle_ = handle;
            temporary_ = temporary;
            return true;
        }
        // Only a taken name is worth another try; with any other error, such as a denied folder,
        // the next name would fare no better.
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return Fail(Stage::Create, LastError(), "cannot write " + Quoted(path));
}

bool AtomicFile::Write(std::string_view text) {
    if (handle_ == nullptr) return false;
    while (!text.empty()) {
        // WriteFile takes a 32-bit length, so a longer text goes out in pieces of at most 2^30
        // bytes.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(text.size(), 1u << 30));
        DWORD written = 0;
        // A write that succeeds with no bytes counts as a failure, or the loop would never end.
        if (!WriteFile(handle_, text.data(), chunk, &written, nullptr) || written == 0) {
            return Fail(Stage::Write, LastError(), "could not write " + Quoted(path_));
        }
        text.remove_prefix(written);
    }
    return true;
}

bool AtomicFile::Commit() {
    if (handle_ == nullptr) return false;
    if (!FlushFileBuffers(handle_)) {
        return Fail(Stage::Write, LastError(), "could not write " + Quoted(path_));
    }
    const HANDLE handle = handle_;
    // Forgotten before CloseHandle, so that Abandon does not close it a second time when closing
    // fails. The handle must be closed before PutInPlace, because it was opened without sharing
    // and would block the replacement.
    handle_ = nullptr;
    if (!CloseHandle(handle)) {
        return Fail(Stage::Write, LastError(), "could not write " + Quoted(path_));
    }
    return PutInPlace();
}

void AtomicFile::Abandon() {
    // The handle goes first: a file opened without delete sharing cannot be deleted while it is
    // open.
    if (handle_ != nullptr) {
        CloseHandle(handle_);
        handle_ = nullptr;
    }
    if (!temporary_.empty()) {
        DeleteFileW(temporary_.c_str());
        temporary_.clear();
    }
}

#else

bool AtomicFile::Open(const std::filesystem::path& path,
                      std::optional<std::filesystem::perms> permissions) {
    Abandon();
    problem_.clear();
    stage_ = Stage::None;
    error_.clear();
    path_ = path;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        // Set by hand and not through Fail, because stat succeeded and there is no temporary file
        // to remove yet.
        stage_ = Stage::Create;
        error_ = {EISDIR, std::generic_category()};
        problem_ = Quoted(path) + " is a directory";
        return false;
    }
    // mkostemp needs the pattern to end in six X's, which it overwrites in place; hence the
    // writable, null-terminated copy below.
    std::string pattern = path.string() + std::string(kUnfinishedWriteMark) +
                          std::string(kUnfinishedWriteRandom, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // O_CLOEXEC keeps the descriptor out of programs started while the write is open.
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) return Fail(Stage::Create, LastError(), "cannot write " + Quoted(path));
    // Stored only once the file exists, so that Abandon never unlinks a name this object did not
    // create.
    temporary_ = name.data();
    // mkstemp makes the file private; without a wish, a written file gets the
    // ordinary permissions the umask gives.
    mode_t mode = 0;
    if (permissions) {
        // Keeps the permission, set-id and sticky bits and drops others, such as the extra ones in
        // perms::unknown.
        mode = static_cast<mode_t>(*permissions) & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // A umask of 027 gives 0666 & ~027 = 0640.
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd_, mode) != 0) {
        return Fail(Stage::Create, LastError(), "cannot write " + Quoted(path));
    }
    return true;
}

bool AtomicFile::Write(std::string_view text) {
    if (fd_ < 0) return false;
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        // A signal came before anything was written, so the same text is tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A return of 0 sets no errno; without a value here the message would carry some
            // earlier error.
            if (written == 0) errno = EIO;
            return Fail(Stage::Write, LastError(), "could not write " + Quoted(path_));
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool AtomicFile::Commit() {
    if (fd_ < 0) return false;
    // Flushed before the rename, so that after a crash the target's name cannot stand for a file
    // whose data never reached the disk.
    if (::fsync(fd_) != 0) {
        return Fail(Stage::Write, LastError(), "could not write " + Quoted(path_));
    }
    const int fd = fd_;
    // Given up before close, whatever its result: the number may be reused at once, and a second
    // close could hit another file.
    fd_ = -1;
    if (::close(fd) != 0) {
        return Fail(Stage::Write, LastError(), "could not write " + Quoted(path_));
    }
    return PutInPlace();
}

// Can be called at any time and more than once: each part is skipped when there is nothing to
// close or remove, as after a successful Commit.
void AtomicFile::Abandon() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

#endif

}  // namespace kelvo
