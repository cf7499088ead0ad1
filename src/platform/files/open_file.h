// Files by their full path: a C stdio stream opened from a path in the
// system's own form (bytes on Linux, UTF-16 on Windows, where a narrow name
// would go through the ANSI code page and lose what it cannot hold), a path
// made from UTF-8 text such as a command-line word, and a finished file put in
// the place of another at once.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvo {

// fopen of path with mode ("rb", "wb", ...); nullptr with errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// A stream that is closed when it goes.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// The path named by UTF-8 text.
std::filesystem::path PathFromUtf8(std::string_view text);

// The path as UTF-8 text, for messages.
std::string PathToUtf8(const std::filesystem::path& path);

// Puts the finished file fresh in the place of target (which may or may not
// exist), so that target is at every moment either the old file or the new one
// whole, and the change is on the disk when this returns: fresh's data is
// flushed, then rename and a sync of the folder on Linux; ReplaceFileW (an
// existing target keeps its attributes and permissions) or MoveFileExW with
// MOVEFILE_WRITE_THROUGH on Windows. Both must be in the same folder. Returns
// an empty string on success, else the reason in words (fresh is then left).
std::string ReplaceFileWith(const std::filesystem::path& fresh,
                            const std::filesystem::path& target);

// ReplaceFileWith's last step, for a fresh file whose data is on the disk
// already (AtomicFile's): the system's reason when it fails, else none.
std::error_code PutFileInPlace(const std::filesystem::path& fresh,
                               const std::filesystem::path& target);

}  // namespace kelvo
