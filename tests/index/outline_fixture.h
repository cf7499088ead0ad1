// An outline view on a recording canvas: 10 pixels a character, and a font's
// cell height equal to its requested height (16 pixels for a request of 0).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "index/outline_icons.h"
#include "index/outline_view.h"
#include "platform/canvas/recording_canvas.h"
#include "toc_builder.h"

namespace kelvo {

inline constexpr uint16_t kTorah = 0xBFFE;
inline constexpr uint16_t kProphets = 0xBFFD;
inline constexpr uint16_t kFormer = 0xBFFC;
inline constexpr uint16_t kLatter = 0xBFFB;
inline constexpr uint16_t kWritings = 0xBFFA;
inline constexpr uint16_t kGenesis = 0x0101;
inline constexpr uint16_t kExodus = 0x0120;
inline constexpr uint16_t kJoshua = 0x0301;
inline constexpr uint16_t kJudges = 0x0310;
inline constexpr uint16_t kIsaiah = 0x0401;
inline constexpr uint16_t kPsalms = 0x0501;

// A small book laid out like the real one: closed top-level sections, a second
// level of sections under the middle one, lesson entries hidden.
inline std::vector<TestTocRecord> SmallBook() {
    return {
        {kTorah, 0x8C, 1, "Torah"},
        {kEntryLesson | kGenesis, 0x01, 2, "Genesis"},
        {kEntryLesson | kExodus, 0x01, 2, "Exodus"},
        {kProphets, 0x8C, 1, "Prophets"},
        {kFormer, 0x01, 2, "Former"},
        {kEntryLesson | kJoshua, 0x01, 3, "Joshua"},
        {kEntryLesson | kJudges, 0x01, 3, "Judges"},
        {kLatter, 0x01, 2, "Latter"},
        {kEntryLesson | kIsaiah, 0x01, 3, "Isaiah"},
        {kWritings, 0x8C, 1, "Writings"},
        {kEntryLesson | kPsalms, 0x01, 2, "Psalms"},
    };
}

// Two books start in Exodus's lesson, one after the other (Exodus and
// Numbers), and two in Isaiah's, in different parts (Isaiah and Psalms): their
// records carry the same entry id.
inline std::vector<TestTocRecord> SharedLessonBook() {
    std::vector<TestTocRecord> book = SmallBook();
    book.insert(book.begin() + 3, {kEntryLesson | kExodus, 0x01, 2, "Numbers"});
    book.back() = {kEntryLesson | kIsaiah, 0x01, 2, "Psalms"};
    return book;
}

class OutlineTest : public testing::Test {
  protected:
    OutlineTest() {
        canvas.metricsFor = [](const LogFont& lf, RecordingMetrics& m) {
            const int32_t h = lf.height > 0 ? lf.height : 16;
            m.charWidth = 10;
            m.ascent = h - h / 4;
            m.descent = h / 4;
            return true;
        };
    }

    // Lays out records in a new view of the given size at the canvas origin.
    int32_t LayOut(const std::vector<TestTocRecord>& records, int32_t width = 200,
                   int32_t height = 400, int32_t pointSize = 0) {
        FontSpec spec;
        spec.pointSize = pointSize;
        view = CreateOutlineView(&canvas, {0, 0, width, height}, spec, 100);
        return SetOutlineText(view.get(), TocStreamOf(records));
    }

    std::string LineText(int32_t i) const {
        const OutlineLine& line = view->lines[i];
        return std::string(reinterpret_cast<const char*>(view->text.bytes.get()) + line.offset,
                           line.count);
    }

    // The texts of the visible lines, in order.
    std::vector<std::string> VisibleTexts() const {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < view->lineCount; ++i)
            if (view->lines[i].style & kStyleVisible) texts.push_back(LineText(i));
        return texts;
    }

    // Draws and names what was drawn: "+" closed box, "-" open box, "p" page,
    // each followed by the text of its line.
    std::vector<std::string> Drawn() {
        canvas.records.clear();
        DrawOutline(view.get());
        std::vector<std::string> drawn;
        std::string pending;
        for (const DrawRecord& r : canvas.records) {
            if (r.kind == DrawRecord::Kind::Bitmap) {
                pending = r.bitmap == &OutlineIconBitmap(OutlineIcon::ClosedSection) ? "+ "
                          : r.bitmap == &OutlineIconBitmap(OutlineIcon::OpenSection) ? "- "
                                                                                     : "p ";
            } else if (r.kind == DrawRecord::Kind::Text) {
                drawn.push_back(pending + std::string(r.text.begin(), r.text.end()));
                pending.clear();
            }
        }
        return drawn;
    }

    // A press on the drawn line whose text is `text`, dx pixels right of its
    // text's left edge; 0 when no such line is drawn.
    int32_t ClickOn(const std::string& text, int32_t dx = 1) {
        canvas.records.clear();
        DrawOutline(view.get());
        for (const DrawRecord& r : canvas.records)
            if (r.kind == DrawRecord::Kind::Text &&
                std::string(r.text.begin(), r.text.end()) == text)
                return OutlineClick(view.get(), r.textX + dx, r.rect.top + 1);
        ADD_FAILURE() << "no line " << text;
        return 0;
    }

    RecordingCanvas canvas;
    std::unique_ptr<OutlineView> view;
};

}  // namespace kelvo
