// A view on a recording canvas: 10 pixels a character, lines 16 pixels high.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "lesson_builder.h"
#include "platform/canvas/recording_canvas.h"
#include "textview/text_layout.h"
#include "textview/text_view.h"

namespace kelvo {

inline RecordingMetrics TenByTwenty() {
    RecordingMetrics m;
    m.charWidth = 10;
    m.ascent = 12;
    m.descent = 4;
    m.maxCharWidth = 20;
    return m;
}

class ViewTest : public testing::Test {
  protected:
    explicit ViewTest(RecordingMetrics metrics = TenByTwenty()) : canvas(metrics) {}

    // Lays out the records in a view (x, y, width, height).
    int32_t LayOut(const std::vector<TestRecord>& records, Rect rect = {10, 0, 410, 600}) {
        stream = BuildLesson(records);
        if (!view) view = CreateView(&canvas, &rect, FontSpec{}, 100);
        view->x = rect.left;
        view->y = rect.top;
        view->width = rect.width();
        view->height = rect.height();
        return SetViewText(view.get(), stream, Release::No);
    }

    // The characters of line i (after its label).
    std::string LineText(int i) const {
        const TextLine& line = view->lines[i];
        uint32_t start = line.offset;
        if (line.hang > 0) {
            while (start < stream.size() && stream[start] != ' ') ++start;
            while (start < stream.size() && stream[start] == ' ') ++start;
        }
        return std::string(stream.begin() + start, stream.begin() + start + line.count);
    }
    std::vector<std::string> LineTexts() const {
        std::vector<std::string> texts;
        for (int i = 0; i < view->lineCount; ++i) texts.push_back(LineText(i));
        return texts;
    }

    RecordingCanvas canvas;
    std::vector<uint8_t> stream;
    std::unique_ptr<TextView> view;
};

}  // namespace kelvo
