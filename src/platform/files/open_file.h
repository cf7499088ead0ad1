// Files by their full path: a C stdio stream opened from a path in the
// system's own form (bytes on Linux, UTF-16 on Windows, where a narrow name
// would go through the ANSI code page and lose what it cannot hold), and a
// path made from UTF-8 text such as a command-line word.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace kelvo {

// fopen of path with mode ("rb", "wb", ...); nullptr with errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// The path named by UTF-8 text.
std::filesystem::path PathFromUtf8(std::string_view text);

// The path as UTF-8 text, for messages.
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace kelvo
