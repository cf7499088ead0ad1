/*
 * Writes what commands print and turns failed writes into exit statuses. Day lines pile up in one
 * string that goes to standard output in pieces, and the closing check catches what the stream's
 * own buffer still held.
 */
#include "cli/command_output.h"

#include <cstdio>

#include "cli/exit_status.h"

namespace kelvo {

int CommandUsage::operator()(std::string_view why) const {
    const std::string text =
        "kelvo-cli " + std::string(command) + ": " + std::string(why) + "\n" + std::string(usage);
    std::fputs(text.c_str(), stderr);
    return kExitUsage;
}

int WriteDayLines(std::string_view command, AbsoluteDay first, AbsoluteDay last,
                  const std::function<void(std::string&, AbsoluteDay)>& appendDay) {
    constexpr size_t kFlushSize = 1 << 20;
    std::string out;
    // The 256 spare bytes leave room for the line that crosses the threshold, so a short one needs
    // no reallocation.
    out.reserve(kFlushSize + 256);
    const auto flush = [&out] {
        const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
        out.clear();
        return written;
    };
    bool ok = true;
    for (AbsoluteDay day = first; day <= last && ok; ++day) {
        appendDay(out, day);
        if (out.size() >= kFlushSize) ok = flush();
    }
    // This flushes the remainder, which may be empty: a write of 0 bytes counts as done.
    if (!(ok && flush() && std::fflush(stdout) == 0)) {
        std::fprintf(stderr, "kelvo-cli %.*s: could not write the output\n",
                     static_cast<int>(command.size()), command.data());
        return kExitNotWritten;
    }
    return kExitDone;
}

int CheckOutputWritten(int status) {
    const bool written = std::ferror(stdout) == 0 && std::fclose(stdout) == 0;
    // A command that already failed keeps its own status; only success is turned into
    // kExitNotWritten.
    if (!written && status == kExitDone) {
        std::fprintf(stderr, "kelvo-cli: could not write the output\n");
        return kExitNotWritten;
    }
    return status;
}

}  // namespace kelvo
