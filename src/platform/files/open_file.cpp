// OpenFile, PathFromUtf8 and PathToUtf8, in each system's own terms.
#include "platform/files/open_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kelvo {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wideMode;
    // Widening char by char is enough because mode strings are plain ASCII.
    for (const char* c = mode; *c != '\0'; ++c) wideMode += static_cast<wchar_t>(*c);
    return ::_wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

std::filesystem::path PathFromUtf8(std::string_view text) {
    // The char8_t string makes the path constructor read the text as UTF-8; a plain char string
    // would be read in the system's narrow encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    // Copies the bytes unchanged from char8_t to char, as the two string types do not convert to
    // each other.
    return std::string(text.begin(), text.end());
}

#ifdef _WIN32
namespace {

std::string SystemWords(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

// The data of a file written through the C runtime, on the disk.
bool FlushToDisk(const std::filesystem::path& file) {
    // FlushFileBuffers needs a handle with write access, though nothing is written here.
    // OPEN_EXISTING makes a missing file an error and does not create an empty one.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool flushed = FlushFileBuffers(handle) != 0;
    CloseHandle(handle);
    return flushed;
}

}  // namespace

std::error_code PutFileInPlace(const std::filesystem::path& fresh,
                               const std::filesystem::path& target) {
    // ReplaceFileW needs an existing target, so a new one goes straight to the move below. The
    // flag lets the replacement go through even when the old file's attributes or access list
    // cannot be merged into the new one.
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ReplaceFileW(target.c_str(), fresh.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
        return {};
    }
    // No target yet, or one ReplaceFileW cannot take (it keeps fresh then).
    if (MoveFileExW(fresh.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    // Reached only after MoveFileExW has failed, so this is its reason, not that of ReplaceFileW.
    return {static_cast<int>(GetLastError()), std::system_category()};
}

std::string ReplaceFileWith(const std::filesystem::path& fresh,
                            const std::filesystem::path& target) {
    if (!FlushToDisk(fresh))
        return "cannot flush " + PathToUtf8(fresh) + ": " + SystemWords(GetLastError());
    // The data is flushed by now; renaming first could leave target naming a file with incomplete
    // contents after a crash.
    if (const std::error_code error = PutFileInPlace(fresh, target)) {
        return "cannot put " + PathToUtf8(fresh) + " in the place of " + PathToUtf8(target) + ": " +
               error.message();
    }
    return {};
}

#else

std::error_code PutFileInPlace(const std::filesystem::path& fresh,
                               const std::filesystem::path& target) {
    // rename swaps the name in one step but only within one file system, which is why both files
    // belong in the same folder.
    if (::rename(fresh.c_str(), target.c_str()) != 0) return {errno, std::generic_category()};
    // The rename itself on the disk too.
    std::filesystem::path folder = target.parent_path();
    // A bare name such as "notes.txt" has an empty parent path, which open would refuse; the file
    // is then in the current folder.
    if (folder.empty()) folder = ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::string ReplaceFileWith(const std::filesystem::path& fresh,
                            const std::filesystem::path& target) {
    // fsync covers the file's data whichever descriptor wrote it, so reading access will do. Text
    // still in a stdio buffer is not reached: the writer must have closed or flushed its stream
    // before.
    const int fd = ::open(fresh.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        // Saved first, because close and the building of the message may change errno.
        const int error = errno;
        if (fd >= 0) ::close(fd);
        return "cannot flush " + PathToUtf8(fresh) + ": " + std::strerror(error);
    }
    ::close(fd);
    if (const std::error_code error = PutFileInPlace(fresh, target)) {
        return "cannot put " + PathToUtf8(fresh) + " in the place of " + PathToUtf8(target) + ": " +
               error.message();
    }
    return {};
}

#endif

}  // namespace kelvo
