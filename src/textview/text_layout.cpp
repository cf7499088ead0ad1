// Paragraph layout in one pass over the stream.
//
// The pass carries the selected style key and its line height, the running
// indent (where the paragraph's lines start, in from the column's left edge or,
// for right-aligned text, its right edge), the label box width of the line
// being made, and the previous record's second byte for continuation records.
// Each text line is found (FindBreak) and then placed (PlaceLine); rules and
// text lines share the alignment (AlignedX).
#include "textview/text_layout.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>

#include "content/lesson_stream.h"
#include "textview/line_walk.h"
#include "textview/text_helpers.h"

namespace kelvo {

namespace {

// The seam through which tests make the line table's allocation fail
// (SetLineAllocationBudget): how many more succeed; negative, no limit.
int32_t g_lineAllocationSeam = -1;

constexpr uint32_t kMaxVisualLines = 0xFFFF;
// A labelled paragraph's indent keeps its 16 bits less the hang code's.
constexpr int32_t kIndentWithoutHang = 0xFFFF & ~int32_t{kHangMask};

uint16_t To16(int64_t value) {
    return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, 0xFFFF));
}

TextMetrics MetricsOf(const TextView& view) {
    return view.dc ? view.dc->GetTextMetrics() : TextMetrics{};
}

bool Contains(const ContentBuffer& owner, std::span<const uint8_t> text) {
    if (!owner.bytes || !text.data()) return false;
    const uint8_t* begin = owner.bytes.get();
    return text.data() >= begin && text.data() < begin + owner.size + 2;
}

bool RestIsSpaces(std::string_view text, size_t from) {
    return text.find_first_not_of(' ', from) == std::string_view::npos;
}

enum class Room { Ok, Full, NoMemory };

class LayoutPass {
  public:
    LayoutPass(TextView& view, std::span<const uint8_t> stream) : view_(view), stream_(stream) {}

    // Runs the pass; kLayoutDone or kLayoutNoMemory.
    int32_t Run() {
        std::optional<CanvasStateSaver> saved;
        if (view_.dc) saved.emplace(*view_.dc);
        SelectStyleFont(&view_, 0x0001);
        height_ = MetricsOf(view_).tmHeight;
        return Walk();
    }

  private:
    int32_t Walk() {
        LessonWalker walker(stream_.first(std::min<size_t>(stream_.size(), kMaxStreamOffset)));
        ParagraphRecord record;
        while (walker.Next(record)) {
            if (record.textOffset > kMaxStreamOffset) break;
            int hang = HangCodeOf(record.second);
            if (hang > 0 && !record.text.empty() && record.text[0] == ' ' && lines_ > 0) {
                indent_ += IndentOf(record.second) - IndentOf(previousSecond_);
                hang = 0;
            } else {
                indent_ = record.second;
            }
            previousSecond_ = record.second;
            Room room = record.isRule() ? LayOutRule(record) : LayOutText(record, hang);
            if (room == Room::NoMemory) return kLayoutNoMemory;
            if (room == Room::Full) break;
        }
        view_.lines[lines_] = TextLine{};
        uint32_t visual = lines_ + blanks_;
        if (lines_ > 0 && (view_.lines[lines_ - 1].style & kStyleBlankAfter)) {
            view_.lines[lines_ - 1].style &= static_cast<uint8_t>(~kStyleBlankAfter);
            --visual;
        }
        view_.visualLines = static_cast<uint16_t>(visual);
        view_.lineCount = static_cast<uint16_t>(lines_);
        return kLayoutDone;
    }

    // Room for line lines_, growing the table; Full once the 16-bit visual
    // line count could not take this line and its blank line.
    Room MakeRoom() {
        if (lines_ + blanks_ + 2 > kMaxVisualLines) return Room::Full;
        if (lines_ >= view_.lineCapacity &&
            GrowLineTable(&view_, static_cast<uint16_t>(lines_)) != 0)
            return Room::NoMemory;
        return Room::Ok;
    }

    // Where a line of the given extent begins: start pixels in from the column's
    // left edge, or from its right edge when right-aligned; a centred line is
    // centred in the room the start leaves, shifted by the paragraph's indent.
    int64_t AlignedX(uint8_t style, int32_t indent, int32_t start, int32_t extent) const {
        const int32_t columnLeft = view_.x;
        const int32_t columnWidth = view_.width;
        switch (style & kStyleAlignMask) {
            case kStyleAlignRight:
                return int64_t{columnLeft} + columnWidth - extent - start;
            case kStyleAlignCenter:
                return int64_t{columnLeft} + indent + (int64_t{columnWidth} - extent - start) / 2;
            default:
                return int64_t{columnLeft} + start;
        }
    }

    Room LayOutRule(const ParagraphRecord& record) {
        if (record.second == 0) return Room::Ok;
        if (Room room = MakeRoom(); room != Room::Ok) return room;
        const int32_t length = RuleLength(record.second, view_.width);
        TextLine& line = view_.lines[lines_];
        line = TextLine{};
        line.offset = static_cast<uint16_t>(record.textOffset);
        line.x = To16(AlignedX(record.style, 0, 0, length));
        line.width = To16(length);
        line.height = To16(height_);
        line.style = record.style;
        if (record.style & kStyleBlankAfter) ++blanks_;
        ++lines_;
        return Room::Ok;
    }

    // One line's share of a paragraph: where it starts in the record's text (its
    // label's first character), where its text after the label starts, how many
    // characters of that text it holds and their extent.
    struct LineBreak {
        int32_t lineStart = 0;
        int32_t textStart = 0;
        int32_t count = 0;
        int32_t extent = 0;
    };

    // Finds the break of the line that starts at from (not a space): the most
    // characters that fit in the column after the indent and the label box,
    // moved back to the last space or hyphen when a word would be cut, and at
    // least one character when no label takes the line.
    LineBreak FindBreak(std::string_view text, int32_t from, int32_t labelWidth) const {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        const int32_t length = static_cast<int32_t>(text.size());
        int32_t s = from;
        int32_t available = view_.width - indent_;
        if (labelWidth > 0) {
            // The label runs to the next space; the line's text starts after the
            // spaces that follow it.
            while (s < length && text[s] != ' ') ++s;
            while (s < length && text[s] == ' ') ++s;
            available = std::max(available - labelWidth, 0);
        }
        int32_t n = length - s;
        FitText(view_.dc, bytes + s, available, n);
        if (s + n < length && text[s + n] != ' ') {
            int32_t k = n - 1;
            while (k >= 1 && text[s + k] != ' ' && text[s + k] != '-') --k;
            if (k >= 1) {
                n = text[s + k] == ' ' ? k : k + 1;
                FitText(view_.dc, bytes + s, available, n);
            }
        }
        if (n == 0 && labelWidth == 0 && s < length) {
            // Not even one character fits: take one anyway, so the pass ends.
            n = 1;
            available = INT32_MAX;
            FitText(view_.dc, bytes + s, available, n);
            n = 1;
        }
        return {from, s, n, available};
    }

    // Writes the line of a break into the table; the paragraph's later lines
    // start where this one's text does.
    void PlaceLine(const ParagraphRecord& record, const LineBreak& cut, int32_t labelWidth,
                   bool lastLine) {
        const int32_t start = indent_ + labelWidth;
        TextLine& line = view_.lines[lines_];
        line.offset = static_cast<uint16_t>(record.textOffset + cut.lineStart);
        line.count = static_cast<uint16_t>(cut.count);
        line.x = To16(AlignedX(record.style, indent_, start, cut.extent));
        line.hang = To16(labelWidth);
        line.width = To16(cut.extent);
        line.height = To16(height_);
        // Only the paragraph's last line keeps the blank-line bit.
        if (lastLine) {
            line.style = record.style;
            if (record.style & kStyleBlankAfter) ++blanks_;
        } else {
            line.style = record.style & static_cast<uint8_t>(~kStyleBlankAfter);
        }
        indent_ = start;
        ++lines_;
    }

    Room LayOutText(const ParagraphRecord& record, int hang) {
        if ((record.style & kStyleKeyMask) != (key_ & kStyleKeyMask)) {
            SelectStyleFont(&view_, record.style);
            height_ = MetricsOf(view_).tmHeight;
        }
        key_ = record.style;
        int32_t labelWidth = 0;
        if (hang > 0) {
            indent_ &= kIndentWithoutHang;
            labelWidth = (hang + 1) * (view_.dc ? view_.dc->GetMaxCharWidth() : 0) / 2;
        }
        if (indent_ < 0 || indent_ >= view_.width) indent_ = 0;

        const std::string_view text = record.text;
        const int32_t length = static_cast<int32_t>(text.size());
        int32_t s = 0;
        while (true) {
            while (s < length && text[s] == ' ') ++s;
            if (s >= length) return Room::Ok;
            if (Room room = MakeRoom(); room != Room::Ok) return room;
            const LineBreak cut = FindBreak(text, s, labelWidth);
            s = cut.textStart + cut.count;
            // Trailing spaces pushed past the break do not make another line, so
            // the line before them is the paragraph's last.
            PlaceLine(record, cut, labelWidth, RestIsSpaces(text, s));
            labelWidth = 0;
        }
    }

    TextView& view_;
    std::span<const uint8_t> stream_;
    uint16_t key_ = 0x0001;
    int32_t height_ = 0;
    int32_t indent_ = 0;  // where the paragraph's lines start, in from the column's edge
    uint8_t previousSecond_ = 0;
    uint32_t lines_ = 0;
    uint32_t blanks_ = 0;
};

int32_t LayOut(TextView* view, std::span<const uint8_t> text, Release release,
               ContentBuffer* handed) {
    if (!view) return kLayoutNullView;
    view->hitStart = view->hitEnd = 0;
    view->visualLines = view->maxFirstLine = 0;
    if (!text.data()) {
        if (release == Release::Yes) {
            view->text = {};
            view->ownedText = ContentBuffer{};
        }
        return kLayoutNoText;
    }
    {
        LessonWalker walker(text.first(std::min<size_t>(text.size(), kMaxStreamOffset)));
        ParagraphRecord first;
        if (!walker.Next(first) || (!first.isRule() && first.text.empty())) return kLayoutRefused;
    }
    if (release == Release::Yes) {
        view->text = {};
        if (!Contains(view->ownedText, text)) view->ownedText = ContentBuffer{};
    }
    if (!view->lines || view->lineCapacity == 0) {
        view->lines = AllocateLines(kLineTableStep + 1);
        if (!view->lines) {
            view->lineCapacity = 0;
            return kLayoutNoMemory;
        }
        view->lineCapacity = kLineTableStep;
    }
    int32_t result = LayoutPass(*view, text).Run();
    if (result != kLayoutDone) return result;
    if (handed) view->ownedText = std::move(*handed);
    view->text = text;
    UpdateMaxFirstLine(view);
    return kLayoutDone;
}

}  // namespace

std::unique_ptr<TextLine[]> AllocateLines(uint32_t count) {
    if (g_lineAllocationSeam == 0) return nullptr;
    if (g_lineAllocationSeam > 0) --g_lineAllocationSeam;
    return std::unique_ptr<TextLine[]>(new (std::nothrow) TextLine[count]);
}

void SetLineAllocationBudget(int32_t successes) {
    g_lineAllocationSeam = successes;
}

int32_t SetViewText(TextView* view, std::span<const uint8_t> text, Release release) {
    return LayOut(view, text, release, nullptr);
}

int32_t SetViewText(TextView* view, ContentBuffer text) {
    std::span<const uint8_t> stream = text ? text.span() : std::span<const uint8_t>{};
    return LayOut(view, stream, Release::Yes, &text);
}

int32_t ResizeView(TextView* view, int32_t width, int32_t height) {
    if (!view) return kLayoutNullView;
    if (width <= 0 || height <= 0) return kResizeBadSize;
    view->height = height;
    view->width = width;
    return SetViewText(view, view->text, Release::No);
}

int32_t UpdateMaxFirstLine(TextView* view) {
    if (!view || !view->lines || view->visualLines == 0 || view->lineCount == 0) return -1;
    int32_t rem = view->height;
    int32_t n = 0;
    for (int32_t j = view->lineCount - 1; j >= 0; --j) {
        const TextLine& line = view->lines[j];
        if (rem < line.height) break;
        rem -= VisualRows(line) * line.height;
        n += VisualRows(line);
    }
    if (rem < 0) --n;
    view->maxFirstLine = static_cast<uint16_t>(std::max(0, view->visualLines - n));
    return view->maxFirstLine;
}

int32_t ScrollToOffset(TextView* view, uint32_t offset) {
    if (!view || !view->lines) return 0;
    bool found = false;
    const LinePosition at = WalkLines(*view, [&](int32_t, const TextLine& line, int32_t) {
        found = line.offset <= offset && offset <= uint32_t{line.offset} + line.count;
        return !found;
    });
    if (!found) return 0;
    view->firstLine = static_cast<uint16_t>(std::min<int32_t>(at.row, view->maxFirstLine));
    return 1;
}

std::optional<uint32_t> FirstVisibleOffset(const TextView& view) {
    std::optional<uint32_t> offset;
    WalkLines(view, [&](int32_t, const TextLine& line, int32_t row) {
        // The first line whose rows reach past firstLine is the first one seen.
        if (row + VisualRows(line) <= view.firstLine) return true;
        offset = line.offset;
        return false;
    });
    return offset;
}

int32_t GrowLineTable(TextView* view, uint16_t index) {
    if (!view) return -2;
    const uint32_t capacity = view->lines ? view->lineCapacity : 0;
    // The capacity is 16-bit: the last step stops at 65535 lines.
    const uint32_t grown = std::min<uint32_t>(capacity + kLineTableStep, 0xFFFF);
    std::unique_ptr<TextLine[]> table = grown > capacity ? AllocateLines(grown + 1) : nullptr;
    if (!table) {
        if (view->lines && index <= capacity) view->lines[index] = TextLine{};
        return -2;
    }
    if (view->lines) std::copy_n(view->lines.get(), capacity, table.get());
    view->lines = std::move(table);
    view->lineCapacity = static_cast<uint16_t>(grown);
    return 0;
}

}  // namespace kelvo
