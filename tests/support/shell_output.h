// What a shell command writes on its standard output, for tests that read
// files back with outside tools (pdftotext, pdffonts).
#pragma once

#include <cstdio>
#include <string>

namespace kelvo {

inline std::string ShellOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        size_t n = 0;
        while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
        pclose(pipe);
    }
    return out;
}

}  // namespace kelvo
