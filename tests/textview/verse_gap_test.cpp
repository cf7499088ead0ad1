// Verse numbers keep a visible gap before their text, in every installed face
// and at small and large sizes, over the lessons of the built-in book that hold
// two- and three-digit verses (Psalm 119 among them).
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "content/fetch_content.h"
#include "content/lesson_stream.h"
#include "platform/canvas/qt_canvas.h"
#include "textview/text_helpers.h"
#include "textview/text_layout.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// Checks the space after verse numbers by laying out real lessons in each installed font family at
// six sizes. The lessons are collected once and stay owned by the test, because every view reads
// the same bytes again. Lines that open a record with digits are then judged in one of two ways: a
// hanging label's box must be wide enough for the number and a space, and a number set inline must
// be followed by a space character.
FontSpec Face(const QString& family, int32_t points) {
    FontSpec spec;
    // The name is cut one unit short of the capacity, since copy writes no terminating zero of its
    // own.
    const std::u16string face = family.toStdU16String().substr(0, kFaceNameCapacity - 1);
    face.copy(spec.faceName, face.size());
    spec.pointSize = points;
    return spec;
}

// Measures with the font currently selected into the canvas, so the caller must select the line's
// font first. The buffer is declared here so that it outlives the wide view made from it.
int32_t Extent(Canvas& dc, const uint8_t* text, int32_t count) {
    WideBuffer buffer;
    const std::u16string_view wide = ToWide(text, count, buffer);
    return dc.GetTextExtentPoint32(wide.data(), static_cast<int32_t>(wide.size())).cx;
}

// The stream offsets where records' texts begin.
std::set<uint32_t> RecordStarts(const ContentBuffer& lesson) {
    std::set<uint32_t> starts;
    LessonWalker walker(lesson.span());
    ParagraphRecord record;
    while (walker.Next(record)) starts.insert(record.textOffset);
    return starts;
}

// The common-schedule lessons that hold a verse numbered 100 or more.
std::vector<ContentBuffer> LessonsWithThreeDigitVerses() {
    std::vector<ContentBuffer> lessons;
    for (uint32_t month = 1; month <= 13; ++month)
        for (uint32_t day = 1; day <= 30; ++day) {
            // The key holds the day in the low byte and the month above it: day 3 of month 2 is 3
            // | 512 = 515. Dates that yield no lesson are skipped.
            ContentBuffer lesson = FetchContent(BuiltInBlocks(), day | (month << 8));
            if (!lesson) continue;
            LessonWalker walker(lesson.span());
            ParagraphRecord record;
            // Once set it stays set, so later records cannot undo a match. The lesson is moved
            // into the list only after the walker has finished reading it.
            bool found = false;
            while (walker.Next(record)) found = found || record.text.starts_with("100 ");
            if (found) lessons.push_back(std::move(lesson));
        }
    return lessons;
}

TEST(VerseGap, NumbersKeepASpaceBeforeTheirTextInEveryFace) {
    const std::vector<ContentBuffer> lessons = LessonsWithThreeDigitVerses();
    // An empty list of lessons or families would let the loops below pass without checking
    // anything.
    ASSERT_FALSE(lessons.empty()) << "no lesson holds a verse 100";
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    QImage image = MakeBackingImage(700, 500, 96);
    QtCanvas canvas(&image);
    const Rect rect{0, 0, 700, 500};
    const uint8_t space = ' ';
    for (const QString& family : families) {
        for (const int32_t points : {6, 9, 12, 16, 24, 40}) {
            SCOPED_TRACE(family.toStdString() + " " + std::to_string(points) + " pt");
            auto view = CreateView(&canvas, &rect, Face(family, points), 100);
            // Shared by all lessons of one face and size, so a bad face reports three failures at
            // most instead of one for each verse.
            int failures = 0;
            for (const ContentBuffer& lesson : lessons) {
                const std::set<uint32_t> starts = RecordStarts(lesson);
                // Release::No leaves the lesson with this list, which needs it again for the next
                // size and family.
                ASSERT_EQ(SetViewText(view.get(), lesson.span(), Release::No), kLayoutDone);
                for (int i = 0; view->lines[i].style != 0 && failures < 3; ++i) {
                    const TextLine& line = view->lines[i];
                    const uint8_t* text = lesson.bytes.get() + line.offset;
                    int32_t digits = 0;
                    while (digits < line.count && std::isdigit(text[digits])) ++digits;
                    // A wrapped line may also begin with digits, for instance a number in the
                    // middle of a verse; its offset is not a record start, so it is passed over.
                    if (digits == 0 || !starts.contains(line.offset) || (line.style & 7) == 7) {
                        continue;  // not the first line of a verse
                    }
                    // Must come before both measurements, or they would use another style's font.
                    SelectStyleFont(view.get(), line.style);
                    const int32_t number = Extent(canvas, text, digits);
                    const int32_t gap = Extent(canvas, &space, 1);
                    if (line.hang > 0) {
                        // A hanging label: the box must hold the number and a space.
                        if (line.hang < number + gap) {
                            ++failures;
                            ADD_FAILURE()
                                << std::string(reinterpret_cast<const char*>(text), digits)
                                << ": label box " << line.hang << " px, number " << number
                                << " px, space " << gap << " px";
                        }
                    } else if (digits < line.count && text[digits] != ' ') {
                        ++failures;
                        ADD_FAILURE() << "no space after the number on its line";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kelvo
