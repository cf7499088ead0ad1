// The running executable's folder and the exec of a program beside it (on
// Windows, which has no exec, the program is started with this process's
// standard handles and waited for, and this process ends with its status).
#include "platform/process/sibling_program.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. RunProgram passes it on, so that the child gets
// this process's environment.
extern char** environ;
#endif

namespace kelvo {

#ifdef _WIN32
namespace {

// Measures first, then converts into a string of that size. The length is passed explicitly, so no
// terminating zero is counted. Empty text returns early because the system call treats a length of
// 0 as an error.
std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// One word of a command line as the C runtime's parser (CommandLineToArgvW)
// reads it back: quoted, with backslashes doubled before a quote.
void AppendQuoted(std::wstring& line, const std::wstring& word) {
    if (!line.empty()) line += L' ';
    // An empty word needs the quotes, or it would vanish from the line and shift the words after
    // it. Backslashes alone need none: C:\a\b goes through as it is.
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += word;
        return;
    }
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal to the parser unless a quote follows them. One backslash and a
        // quote in the word therefore become three backslashes and a quote, while a\b inside
        // quotes keeps its single backslash.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

std::string LastErrorText() {
    return "error " + std::to_string(GetLastError());
}

}  // namespace
#endif

std::filesystem::path OwnExecutablePath() {
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) return {};
        // A path that does not fit is cut and reported with the buffer's full size, so only a
        // smaller length means a whole name. The buffer doubles from 260 and the search gives up
        // after 33280, the first size not below 32768.
        if (length < name.size()) {
            name.resize(length);
            return std::filesystem::path(name);
        }
        if (name.size() >= 32768) return {};
        name.resize(name.size() * 2);
    }
#else
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self;
#endif
}

std::filesystem::path SiblingProgramPath(std::string_view name) {
    const std::filesystem::path self = OwnExecutablePath();
    if (self.empty()) return {};
#ifdef _WIN32
    // Programs are files named with .exe there.
    const std::filesystem::path file(std::u8string(name.begin(), name.end()) + u8".exe");
#else
    const std::filesystem::path file(std::u8string(name.begin(), name.end()));
#endif
    // The name's bytes went through a u8string so that the path reads them as UTF-8 and not in the
    // system's code page.
    const std::filesystem::path beside = self.parent_path() / file;
    // Installed, the helpers are no commands of their own: they live in the
    // installation's libexec folder rather than beside the program in bin/.
    const std::filesystem::path installed =
        self.parent_path().parent_path() / "libexec" / "kelvo" / file;
    std::error_code error;
    // The folder beside the program wins. For /opt/bin/tool the second place is
    // /opt/libexec/kelvo. When neither file exists the path beside is returned, so a failed start
    // names that one. The error_code overload keeps a failed lookup from throwing.
    if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error)) {
        return installed;
    }
    return beside;
}

std::string ExecSiblingProgram(std::string_view name, std::span<const std::string> args) {
    const std::filesystem::path program = SiblingProgramPath(name);
    if (program.empty()) return "cannot find the running program's own folder";
#ifdef _WIN32
    // No exec here: the program runs with this process's streams, and its
    // status becomes this process's.
    std::fflush(nullptr);
    // Buffered output has been flushed by now, so it comes before the child's, and the _Exit
    // below, which flushes nothing, does not lose it.
    const ProgramEnd end = RunProgram(program, args);
    if (!end.status) return end.problem;
    std::_Exit(*end.status);
#else
    std::string file = program.string();
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.push_back(file);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // The pointers lead into the strings held by words, so words must be complete before this loop
    // and must not change until the exec. The null pushed after them ends the list.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(file.c_str(), argv.data());
    return "cannot run " + file + ": " + std::strerror(errno);
#endif
}

#ifdef _WIN32

namespace {

// A file for a child's stream, which the child inherits.
HANDLE InheritableFile(const std::filesystem::path& file) {
    // TRUE makes the handle inheritable. The caller owns it and closes it once the child has been
    // started.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramEnd RunProgram(const std::filesystem::path& program, std::span<const std::string> args,
                      const std::filesystem::path& outputFile,
                      const std::filesystem::path& errorFile) {
    const std::wstring file = program.wstring();
    std::wstring line;
    AppendQuoted(line, file);
    for (const std::string& arg : args) AppendQuoted(line, Wide(arg));
    HANDLE streams[] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                        GetStdHandle(STD_ERROR_HANDLE)};
    std::vector<HANDLE> opened;
    // Indexed like streams: input, output, error. Input has no file, so it stays this process's
    // own.
    const std::filesystem::path* files[] = {nullptr, &outputFile, &errorFile};
    for (int i = 0; i < 3; ++i) {
        if (files[i] != nullptr && !files[i]->empty()) {
            streams[i] = InheritableFile(*files[i]);
            if (streams[i] == INVALID_HANDLE_VALUE) {
                // The text is built before the handles are closed, since closing them could change
                // the last error. The same order is kept after the start below.
                const std::string problem =
                    "cannot open " + files[i]->string() + ": " + LastErrorText();
                for (HANDLE h : opened) CloseHandle(h);
                return {false, std::nullopt, problem};
            }
            opened.push_back(streams[i]);
        } else if (streams[i] != nullptr && streams[i] != INVALID_HANDLE_VALUE) {
            // A child receives a handle only if it is marked inheritable, and this process's own
            // streams may not be. The mark stays set afterwards.
            SetHandleInformation(streams[i], HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        }
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = streams[0];
    startup.hStdOutput = streams[1];
    startup.hStdError = streams[2];
    PROCESS_INFORMATION started{};
    // A start that fails with an internal error (seen under Wine when many
    // programs start at once) is tried again, twice.
    bool ran = false;
    for (int attempt = 0; attempt < 3 && !ran; ++attempt) {
        if (attempt > 0) Sleep(50);
        // The program's path is passed apart from the command line, so no search is made for it.
        // The command line must be a writable buffer, hence data() on a string that is not const.
        ran = CreateProcessW(file.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                             &startup, &started) != 0;
        // Other errors end the loop at once. At worst there are three attempts with 100 ms of
        // sleep between them.
        if (!ran && GetLastError() != ERROR_INTERNAL_ERROR) break;
    }
    const std::string startProblem =
        ran ? "" : "cannot run " + program.string() + ": " + LastErrorText();
    // The child holds its own copies of these handles, so they are closed here whether or not it
    // started.
    for (HANDLE h : opened) CloseHandle(h);
    if (!ran) return {false, std::nullopt, startProblem};
    CloseHandle(started.hThread);
    DWORD status = 0;
    // The wait must come first: the exit code of a process still running reads as a placeholder,
    // not as its status.
    const bool ended = WaitForSingleObject(started.hProcess, INFINITE) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hProcess);
    if (!ended) {
        return {true, std::nullopt,
                "lost the program " + program.string() + ": " + LastErrorText()};
    }
    // The status is an unsigned 32-bit value, so a large one turns negative: 0xC0000005 becomes
    // -1073741819.
    return {true, static_cast<int>(status), {}};
}

#else

ProgramEnd RunProgram(const std::filesystem::path& program, std::span<const std::string> args,
                      const std::filesystem::path& outputFile,
                      const std::filesystem::path& errorFile) {
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    // The first word serves both as the file to start and as the name the child sees as its own.
    // posix_spawn makes no search through PATH for it.
    words.push_back(program.string());
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // These actions are carried out in the child before the program starts, so this process's own
    // output and error stay where they are. A stream without a file gets no action and is
    // inherited.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    if (!errorFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    pid_t pid = 0;
    // The error is the return value, not errno, which is why strerror takes it below.
    const int error = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return {false, std::nullopt, "cannot run " + words[0] + ": " + std::strerror(error)};
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A signal handled by this process can interrupt the wait, which is then repeated. Any
        // other error means the status cannot be had, though the program did start.
        if (errno != EINTR) return {true, std::nullopt, "lost the program " + words[0]};
    }
    // A program ended by a signal has no exit status, so started is true while status stays empty.
    if (!WIFEXITED(status)) return {true, std::nullopt, words[0] + " was ended by a signal"};
    return {true, WEXITSTATUS(status), {}};
}

#endif

}  // namespace kelvo
