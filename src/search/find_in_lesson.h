// Finding a short 8-bit text in the records of one lesson.
//
// A lesson is searched record by record: a match lies inside one record's text
// and never spans two records or touches a record's two header bytes. The
// search scans the whole stream for candidates 16 bytes at a time (a candidate
// has the pattern's first and last byte in place), and only for a candidate
// walks the records up to it to see whether it lies in a text. A lesson without
// the text is thus read once and never walked. Nothing is allocated per lesson,
// and nothing is read outside the lesson's span.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kelvo {

enum class MatchCase { No, Yes };

// Hits end within the first 65535 bytes of a lesson, the part a view's 16-bit
// hit range can name.
inline constexpr uint32_t kSearchableEnd = 0xFFFF;

// The search text prepared once for many lessons. Without match case only the
// 26 ASCII letters are folded; bytes from 0x80 up match only themselves. The
// pattern ends at its first 0 byte, as an 8-bit C string would.
class SearchPattern {
  public:
    SearchPattern(std::string_view text, MatchCase matchCase);

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::string_view text() const { return {original_.data(), size_}; }
    MatchCase matchCase() const { return matchCase_; }

    // Whether the pattern agrees with the bytes at p (size() of them).
    bool MatchesAt(const uint8_t* p) const;
    // The first position in [begin, end) where the whole pattern fits before
    // end and agrees, or end.
    const uint8_t* Find(const uint8_t* begin, const uint8_t* end) const;

    static constexpr size_t kMaxSize = 255;

  private:
    size_t size_ = 0;
    MatchCase matchCase_;
    std::array<char, kMaxSize> original_{};
    std::array<uint8_t, kMaxSize> folded_{};  // the pattern, letters in lower case
    std::array<uint8_t, kMaxSize> orMask_{};  // 0x20 where a letter is folded, else 0
};

// The position of the first occurrence of pattern in text, comparing ASCII
// letters without regard to case; nullopt when text is empty or holds none.
std::optional<size_t> FindNoCase(std::string_view text, std::string_view pattern);

// The stream offset of the first occurrence of the pattern at or after start,
// inside one record's text, or 0 when there is none (no occurrence can start
// at offset 0). An empty pattern finds nothing.
uint32_t FindInLesson(std::span<const uint8_t> lesson, uint32_t start,
                      const SearchPattern& pattern);

}  // namespace kelvo
