// The settings routines over the store file: locate, read and parse the file for
// every call, and for a write change the value and replace the file atomically.
//
// Writes inside a SettingsWriteBatch change a document held in memory, loaded
// once; the outermost batch's end writes it with one replace. Every problem the
// store meets is put into words once (the same words for standard error and for
// the reader's message boxes) and written to standard error once per run.
#include "settings/settings_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "platform/files/atomic_file.h"
#include "settings/store_format.h"

// The routines and the state both backends share.
#include "settings/store_backend.h"

namespace kelvo {
namespace {
// Aside: a file that is not read (too large, or no text of ours) and is moved
// aside, byte for byte, before the next write.
enum class FileState { Missing, Read, Unopenable, Aside };

struct LoadedFile {
    FileState state = FileState::Missing;
    StoreDocument document;
    std::string problem;  // what is wrong with the file, in words; empty when nothing is
};

// The document that open batches write to.
struct Batch {
    bool loaded = false;
    bool changed = false;
    bool refused = false;  // a value of the batch could not be taken
    LoadedFile file;
};

// All the store keeps from one call to the next during a run, in one place: the
// routines below reach it through Store(), the shared ones (settings_values.cpp)
// its common part through CommonStoreState().
struct StoreContext {
    std::filesystem::path overriddenPath;  // empty: the default location
    Batch batch;                           // the open batch, when common.batchDepth > 0
    std::optional<LoadedFile> reads;       // the read batches' load, once made
    StoreCommon common;
    // The list of unreadable lines changes with every write (line numbers move),
    // so that report is made once per file rather than once per text.
    std::set<std::string> filesWithUnreadableLines;
};

StoreContext& Store() {
    static StoreContext context;
    return context;
}

using store_backend::Report;
using store_backend::WriteFailed;

std::filesystem::path& OverriddenPath() {
    return Store().overriddenPath;
}

std::u16string_view KeyPath(SettingsKey key) {
    return key == SettingsKey::Gutter ? kGutterKeyPath : kProductKeyPath;
}

// The common causes in plain words; the system's own text for the rest.
std::string ErrorWords(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "permission denied";
        case EROFS:
            return "the file system is read-only";
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EISDIR:
            return "it is a folder";
        case ENOTDIR:
            return "a file stands where a folder should be";
        default:
            return std::strerror(error);
    }
}

std::string UnreadableLinesWords(const std::string& shown, const StoreDocument& document) {
    const auto& problems = document.problems;
    std::string words = "The settings file " + shown + " has ";
    words += problems.size() == 1 ? "a line" : std::to_string(problems.size()) + " lines";
    words += " that cannot be read; ";
    words += problems.size() == 1 ? "it is kept as it is:" : "they are kept as they are:";
    constexpr size_t kListed = 20;
    for (size_t i = 0; i < problems.size() && i < kListed; ++i) {
        words += "\n  line " + std::to_string(problems[i].line) + ": " + problems[i].reason;
    }
    if (problems.size() > kListed) {
        words += "\n  and " + std::to_string(problems.size() - kListed) + " more";
    }
    return words;
}

// The name under which a file that cannot be read is kept: "<name>.damaged", or
// "<name>.damaged-N" for the first N from 2 on that is free.
std::optional<std::filesystem::path> FreeDamagedName(const std::filesystem::path& path) {
    for (int n = 1; n < 100; ++n) {
        std::filesystem::path aside = path;
        aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) != 0 && errno == ENOENT) return aside;
    }
    return std::nullopt;
}

std::string KeptAsideWords(const std::filesystem::path& path) {
    const auto aside = FreeDamagedName(path);
    return aside ? "it is kept as " + aside->string() + " when settings are saved."
                 : "settings are not saved over it.";
}

// Reads the whole file into bytes; an errno value on failure.
int ReadWholeFile(int fd, std::string& bytes) {
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        bytes.append(buffer, static_cast<size_t>(got));
        if (bytes.size() > kMaxSettingsFileBytes) return 0;
    }
}

LoadedFile LoadStore() {
    LoadedFile loaded;
    const std::filesystem::path path = SettingsFilePath();
    const std::string shown = path.string();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // No file, or no folder for it: every value has its default.
        if (errno == ENOENT || errno == ENOTDIR) return loaded;
        loaded.problem = "The settings file " + shown + " cannot be reached (" + ErrorWords(errno) +
                         "); settings are not saved over it.";
        loaded.state = FileState::Unopenable;
        return loaded;
    }
    if (S_ISDIR(info.st_mode) || !S_ISREG(info.st_mode)) {
        loaded.problem = "The settings file " + shown + " is " +
                         (S_ISDIR(info.st_mode) ? "a folder" : "not a plain file") +
                         "; settings are not read and not saved.";
        loaded.state = FileState::Unopenable;
        return loaded;
    }
    const auto tooLarge = [&] {
        loaded.problem = "The settings file " + shown +
                         " is too large to be a settings file (over 1 MiB); it is not read, and " +
                         KeptAsideWords(path);
        loaded.state = FileState::Aside;
        return loaded;
    };
    if (info.st_size > static_cast<off_t>(kMaxSettingsFileBytes)) return tooLarge();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        loaded.problem =
            errno == EACCES || errno == EPERM
                ? "The settings file " + shown + " is not readable; settings are not saved over it."
                : "The settings file " + shown + " cannot be opened (" + ErrorWords(errno) +
                      "); settings are not saved over it.";
        loaded.state = FileState::Unopenable;
        return loaded;
    }
    std::string bytes;
    const int error = ReadWholeFile(fd, bytes);
    struct stat after {};
    const bool sized = ::fstat(fd, &after) == 0;
    ::close(fd);
    if (error == 0 && bytes.size() > kMaxSettingsFileBytes) return tooLarge();
    // A read that stops short must not pass for the whole file, or the next
    // write would replace the file with its first part.
    if (error != 0 || !sized || static_cast<off_t>(bytes.size()) != after.st_size) {
        loaded.problem = "The settings file " + shown + " cannot be read (" +
                         (error != 0 ? ErrorWords(error) : std::string("it changed while read")) +
                         "); settings are not saved over it.";
        loaded.state = FileState::Unopenable;
        return loaded;
    }
    loaded.document = ParseStore(bytes);
    if (loaded.document.encoding == StoreEncoding::Unknown) {
        loaded.document = StoreDocument{};
        loaded.problem = "The settings file " + shown +
                         " is not text in UTF-8 or UTF-16; it is not read, and " +
                         KeptAsideWords(path);
        loaded.state = FileState::Aside;
        return loaded;
    }
    loaded.state = FileState::Read;
    if (!loaded.document.problems.empty()) {
        loaded.problem = UnreadableLinesWords(shown, loaded.document);
    }
    return loaded;
}

// Loads the file and reports what is wrong with it (once per run).
LoadedFile LoadAndReport() {
    LoadedFile loaded = LoadStore();
    if (!loaded.problem.empty()) {
        if (loaded.state != FileState::Read ||
            Store().filesWithUnreadableLines.insert(SettingsFilePath().string()).second) {
            Report(loaded.problem);
        }
    }
    return loaded;
}

// Moves a file that could not be read out of the way under a clear name.
bool KeepDamagedFile(const std::filesystem::path& path) {
    if (const auto aside = FreeDamagedName(path)) {
        if (::rename(path.c_str(), aside->c_str()) == 0) {
            Report("The settings file that could not be read was kept as " + aside->string() + ".");
            return true;
        }
    }
    return WriteFailed("The settings file " + path.string() +
                       " cannot be read and could not be moved aside.");
}

// Removes what earlier writes left behind when they were killed before their
// rename: plain files of this user named "<name>.kelvo-unfinished-write-" and six
// characters (AtomicFile's temporaries, a name no person would choose, so that a
// copy the user made beside the store is never touched). Only one reader writes the store; should
// another write run at the same time, losing its temporary file makes that write fail, never the
// file torn.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + std::string(kUnfinishedWriteMark);
    const std::string folder = path.parent_path().string();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || name.size() != prefix.size() + kUnfinishedWriteRandom) {
            continue;
        }
        const std::string full = folder + "/" + std::string(name);
        struct stat info {};
        if (::lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::getuid()) {
            ::unlink(full.c_str());
        }
    }
    ::closedir(dir);
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t done = ::write(fd, text.data(), text.size());
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        text.remove_prefix(static_cast<size_t>(done));
    }
    return true;
}

std::string FolderProblem(const std::filesystem::path& folder, int error) {
    if (error == EACCES || error == EPERM) {
        return "The settings folder " + folder.string() + " is not writable.";
    }
    return "The settings folder " + folder.string() + " cannot be written to (" +
           ErrorWords(error) + ").";
}

// Where a write of the store goes: the file itself, or, when it is a symbolic
// link (possibly dangling, possibly to another link), the file the links lead to,
// so that the link stays.
struct WriteTarget {
    std::filesystem::path path;
    bool throughLink = false;
    std::string problem;  // why there is nowhere to write; empty when there is
};

WriteTarget ResolveLinks(std::filesystem::path path) {
    WriteTarget target{path, false, {}};
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        std::string linked(4096, '\0');
        const ssize_t n = ::readlink(target.path.c_str(), linked.data(), linked.size());
        if (n <= 0 || static_cast<size_t>(n) >= linked.size()) break;
        linked.resize(static_cast<size_t>(n));
        const std::filesystem::path next(linked);
        target.path = next.is_absolute() ? next : target.path.parent_path() / next;
        target.throughLink = true;
    }
    target.problem = "The settings file " + path.string() +
                     " is a symbolic link that leads nowhere readable; settings were not saved.";
    return target;
}

// Writes text over the file in place: for a file with several hard links, which a
// rename would part from the others. Not atomic, so only used for them.
bool OverwriteInPlace(const std::filesystem::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return WriteFailed("The settings file " + path.string() + " cannot be written (" +
                           ErrorWords(errno) + ").");
    }
    // The new text goes in first and the old tail is cut after it, so that the
    // file never holds less than the new text.
    const bool written = WriteAll(fd, text) &&
                         ::ftruncate(fd, static_cast<off_t>(text.size())) == 0 && ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        return WriteFailed("The settings file " + path.string() + " cannot be written (" +
                           ErrorWords(written ? errno : writeError) + ").");
    }
    return true;
}

// Replaces the store file with text: written beside it under a temporary name,
// flushed to the disk, then renamed over it, so that the file on disk is always
// the whole old text or the whole new one. A store that is a symbolic link is
// replaced where the link leads; one with several hard links is written in
// place; a read-only one is left as it is.
bool ReplaceFile(std::string_view text) {
    const WriteTarget target = ResolveLinks(SettingsFilePath());
    if (!target.problem.empty()) return WriteFailed(target.problem);
    const std::filesystem::path& path = target.path;
    const std::filesystem::path folder = path.parent_path();
    std::error_code error;
    if (target.throughLink) {
        // A link into a folder that is not there (an unmounted disk) is not
        // followed by making folders.
        if (!std::filesystem::is_directory(folder, error)) {
            return WriteFailed("The settings file " + SettingsFilePath().string() +
                               " is a link to " + path.string() +
                               ", whose folder does not exist; settings were not saved.");
        }
    } else if (!std::filesystem::create_directories(folder, error) && error) {
        return WriteFailed("The settings folder " + folder.string() + " cannot be created (" +
                           ErrorWords(error.value()) + ").");
    }
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && S_ISREG(old.st_mode)) {
        // A user who took away the write permission froze the settings; even one
        // who could replace the file (its folder is writable, or is the superuser)
        // must not have them changed.
        if ((old.st_mode & 0222) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES)) {
            return WriteFailed("The settings file " + path.string() +
                               " is read-only; it is left as it is.");
        }
        if (old.st_nlink > 1) return OverwriteInPlace(path, text);
    }
    RemoveStaleTemporaries(path);
    // A new store is private; a replaced one keeps its permissions.
    AtomicFile file;
    const auto permissions =
        static_cast<std::filesystem::perms>(exists ? (old.st_mode & 07777) : 0600);
    if (file.Open(path, permissions) && file.Write(text) && file.Commit()) return true;
    const int failure = file.error().value();
    switch (file.failedAt()) {
        case AtomicFile::Stage::Write:
            return WriteFailed("The settings file " + path.string() + " cannot be written (" +
                               ErrorWords(failure) + ").");
        case AtomicFile::Stage::Create:
        case AtomicFile::Stage::Replace:
        case AtomicFile::Stage::None:
            break;
    }
    if (failure == EISDIR || failure == ENOTEMPTY || failure == EEXIST) {
        return WriteFailed("The settings file " + path.string() + " is a folder.");
    }
    return WriteFailed(FolderProblem(folder, failure));
}

// Takes a value into a loaded document; false (with the reason kept) when the
// file may not be written over or the value cannot be held.
bool TakeValue(LoadedFile& file, StoreValue value) {
    if (file.state == FileState::Unopenable) return WriteFailed(file.problem);
    if (!SetStoreValue(file.document, kProductKeyPath, std::move(value))) {
        return WriteFailed("A setting was not saved: its name cannot be stored.");
    }
    return true;
}

bool WriteDocument(LoadedFile& file) {
    if (file.state == FileState::Aside && !KeepDamagedFile(SettingsFilePath())) return false;
    const std::string text = SerializeStore(file.document);
    if (text.size() > kMaxSettingsFileBytes) {
        return WriteFailed(
            "Settings were not saved: the settings file would grow larger than 1 MiB.");
    }
    if (!ReplaceFile(text)) return false;
    file.state = FileState::Read;
    return true;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0]) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return "/";
}

// The store as reads see it: the open batch's document, else the read
// batches' load (made on the first read), else the file loaded now into fresh.
const LoadedFile& ReadView(LoadedFile& fresh) {
    StoreContext& store = Store();
    if (store.batch.loaded) return store.batch.file;
    if (store.common.readDepth == 0) return fresh = LoadAndReport();
    if (!store.reads) store.reads = LoadAndReport();
    return *store.reads;
}

}  // namespace

std::optional<StoreValue> FindSettingValue(SettingsKey key, std::u16string_view name) {
    LoadedFile fresh;
    const LoadedFile& loaded = ReadView(fresh);
    if (loaded.state == FileState::Unopenable) return std::nullopt;
    const StoreValue* value = FindStoreValue(loaded.document, KeyPath(key), name);
    if (!value) return std::nullopt;
    return *value;
}

bool WriteSettingValue(StoreValue value) {
    Store().reads.reset();  // reads from now on see the write
    Batch& batch = Store().batch;
    if (Store().common.batchDepth == 0) {
        LoadedFile file = LoadAndReport();
        return TakeValue(file, std::move(value)) && WriteDocument(file);
    }
    if (!batch.loaded) {
        batch.file = LoadAndReport();
        batch.loaded = true;
    }
    if (!TakeValue(batch.file, std::move(value))) {
        batch.refused = true;
        return false;
    }
    batch.changed = true;
    return true;
}

StoreCommon& CommonStoreState() {
    return Store().common;
}

void LeaveSettingsReads() {
    Store().reads.reset();
}

bool LeaveSettingsBatch() {
    Batch& batch = Store().batch;
    bool result = !batch.refused;
    if (--Store().common.batchDepth > 0) return result;
    if (batch.changed) result = WriteDocument(batch.file) && result;
    batch = Batch{};
    return result;
}

std::filesystem::path DefaultSettingsFilePath() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        base = std::filesystem::path(HomeFolder()) / ".config";
    }
    return base / "Velmora" / "kelvo-settings.reg";
}

std::filesystem::path SettingsFilePath() {
    return OverriddenPath().empty() ? DefaultSettingsFilePath() : OverriddenPath();
}

void SetSettingsFilePath(std::filesystem::path file) {
    OverriddenPath() = std::move(file);
}

std::optional<std::string> SettingsFileProblem() {
    const LoadedFile loaded = LoadAndReport();
    if (loaded.problem.empty()) return std::nullopt;
    return loaded.problem;
}

bool SettingsFileReadable() {
    const FileState state = LoadAndReport().state;
    return state == FileState::Missing || state == FileState::Read;
}

std::string SettingsWriteProblem() {
    return Store().common.lastWriteProblem;
}

}  // namespace kelvo
