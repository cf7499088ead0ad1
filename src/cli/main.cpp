// kelvo-cli: the reader's calendar, lessons, search, printing and book tools on the command line.
//
//   kelvo-cli dates FROM TO
//   kelvo-cli lesson (--id ID | --date YYYY-MM-DD) [--book DIR] [--crlf] [--cite]
//   kelvo-cli search [--case] [--from YYYY-MM-DD] [--book DIR] TEXT
//   kelvo-cli print (--id ID | --date YYYY-MM-DD) --pdf FILE [--margins L,T,R,B] [--font FACE,SIZE]
//   kelvo-cli progress [--year HEBREW-YEAR]
//   kelvo-cli book ...
//   kelvo-cli times FROM TO (--lat DEG --lon DEG [--tz ZONE] | --place NAME)
//   kelvo-cli today [--at YYYY-MM-DDTHH:MM] [--starts RULE] [location as for times]
//   kelvo-cli --help | --version
//   kelvo-cli ics FROM TO [--starts RULE] [location as for times] [--output FILE] [--book DIR]
//
// Exit status, the same for every command (cli/exit_status.h): 0 done, 1 a search
// found nothing, 2 bad arguments, 3 the book is at fault, 4 the output could not
// be written; progress uses 3 for a settings store that cannot be read.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/book_command.h"
#include "cli/command_output.h"
#include "cli/dates_command.h"
#include "cli/exit_status.h"
#include "cli/lesson_command.h"
#include "cli/search_command.h"
#ifdef KELVO_HAVE_SUN_TIMES
#include "cli/progress_command.h"
#include "cli/times_command.h"
#include "cli/today_command.h"
#endif
#include "platform/process/program_arguments.h"
#include "platform/process/sibling_program.h"
#include "version/version.h"

namespace {

void PrintUsage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: kelvo-cli dates FROM TO\n"
        "       kelvo-cli lesson (--id ID | --date YYYY-MM-DD) [--book DIR] [--crlf] [--cite]\n"
        "       kelvo-cli search [--case] [--from YYYY-MM-DD] [--book DIR] TEXT\n"
        "       kelvo-cli print (--id ID | --date YYYY-MM-DD) --pdf FILE\n"
        "                       [--margins LEFT,TOP,RIGHT,BOTTOM] [--font FACE,SIZE]\n"
        "       kelvo-cli progress [--year HEBREW-YEAR]\n"
        "       kelvo-cli book pack OUTDIR | check [--book DIR]\n"
        "       kelvo-cli times FROM TO (--lat DEG --lon DEG [--tz ZONE] | --place NAME)\n"
        "       kelvo-cli today [--at YYYY-MM-DDTHH:MM] "
        "[--starts midnight|sunset|nightfall|MINUTES]\n"
        "                       [--lat DEG --lon DEG [--tz ZONE] | --place NAME]\n"
        "       kelvo-cli ics FROM TO [--starts midnight|sunset|nightfall|MINUTES]\n"
        "                     [--lat DEG --lon DEG [--tz ZONE] | --place NAME]\n"
        "                     [--output FILE] [--book DIR]\n"
        "       kelvo-cli --help | --version\n");
}

// print needs Qt, so it lives in kelvo-cli-print beside this program, which
// takes this process over; a build without Qt has no print at all.
int RunPrint(const std::vector<std::string>& args) {
#ifdef KELVO_HAVE_PRINT
    const std::string problem = kelvo::ExecSiblingProgram("kelvo-cli-print", args);
    std::fprintf(stderr, "kelvo-cli print: printing is not available: %s\n", problem.c_str());
#else
    (void)args;
    std::fprintf(stderr, "kelvo-cli print: printing is not available in this build\n");
#endif
    return kelvo::kExitUsage;
}

// ics needs libical, which brings ICU with it, so it lives in kelvo-cli-ics
// beside this program, which takes this process over.
int RunIcs(const std::vector<std::string>& args) {
#ifdef KELVO_HAVE_SUN_TIMES
    std::vector<std::string> words = {"ics"};
    words.insert(words.end(), args.begin(), args.end());
    const std::string problem = kelvo::ExecSiblingProgram("kelvo-cli-ics", words);
    std::fprintf(stderr, "kelvo-cli ics: not available: %s\n", problem.c_str());
#else
    (void)args;
    std::fprintf(stderr, "kelvo-cli ics: not available in this build\n");
#endif
    return kelvo::kExitUsage;
}

// times, today and progress, where the build has the sun's position and the
// zone database.
int RunSun(const std::string& command, const std::vector<std::string>& args) {
#ifdef KELVO_HAVE_SUN_TIMES
    if (command == "times") return kelvo::RunTimesCommand(args);
    if (command == "today") return kelvo::RunTodayCommand(args);
    return kelvo::RunProgressCommand(args);
#else
    (void)args;
    std::fprintf(stderr, "kelvo-cli %s: not available in this build\n", command.c_str());
    return kelvo::kExitUsage;
#endif
}

int RunCommand(const std::string& command, const std::vector<std::string>& args) {
    if (command == "--help" || command == "-h") {
        PrintUsage(stdout);
        return kelvo::kExitDone;
    }
    if (command == "--version") {
        std::printf("kelvo-cli %s\n", kelvo::kVersion);
        return kelvo::kExitDone;
    }
    if (command == "dates") {
        return kelvo::RunDatesCommand(args);
    }
    if (command == "lesson") {
        return kelvo::RunLessonCommand(args);
    }
    if (command == "search") {
        return kelvo::RunSearchCommand(args);
    }
    if (command == "print") {
        return RunPrint(args);
    }
    if (command == "times" || command == "today" || command == "progress") {
        return RunSun(command, args);
    }
    if (command == "ics") {
        return RunIcs(args);
    }
    if (command == "book") {
        return kelvo::RunBookCommand(args);
    }
    if (command.starts_with('-')) {
        std::fprintf(stderr, "kelvo-cli: unknown option %s\n", command.c_str());
    } else {
        std::fprintf(stderr, "kelvo-cli: unknown command %s\n", command.c_str());
    }
    PrintUsage(stderr);
    return kelvo::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    kelvo::UseBinaryStandardStreams();
    std::vector<std::string> args = kelvo::ProgramArguments(argc, argv);
    if (args.empty()) {
        PrintUsage(stderr);
        return kelvo::kExitUsage;
    }
    const std::string command = args.front();
    args.erase(args.begin());
    return kelvo::CheckOutputWritten(RunCommand(command, args));
}
