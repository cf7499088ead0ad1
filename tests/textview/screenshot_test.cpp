// Draws one real lesson of the built-in book with the Qt canvas and writes it
// as a PNG to the build's screenshots folder, for people to look at: the
// title, numbered verses, a rule, a search hit and the banner.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <string>

#include "content/fetch_content.h"
#include "platform/canvas/qt_canvas.h"
#include "textview/lesson_banner.h"
#include "textview/text_layout.h"
#include "textview/text_render.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 720;

// The lines drawn on the first screen of a laid-out view above the banner's
// place at the bottom.
int FirstScreenLines(const TextView& view) {
    const int banner = 80;
    int used = 0;
    int i = 0;
    for (; view.lines[i].style != 0; ++i) {
        if (used + view.lines[i].height > view.height - banner) break;
        used += view.lines[i].height * ((view.lines[i].style & 0x80) ? 2 : 1);
    }
    return i;
}

// Whether line i begins a verse: the first line of a record, opening with its number.
bool BeginsAVerse(const TextView& view, int i) {
    const TextLine& line = view.lines[i];
    return line.count > 0 && line.offset >= 2 && view.text[line.offset - 1] == 0 &&
           view.text[line.offset] >= '0' && view.text[line.offset] <= '9';
}

struct Showcase {
    ContentBuffer lesson;
    int labelLine = -1;
};

// The first lesson whose first screen holds a verse and a rule.
Showcase FindShowcase(TextView& view) {
    for (uint32_t month = 1; month <= 13; ++month)
        for (uint32_t day = 1; day <= 30; ++day) {
            ContentBuffer lesson = FetchContent(BuiltInBlocks(), day | (month << 8));
            if (!lesson || SetViewText(&view, lesson.span(), Release::No) != kLayoutDone) continue;
            int label = -1;
            bool rule = false;
            for (int i = 0, n = FirstScreenLines(view); i < n; ++i) {
                if (BeginsAVerse(view, i) && label < 0) label = i;
                if ((view.lines[i].style & 7) == 7) rule = true;
            }
            BannerLine title, second;
            GetBannerLines(lesson.span(), title, second);
            if (label >= 0 && rule && title.length > 0) return {std::move(lesson), label};
        }
    return {};
}

TEST(ScreenshotTest, RealLessonWithLabelsRuleHitAndBanner) {
    QImage image = MakeBackingImage(kWidth, kHeight, 96);
    QtCanvas canvas(&image);
    Rect rect{0, 0, kWidth, kHeight};
    auto view = CreateView(&canvas, &rect, MakeFontSpec(u"DejaVu Sans", 16), 100);
    Showcase showcase = FindShowcase(*view);
    ASSERT_TRUE(showcase.lesson) << "no lesson with a verse and a rule on its first screen";
    ASSERT_EQ(SetViewText(view.get(), std::move(showcase.lesson)), kLayoutDone);

    // The hit: the first word after the number of the first verse.
    const TextLine& line = view->lines[showcase.labelLine];
    uint32_t start = line.offset;
    while (view->text[start] != ' ') ++start;
    while (view->text[start] == ' ') ++start;
    uint32_t end = start;
    while (view->text[end] != ' ' && view->text[end] != 0) ++end;
    view->hitStart = static_cast<uint16_t>(start);
    view->hitEnd = static_cast<uint16_t>(end);

    ASSERT_EQ(DrawView(view.get(), Clear::Yes), 0);
    DrawLessonBanner(view.get());
    canvas.EndPainting();

    EXPECT_EQ(image.pixel(kWidth / 2, kHeight - 9), qRgb(255, 255, 0));  // inside the banner
    int top = 0;
    for (int i = 0; i < showcase.labelLine; ++i)
        top += view->lines[i].height * ((view->lines[i].style & 0x80) ? 2 : 1);
    int yellow = 0;  // the hit's background, on the verse's band
    for (int y = top; y < top + line.height; ++y)
        for (int x = line.x; x < line.x + line.width; ++x)
            yellow += image.pixel(x, y) == qRgb(255, 255, 0);
    EXPECT_GT(yellow, 0);
    const QString dir = QStringLiteral(KELVO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(image.save(dir + QStringLiteral("/lesson.png")));
}

}  // namespace
}  // namespace kelvo
