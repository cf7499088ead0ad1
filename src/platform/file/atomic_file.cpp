/*
 * Writes a file through a temporary one made by Open, filled by Write and renamed over the target
 * by Commit. The open descriptor and the temporary's name are the shared state: fd_ below 0 makes
 * Write and Commit return false, and a non-empty temporary_ is what Abandon unlinks.
 */
#include "platform/file/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kelvo {

AtomicFile::~AtomicFile() {
    Abandon();
}

// The reason is put in words before Abandon runs, since its close and unlink may change errno.
bool AtomicFile::Fail(const std::string& what) {
    problem_ = what + ": " + std::strerror(errno);
    Abandon();
    return false;
}

bool AtomicFile::Open(const std::string& path) {
    Abandon();
    problem_.clear();
    path_ = path;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        problem_ = "\"" + path + "\" is a directory";
        return false;
    }
    std::string pattern = path + ".kelvo-unfinished-write-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) return Fail("cannot write \"" + path + "\"");
    temporary_ = name.data();
    // mkstemp makes the file private; a written file gets the ordinary
    // permissions the umask gives.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0666 & ~022 = 0644.
    if (::fchmod(fd_, 0666 & ~mask) != 0) return Fail("cannot write \"" + path + "\"");
    return true;
}

bool AtomicFile::Write(std::string_view text) {
    if (fd_ < 0) return false;
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return Fail("could not write \"" + path_ + "\"");
        }
        // write may take only part of the text, so the loop goes on with the rest.
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool AtomicFile::Commit() {
    if (fd_ < 0) return false;
    if (::fsync(fd_) != 0) return Fail("could not write \"" + path_ + "\"");
    const int fd = fd_;
    // Cleared before close, so that a failing close does not make Abandon close the same number
    // again.
    fd_ = -1;
    if (::close(fd) != 0) return Fail("could not write \"" + path_ + "\"");
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        return Fail("could not replace \"" + path_ + "\"");
    }
    // The name is gone after the rename, so the destructor must have nothing left to unlink.
    temporary_.clear();
    return true;
}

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

}  // namespace kelvo
