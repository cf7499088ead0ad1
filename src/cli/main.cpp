// kelvo-cli: the reader's calendar, lessons and book tools on the command line.
//
//   kelvo-cli dates FROM TO
//   kelvo-cli lesson (--id ID | --date YYYY-MM-DD) [--book DIR] [--crlf]
//   kelvo-cli search [--case] [--from YYYY-MM-DD] [--book DIR] TEXT
//   kelvo-cli book ...
//
// Exit status: 0 done, 2 bad arguments, 3 a lesson could not be fetched; search
// exits 1 when it finds nothing.
#include <cstdio>
#include <string>
#include <vector>

#include "book/book_command.h"
#include "cli/dates_command.h"
#include "cli/lesson_command.h"
#include "cli/search_command.h"

namespace {

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: kelvo-cli dates FROM TO\n"
                 "       kelvo-cli lesson (--id ID | --date YYYY-MM-DD) [--book DIR] [--crlf]\n"
                 "       kelvo-cli search [--case] [--from YYYY-MM-DD] [--book DIR] TEXT\n"
                 "       kelvo-cli book pack OUTDIR | check [--book DIR]\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "dates") {
        return kelvo::RunDatesCommand(args);
    }
    if (command == "lesson") {
        return kelvo::RunLessonCommand(args);
    }
    if (command == "search") {
        return kelvo::RunSearchCommand(args);
    }
    if (command == "book") {
        return kelvo::RunBookCommand(args);
    }
    PrintUsage();
    return 2;
}
