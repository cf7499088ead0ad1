// The running executable's folder and the exec of a program beside it.
#include "platform/process/sibling_program.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace kelvo {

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
    const std::filesystem::path file(std::u8string(name.begin(), name.end()));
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
    (void)args;
    return "starting another program is not supported here";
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
