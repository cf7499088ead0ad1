// Running another program of this installation: one that sits in the same
// folder as the running executable (kelvo-cli hands "print", the one command
// that needs Qt, to kelvo-cli-print, so that its other commands load no Qt).
#pragma once

#include <filesystem>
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

// Replaces this process with the sibling program name, given args after its
// own name: its output, error stream and exit status become this process's.
// Returns only when the program could not be started, with the reason in words.
std::string ExecSiblingProgram(std::string_view name, std::span<const std::string> args);

}  // namespace kelvo
