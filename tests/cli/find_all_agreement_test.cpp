// Find All, Search Again and kelvo-cli search agree hit for hit: over a book of
// generated lessons in every lesson of both schedules, for several texts, both
// cases and start days in both schedules, the list (FindAllHits), the walk
// stepped as the reader steps Search Again, and the command's output name the
// same hits, in the same order, with the same day.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calendar/day_state.h"
#include "calendar/hebrew_calendar.h"
#include "cli_runner.h"
#include "content/fetch_content.h"
#include "crafted_book.h"
#include "lesson_generator.h"
#include "search/hit_list.h"

namespace kelvo {
namespace {

// Bytes below 0x80 are the same in both encodings and are copied. Latin-1 values from 0x80 up
// equal the code points U+0080 to U+00FF, so two UTF-8 bytes hold each of them.
std::string Latin1ToUtf8(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<uint8_t>(c);
        if (b < 0x80) {
            out += c;
        } else {
            // The top two bits go into the lead byte and the low six into the second: 0xE9 gives
            // 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

// "date lesson offset" of each hit, one per line.
using HitLines = std::vector<std::string>;

// The layout is relied on below: with a four-digit year and a lesson of four hex digits, as in
// "2026-12-18 0x1A08 57", the offset starts at index 18.
std::string HitLine(AbsoluteDay day, LessonId lesson, uint32_t offset) {
    char text[64];
    std::snprintf(text, sizeof text, "%s 0x%04X %u", IsoDateText(day).c_str(),
                  static_cast<unsigned>(lesson), static_cast<unsigned>(offset));
    return text;
}

// The returned position holds a span taken from shown, not bytes of its own, so the caller must
// keep the buffer alive and unchanged for as long as the position is used.
SearchPosition ReaderOn(const BlockSource& book, AbsoluteDay day, ContentBuffer& shown) {
    SearchPosition position;
    position.hebrewDate = HebrewFromAbsolute(day);
    position.lessonId = LessonOfHebrewDate(position.hebrewDate);
    shown = FetchContent(book, position.lessonId);
    position.lesson = shown.span();
    return position;
}

// Search Again pressed until it shows a hit it has shown before.
HitLines SteppedWalk(const BlockSource& book, const SearchPattern& pattern, AbsoluteDay day) {
    ContentBuffer shown;
    SearchPosition position = ReaderOn(book, day, shown);
    HitLines lines;
    std::set<std::pair<LessonId, uint32_t>> seen;
    while (true) {
        SearchHit hit = FindNextHit(book, pattern, position);
        if (hit.place == HitPlace::None) break;
        // Only a hit in another lesson brings a new day and new content. The buffer takes over the
        // lesson's bytes first and the span is taken from it afterwards, because the old span
        // belongs to the content just replaced. Any other hit keeps the day and lesson and moves
        // only the offset.
        if (hit.place == HitPlace::OtherLesson) {
            day = hit.day;
            shown = std::move(hit.lesson);
            position.lesson = shown.span();
            position.lessonId = hit.lessonId;
            position.hebrewDate = HebrewFromAbsolute(day);
        }
        // The key is lesson and offset without the day, so a hit met again on a later day also
        // ends the walk. The check comes before the line is added, which keeps the repeated hit
        // out of the result.
        if (!seen.emplace(position.lessonId, hit.offset).second) break;
        position.hitStart = hit.offset;
        lines.push_back(HitLine(day, position.lessonId, hit.offset));
    }
    return lines;
}

// One generated book serves the whole suite in two forms with the same bytes: blocks in memory for
// the library calls, and files in a folder for the command, which is given the folder with --book.
class FindAllAgreement : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::map<LessonId, std::vector<uint8_t>> lessons;
        // The second argument varies with the id from 300 to 1199. For 0x0101, which is 257, 257 *
        // 37 = 9509 leaves 509 after division by 900, so it is 809.
        for (uint32_t id = 0; id < 0x2000; ++id) {
            if (!IsScheduledLesson(id)) continue;
            lessons.emplace(static_cast<LessonId>(id), GenerateLesson(id, 300 + (id * 37) % 900));
        }
        std::string pattern = ::testing::TempDir() + "kelvo_findallXXXXXX";
        ASSERT_NE(MakeTempFolder(pattern.data()), nullptr);
        dir_ = new std::filesystem::path(pattern);
        book_ = new MemoryBlockSource;
        for (auto& [number, bytes] : CraftedBlocks(lessons)) {
            // The file is written before SetBlock, because the move there gives the bytes away.
            // The stream closes at the end of each round, so the files are complete before a test
            // runs the command.
            std::ofstream out(*dir_ / (std::to_string(number) + ".bin"), std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            book_->SetBlock(number, std::move(bytes));
        }
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(*dir_);
        delete dir_;
        delete book_;
    }

    static std::filesystem::path* dir_;
    static MemoryBlockSource* book_;
};

std::filesystem::path* FindAllAgreement::dir_ = nullptr;
MemoryBlockSource* FindAllAgreement::book_ = nullptr;

// The list is the common side of both comparisons: its lines must equal the stepped walk's, and
// the same lines with their excerpts must equal the command's whole output. The walk and the
// command then agree with each other too.
TEST_F(FindAllAgreement, ListSearchAgainAndCommandAgreeHitForHit) {
    struct Case {
        const char* text;
        MatchCase matchCase;
    };
    const Case texts[] = {
        {"the", MatchCase::No},     {"Soul", MatchCase::No},   {"Soul", MatchCase::Yes},
        {"wisdom", MatchCase::Yes}, {"of the", MatchCase::No}, {"radiance", MatchCase::No},
        {"qzxv", MatchCase::No},
    };
    // Common and leap schedules, 19 Kislev where the schedule year turns,
    // Tishrei (the previous year's schedule) and Adar II.
    const char* days[] = {"2010-07-21", "2010-12-26", "2011-03-20", "2010-09-09", "2011-11-01"};
    size_t total = 0;
    for (const char* from : days) {
        int month = 0, day = 0, year = 0;
        ASSERT_EQ(std::sscanf(from, "%d-%d-%d", &year, &month, &day), 3);
        const AbsoluteDay start = AbsoluteFromGregorian(month, day, year);
        for (const Case& c : texts) {
            SCOPED_TRACE(std::string(from) + " \"" + c.text + "\"" +
                         (c.matchCase == MatchCase::Yes ? " match case" : ""));
            const SearchPattern pattern(c.text, c.matchCase);
            ContentBuffer shown;
            // The buffer is declared outside the call because the position made by ReaderOn points
            // into it while FindAllHits runs.
            const HitList list = FindAllHits(*book_, pattern, ReaderOn(*book_, start, shown));
            HitLines listed;
            std::string expectedOutput;
            for (const ListedHit& hit : list.hits) {
                const HitLesson& lesson = list.LessonOf(hit);
                listed.push_back(HitLine(lesson.day, lesson.lessonId, hit.offset));
                // A line of output is the hit's line, a space and the excerpt, with "..." on each
                // side where the excerpt was cut. The excerpt is converted because the command
                // prints UTF-8.
                expectedOutput += listed.back() + " " + (hit.cutBefore ? "..." : "") +
                                  Latin1ToUtf8(list.Excerpt(hit)) + (hit.cutAfter ? "..." : "") +
                                  "\n";
            }
            EXPECT_EQ(listed, SteppedWalk(*book_, pattern, start));

            std::vector<std::string> args = {"search", "--book", dir_->string(), "--from", from};
            if (c.matchCase == MatchCase::Yes) args.push_back("--case");
            args.push_back(c.text);
            const CliResult r = RunCli(args);
            // As with grep, finding nothing is status 1 and not an error; the output must then be
            // empty.
            EXPECT_EQ(r.status, list.hits.empty() ? 1 : 0) << r.err;
            EXPECT_EQ(r.out, expectedOutput);
            total += list.hits.size();
        }
    }
    EXPECT_GT(total, 10000u);  // the texts are common enough to test something
}

// The same on the built-in book for its most common word.
TEST(FindAllBuiltIn, ListAndCommandAgreeForTheCommonestWord) {
    const AbsoluteDay start = AbsoluteFromGregorian(12, 18, 2026);
    const SearchPattern pattern("the", MatchCase::No);
    ContentBuffer shown;
    const HitList list =
        FindAllHits(BuiltInBlocks(), pattern, ReaderOn(BuiltInBlocks(), start, shown));
    // Without --book the command searches its built-in book, the one the list above was made from;
    // --from names the same day as start.
    const CliResult r = RunCli({"search", "--from", "2026-12-18", "the"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream out(r.out);
    std::string line;
    size_t n = 0;
    for (; std::getline(out, line) && n < list.hits.size(); ++n) {
        const ListedHit& hit = list.hits[n];
        const HitLesson& lesson = list.LessonOf(hit);
        // The date fills indexes 0 to 9 and the lesson 11 to 16, with spaces at 10 and 17. The
        // search for a space from 18 therefore finds the one after the offset, and the excerpt is
        // left out of the comparison.
        ASSERT_EQ(line.substr(0, line.find(' ', 18)),
                  HitLine(lesson.day, lesson.lessonId, hit.offset))
            << "hit " << n;
    }
    EXPECT_EQ(n, list.hits.size());
    EXPECT_FALSE(std::getline(out, line));
    EXPECT_GT(list.hits.size(), 80000u);
}

}  // namespace
}  // namespace kelvo
