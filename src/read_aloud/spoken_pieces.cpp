#include "read_aloud/spoken_pieces.h"

#include <algorithm>
#include <string_view>

#include "content/lesson_stream.h"
#include "textview/line_walk.h"

namespace kelvo {
namespace {

// The view keeps 16-bit offsets: a piece must end where it can be marked.
constexpr uint32_t kMarkableEnd = 0xFFFF;

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// What is said of a record: the text after a hanging label (a record that
// continues the item before it has none) with the spaces at either end and
// runs of spaces inside collapsed to one.
std::u16string SaidText(const ParagraphRecord& record, bool continues) {
    std::string_view text = record.text;
    size_t from = 0;
    while (from < text.size() && IsSpace(text[from])) ++from;
    if (HangCodeOf(record.second) > 0 && !continues) {
        while (from < text.size() && !IsSpace(text[from])) ++from;  // the label
    }
    std::u16string said;
    bool space = false;
    for (size_t i = from; i < text.size(); ++i) {
        if (IsSpace(text[i])) {
            space = true;
            continue;
        }
        if (space && !said.empty()) said += u' ';
        space = false;
        said += static_cast<char16_t>(static_cast<uint8_t>(text[i]));
    }
    return said;
}

}  // namespace

std::vector<SpokenPiece> SpokenPieces(std::span<const uint8_t> lesson) {
    std::vector<SpokenPiece> pieces;
    LessonWalker walker(lesson);
    ParagraphRecord record;
    bool first = true;
    while (walker.Next(record)) {
        // A labelled record that starts with a space continues the one before it,
        // as the layout takes it, except at the lesson's start.
        const bool continues = !first && !record.text.empty() && IsSpace(record.text.front());
        first = false;
        if (record.isRule()) continue;
        const uint32_t end = record.textOffset + static_cast<uint32_t>(record.text.size());
        if (end > kMarkableEnd) break;
        std::u16string said = SaidText(record, continues);
        if (said.empty()) continue;
        pieces.push_back({record.textOffset, end, std::move(said)});
    }
    return pieces;
}

size_t FirstPieceFrom(std::span<const SpokenPiece> pieces, uint32_t offset) {
    const auto it = std::find_if(pieces.begin(), pieces.end(),
                                 [&](const SpokenPiece& piece) { return piece.end > offset; });
    return static_cast<size_t>(it - pieces.begin());
}

std::optional<PieceRows> RowsOfPiece(const TextView& view, const SpokenPiece& piece) {
    std::optional<PieceRows> rows;
    WalkLines(view, [&](int32_t, const TextLine& line, int32_t row) {
        if (IsRuleLine(line)) return true;
        const uint32_t lineEnd = uint32_t{line.offset} + line.count;
        // A line belongs to the piece when it starts inside the piece's range, or
        // the piece starts inside the line's.
        const bool inside = (line.offset >= piece.start && line.offset < piece.end) ||
                            (piece.start >= line.offset && piece.start < lineEnd);
        if (inside) {
            if (!rows) rows = PieceRows{row, row};
            rows->last = row;
            return true;
        }
        return !rows;  // past the piece once its lines are behind
    });
    return rows;
}

std::optional<uint16_t> ScrollForPiece(const TextView& view, const SpokenPiece& piece) {
    if (view.linesDrawn <= 0) return std::nullopt;
    const std::optional<PieceRows> rows = RowsOfPiece(view, piece);
    if (!rows) return std::nullopt;
    const int32_t shownEnd = int32_t{view.firstLine} + view.linesDrawn;  // one past the last row
    if (rows->first >= view.firstLine && rows->last < shownEnd) return std::nullopt;
    const int32_t target = std::min<int32_t>(rows->first, view.maxFirstLine);
    if (target == view.firstLine) return std::nullopt;
    return static_cast<uint16_t>(target);
}

}  // namespace kelvo
