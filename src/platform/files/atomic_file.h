// Writing a file whole or not at all: the text goes to a temporary file beside
// the target (its name, kUnfinishedWriteMark and six random characters), which
// takes the target's place only once everything is written and on the disk
// (ReplaceFileWith's last step: a rename and a sync of the folder on Linux,
// ReplaceFileW or MoveFileExW with write-through on Windows). A failed or
// abandoned write leaves the old file (or none) in place and no temporary
// behind; one cut short by a kill leaves only the temporary, under a name no
// person would choose, so that its owner may remove it later.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kelvo {

inline constexpr std::string_view kUnfinishedWriteMark = ".kelvo-unfinished-write-";
inline constexpr size_t kUnfinishedWriteRandom = 6;

class AtomicFile {
  public:
    // Where a write failed, for callers that word each case themselves.
    enum class Stage { None, Create, Write, Replace };

    AtomicFile() = default;
    ~AtomicFile();  // abandons an uncommitted write
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts the write of path. The new file gets permissions (on Linux; when
    // not given, those of a new file under the umask; Windows files take their
    // folder's). False, with the reason in problem(), when no file can be made
    // beside it.
    bool Open(const std::filesystem::path& path,
              std::optional<std::filesystem::perms> permissions = std::nullopt);
    // Appends text; false once any write has failed.
    bool Write(std::string_view text);
    // Puts the finished file in the target's place, on the disk.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Abandon();

    const std::string& problem() const { return problem_; }
    Stage failedAt() const { return stage_; }
    // The system's reason for the failure (an errno value on Linux, a Windows
    // error code there).
    std::error_code error() const { return error_; }

  private:
    bool Fail(Stage stage, std::error_code error, const std::string& what);
    // Commit's last step, once the written file is flushed and closed.
    bool PutInPlace();

    std::filesystem::path path_;
    std::filesystem::path temporary_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    std::string problem_;
    Stage stage_ = Stage::None;
    std::error_code error_;
};

}  // namespace kelvo
