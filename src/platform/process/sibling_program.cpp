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
#include <unistd.h>
#endif

namespace kelvo {

#ifdef _WIN32
namespace {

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
    const std::filesystem::path beside = self.parent_path() / file;
    // Installed, the helpers are no commands of their own: they live in the
    // installation's libexec folder rather than beside the program in bin/.
    const std::filesystem::path installed =
        self.parent_path().parent_path() / "libexec" / "kelvo" / file;
    std::error_code error;
    if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error)) {
        return installed;
    }
    return beside;
}

std::string ExecSiblingProgram(std::string_view name, std::span<const std::string> args) {
    const std::filesystem::path program = SiblingProgramPath(name);
    if (program.empty()) return "cannot find the running program's own folder";
#ifdef _WIN32
    const std::wstring file = program.wstring();
    std::wstring line;
    AppendQuoted(line, file);
    for (const std::string& arg : args) AppendQuoted(line, Wide(arg));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    HANDLE streams[] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                        GetStdHandle(STD_ERROR_HANDLE)};
    for (HANDLE stream : streams) {
        if (stream != nullptr && stream != INVALID_HANDLE_VALUE) {
            SetHandleInformation(stream, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        }
    }
    startup.hStdInput = streams[0];
    startup.hStdOutput = streams[1];
    startup.hStdError = streams[2];
    std::fflush(nullptr);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(file.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &started)) {
        return "cannot run " + program.string() + ": " + LastErrorText();
    }
    CloseHandle(started.hThread);
    DWORD status = 1;
    if (WaitForSingleObject(started.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(started.hProcess, &status)) {
        status = 1;
    }
    CloseHandle(started.hProcess);
    std::_Exit(static_cast<int>(status));
#else
    std::string file = program.string();
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.push_back(file);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(file.c_str(), argv.data());
    return "cannot run " + file + ": " + std::strerror(errno);
#endif
}

}  // namespace kelvo
