// Running another program of this installation: one that sits in the same
// folder as the running executable (kelvo-cli hands "print", the one command
// that needs Qt, to kelvo-cli-print, so that its other commands load no Qt).
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kelvo {

// The running executable's own file (/proc/self/exe on Linux, the module's file
// name on Windows), or an empty path when the system does not tell.
std::filesystem::path OwnExecutablePath();

// The program named name in the running executable's folder or, when it is not
// there, in the installation's libexec/kelvo folder beside that folder.
std::filesystem::path SiblingProgramPath(std::string_view name);

// Replaces this process with the sibling program name, given args (UTF-8)
// after its own name: its output, error stream and exit status become this
// process's (on Windows this process waits for it and ends with its status).
// Returns only when the program could not be started, with the reason in words.
std::string ExecSiblingProgram(std::string_view name, std::span<const std::string> args);

// How a program run by RunProgram ended: its exit status, or none when it could
// not be started (the reason in problem) or was ended by a signal.
struct ProgramEnd {
    bool started = false;
    std::optional<int> status;
    std::string problem;
};

// Runs program with args (UTF-8) after its own name and waits for it to end.
// Its standard output and error go to the files given (made or emptied), or
// where this process's go when a path is empty; it reads this process's input.
// posix_spawn on Linux, CreateProcessW on Windows.
ProgramEnd RunProgram(const std::filesystem::path& program, std::span<const std::string> args,
                      const std::filesystem::path& outputFile = {},
                      const std::filesystem::path& errorFile = {});

}  // namespace kelvo
