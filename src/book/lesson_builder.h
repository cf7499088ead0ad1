// The make-up of one lesson: a run of verses set as a lesson stream.
//
//   title      0xCC 0x00  the passage, "Genesis 1:1 - 3:24"
//   subtitle   0xC1 0x00  "Portion 1 of 355" ("Portions 11 and 12 of 355")
//   rule       0xC7 0xAC  between two books within the lesson
//   book       0xCC 0x00  the book's name where the book begins
//   chapter    0xC1 0x00  "Chapter 3" ("Psalm 23") where a chapter begins
//   verse      0x81 0x00  "<number> <text>": the number leads the text, set off
//                         by a space of the reader's face. A hanging label box (at
//                         most two maximum character widths) leaves no gap after two
//                         digits in a monospaced face, nor after three in DejaVu Sans.
//   closing    0xA2 0x00  the source text's name
//   end        three zero bytes
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "book/book_text.h"

namespace kelvo {

inline constexpr uint8_t kVerseStyle = 0x81;
inline constexpr uint8_t kVerseSecond = 0x00;  // no hanging label, indent 0
inline constexpr uint8_t kHeadingStyle = 0xCC;
inline constexpr uint8_t kChapterStyle = 0xC1;
inline constexpr uint8_t kBookRuleStyle = 0xC7;
inline constexpr uint8_t kBookRuleWidth = 0xAC;  // 24 % of the view's width
inline constexpr uint8_t kClosingStyle = 0xA2;
inline constexpr const char* kClosingText = "King James Version (Debian bible-kjv)";

// Bytes a verse takes in a lesson, headings left aside.
uint32_t VerseRecordBytes(const Verse& verse);

// "Genesis 1:1 - 3:24", "Obadiah 1:1 - Jonah 2:10".
std::string PassageTitle(const Verse& first, const Verse& last);

// The lesson stream for verses [first, last) of the book, whose title names the
// passage and whose second title line is `subtitle`.
std::vector<uint8_t> BuildLesson(const BookText& book, uint32_t first, uint32_t last,
                                 const std::string& subtitle);

}  // namespace kelvo
