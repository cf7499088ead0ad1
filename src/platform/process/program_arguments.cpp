// ProgramArguments and UseBinaryStandardStreams: argv and nothing on Linux;
// CommandLineToArgvW and _setmode on Windows.
#include "platform/process/program_arguments.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#endif

namespace kelvo {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words != nullptr) {
        std::vector<std::string> args;
        for (int i = 1; i < count; ++i) {
            // With a length of -1 the count includes the terminating zero, so "abc" gives 4 and a
            // word of 3 bytes. An empty argument gives 1 and is kept as an empty word.
            const int size =
                WideCharToMultiByte(CP_UTF8, 0, words[i], -1, nullptr, 0, nullptr, nullptr);
            std::string word(size > 0 ? static_cast<size_t>(size - 1) : 0, '\0');
            if (size > 1)
                WideCharToMultiByte(CP_UTF8, 0, words[i], -1, word.data(), size, nullptr, nullptr);
            args.push_back(std::move(word));
        }
        LocalFree(words);
        return args;
    }
#endif
    // Also reached on Windows when the command line could not be split. With argc 0 the range is
    // empty instead of starting past its end.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseBinaryStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace kelvo
