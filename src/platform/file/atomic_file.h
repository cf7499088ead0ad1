// Writing a file whole or not at all: the text goes to a temporary file beside
// the target, which replaces the target by a rename only once everything is
// written and flushed to disk. A failed or abandoned write leaves the old file
// (or none) in place and no temporary behind.
#pragma once

#include <string>
#include <string_view>

namespace kelvo {

class AtomicFile {
  public:
    AtomicFile() = default;
    ~AtomicFile();  // abandons an uncommitted write
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Starts the write of `path`. False, with the reason in problem(), when no
    // file can be made beside it.
    bool Open(const std::string& path);
    // Appends text; false once any write has failed.
    bool Write(std::string_view text);
    // Flushes and renames the temporary file over the target.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Abandon();

    const std::string& problem() const { return problem_; }

  private:
    bool Fail(const std::string& what);

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    std::string problem_;
};

}  // namespace kelvo
