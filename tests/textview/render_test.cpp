// Drawing, pagination, the highlight, scrolling and the banner on the recording canvas.
#include <gtest/gtest.h>

#include "textview/lesson_banner.h"
#include "textview/text_render.h"
#include "view_fixture.h"

namespace kelvo {
namespace {

// Checks what a laid-out view draws by reading back the canvas's list of drawing calls, in order,
// with the rectangle, text and colours of each. A test lays out records, sets the fields that
// choose where drawing starts, empties the list where earlier records would be in the way, and
// draws. It then compares the records, and often the fields that drawing leaves in the view:
// linesDrawn counts rows, blank ones included, and nextLine is the table index at which the next
// page starts.
class RenderTest : public ViewTest {
  protected:
    // The pointers go into the canvas's own list, so they hold only until the next draw or clear.
    std::vector<const DrawRecord*> TextRecords() const {
        std::vector<const DrawRecord*> texts;
        for (const DrawRecord& r : canvas.records)
            if (r.kind == DrawRecord::Kind::Text) texts.push_back(&r);
        return texts;
    }
    // Laid out, these make five rows: "one" in row 0, "two" in row 2 and "three" in row 4, with
    // blank rows between them.
    const std::vector<TestRecord> three{{0x81, 0, "one"}, {0x81, 0, "two"}, {0x01, 0, "three"}};
};

TEST_F(RenderTest, ShortTextDrawsEveryLine) {
    ASSERT_EQ(LayOut(three, {10, 5, 410, 605}), kLayoutDone);
    ASSERT_EQ(DrawView(view.get(), Clear::Yes), 0);
    ASSERT_FALSE(canvas.records.empty());
    EXPECT_EQ(canvas.records[0].kind, DrawRecord::Kind::Fill);
    EXPECT_EQ(canvas.records[0].rect, (Rect{10, 5, 410, 605}));
    EXPECT_EQ(canvas.records[0].color, kWhite);
    // A paragraph and its blank line take 32 pixels, so the tops are 5, 37 and 69; the widths are
    // ten pixels a character.
    auto texts = TextRecords();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->rect, (Rect{10, 5, 40, 21}));
    EXPECT_EQ(texts[1]->rect, (Rect{10, 37, 40, 53}));
    EXPECT_EQ(texts[2]->rect, (Rect{10, 69, 60, 85}));
    EXPECT_EQ(view->linesDrawn, view->visualLines);
    // With everything drawn, nextLine rests on the terminating entry, whose style is 0.
    EXPECT_EQ(view->nextLine, view->lineCount);
    EXPECT_EQ(view->lines[view->nextLine].style, 0);
}

TEST_F(RenderTest, WhereDrawingStartsAndStops) {
    struct Case {
        const char* name;
        uint16_t firstLine;
        int32_t height;
        std::vector<std::string> texts;
        int32_t firstY, linesDrawn, nextLine;
    };
    // A blank line at the very top takes its 16 pixels but is not counted: from row 1, "two" is
    // drawn at 16 and 3 rows are reported. One cut off by the bottom is counted: 48 pixels hold
    // "one", a blank and "two", yet 4 are reported, so the next page does not open with a blank
    // line. In the last case the highest first line is 5 - 3 = 2, the row of "two".
    const Case cases[] = {
        {"FromTheTop", 0, 600, {"one", "two", "three"}, 0, 5, 3},
        {"FirstLineIsABlankLine", 1, 600, {"two", "three"}, 16, 3, 3},
        {"BlankLineCutByTheBottom", 0, 48, {"one", "two"}, 0, 4, 2},
        {"ViewLowerThanItsFirstLine", 0, 10, {}, 0, 0, 0},
        {"BeyondTheEndMeansTheHighestFirstLine", 9, 48, {"two", "three"}, 0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(LayOut(three, {0, 0, 400, c.height}), kLayoutDone);
        view->firstLine = c.firstLine;
        // Known from the line table before drawing, as the scroll bar needs it.
        EXPECT_EQ(RowsOnScreen(*view), c.linesDrawn);
        canvas.records.clear();
        ASSERT_EQ(DrawView(view.get(), Clear::No), 0);
        EXPECT_EQ(canvas.Texts(), c.texts);
        if (!c.texts.empty()) {
            EXPECT_EQ(TextRecords()[0]->rect.top, c.firstY);
        }
        EXPECT_EQ(view->linesDrawn, c.linesDrawn);
        EXPECT_EQ(view->nextLine, c.nextLine);
    }
}

// Each page starts at the line where the one before it stopped, so a line lost or repeated at a
// page edge would show up in the collected texts.
TEST_F(RenderTest, PagesDrawEveryLineExactlyOnce) {
    std::vector<TestRecord> records;
    for (int i = 0; i < 10; ++i) records.push_back({0x81, 0, "p" + std::to_string(i)});
    records.push_back({0xC7, 0xC5, ""});
    records.push_back({0x01, 0, "last"});
    ASSERT_EQ(LayOut(records, {0, 0, 400, 50}), kLayoutDone);
    // With no page start set, the first page begins at the scroll position, which is the top here.
    view->startLine = kNoLine;
    int pages = 0;
    std::vector<std::string> drawn;
    int rules = 0;
    while (true) {
        canvas.records.clear();
        ASSERT_EQ(DrawView(view.get(), Clear::Yes), 0);
        for (const DrawRecord& r : canvas.records) {
            if (r.kind == DrawRecord::Kind::Text) drawn.emplace_back(r.text.begin(), r.text.end());
            if (r.kind == DrawRecord::Kind::Rectangle) ++rules;
        }
        // Once nextLine has reached the end of the table, a draw reports no rows, and that ends
        // the loop. The limit of 20 pages keeps a nextLine that fails to advance from looping for
        // ever.
        if (view->linesDrawn == 0) break;
        ++pages;
        view->startLine = view->nextLine;
        ASSERT_LT(pages, 20);
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i) expected.push_back("p" + std::to_string(i));
    expected.push_back("last");
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(rules, 1);
    // 50 pixels hold three whole rows. Ten paragraphs at two a page make five pages, and the rule,
    // its blank line and "last" fill the sixth.
    EXPECT_EQ(pages, 6);  // two paragraphs with their blank lines a page
}

TEST_F(RenderTest, RulesLabelsAndColours) {
    // A colour that no line of this lesson uses, so that the last check can tell whether drawing
    // put the caller's colour back.
    canvas.SetTextColor(kRed);
    ASSERT_EQ(LayOut({{0xCC, 0, "Title"},
                      {0xC7, 0xC5, ""},
                      {0x81, 0x40, "1. item"},
                      {0x81, 0x40, "123. cut"}},
                     {10, 0, 410, 600}),
              kLayoutDone);
    ASSERT_EQ(DrawView(view.get(), Clear::No), 0);
    ASSERT_EQ(canvas.records.size(), 6u);
    const DrawRecord& title = canvas.records[0];
    EXPECT_EQ(title.textColor, kBlue);
    const DrawRecord& rule = canvas.records[1];
    EXPECT_EQ(rule.kind, DrawRecord::Kind::Rectangle);
    // The left edge is 10 + (400 - 296) / 2 = 62. The title and its blank line take 32 pixels, and
    // the rule is one pixel high in the middle of its own row.
    EXPECT_EQ(rule.rect, (Rect{62, 32 + 8, 62 + 296, 32 + 9}));  // 74 % of 400, centred
    EXPECT_EQ(rule.brushColor, kBlack);
    EXPECT_EQ(rule.color, kBlack);
    // The black brush is needed for the rule alone; left selected, it would fill later rectangles
    // black.
    EXPECT_EQ(canvas.SelectedBrush(), canvas.GetStockBrush(kWhiteBrush));
    const DrawRecord& label = canvas.records[2];
    EXPECT_EQ(label.text, u"1.");
    EXPECT_EQ(label.rect, (Rect{10, 64, 30, 80}));
    EXPECT_EQ(label.textColor, kBlack);
    EXPECT_EQ(canvas.records[3].text, u"item");
    EXPECT_EQ(canvas.records[3].rect, (Rect{30, 64, 70, 80}));
    // The box is 20 pixels wide whatever the label, so "123." keeps two characters and the body
    // still starts at 30.
    EXPECT_EQ(canvas.records[4].text, u"12");  // the label is cut to its box
    EXPECT_EQ(canvas.records[5].text, u"cut");
    EXPECT_EQ(canvas.GetTextColor(), kRed);  // the caller's colour is back
}

// Without text even Clear::Yes paints no background, so the list stays empty.
TEST_F(RenderTest, NothingToDraw) {
    EXPECT_EQ(DrawView(nullptr, Clear::Yes), -1);
    view = CreateView(&canvas, nullptr, FontSpec{}, 0);
    EXPECT_EQ(DrawView(view.get(), Clear::Yes), -1);
    EXPECT_EQ(DrawHighlight(view.get()), -1);
    EXPECT_TRUE(canvas.records.empty());
}

TEST_F(RenderTest, HitOverTwoLines) {
    ASSERT_EQ(LayOut({{0x01, 0, "aaaa bbbb cccc"}}, {0, 0, 100, 600}), kLayoutDone);
    // The end is exclusive: offsets 7 to 13 cover "bbbb", the space at the break and "cc". That
    // space is on neither line, so the highlight falls into two pieces.
    view->hitStart = 7;  // "bbbb cc": the text starts at offset 2
    view->hitEnd = 14;
    // An arbitrary mark, to show whether drawing overwrites the field.
    view->nextLine = 42;
    canvas.records.clear();
    ASSERT_EQ(DrawView(view.get(), Clear::No), 0);
    EXPECT_EQ(view->nextLine, 42);  // not written while a hit is set
    std::vector<const DrawRecord*> hits;
    // The lines are drawn in their normal colours as well, so the yellow background is what picks
    // out the highlighted pieces.
    for (const DrawRecord* r : TextRecords())
        if (r->bkColor == kYellow) hits.push_back(r);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->text, u"bbbb");
    EXPECT_EQ(hits[0]->rect, (Rect{50, 0, 90, 16}));
    EXPECT_EQ(hits[0]->textColor, kBlue);
    EXPECT_EQ(hits[1]->text, u"cc");
    EXPECT_EQ(hits[1]->rect, (Rect{0, 16, 20, 32}));
    EXPECT_EQ(canvas.GetBkColor(), kWhite);
}

TEST_F(RenderTest, ScrollView) {
    std::vector<TestRecord> forty;
    for (int i = 0; i < 40; ++i) forty.push_back({0x01, 0, "l" + std::to_string(i)});
    ASSERT_EQ(LayOut(forty, {0, 0, 400, 320}), kLayoutDone);  // 20 lines a screen
    ASSERT_EQ(view->maxFirstLine, 20);
    ASSERT_EQ(view->visualLines, 40);
    struct Case {
        const char* name;
        uint16_t firstLine;
        int32_t delta;
        ScrollRedraw redraw;
        int32_t result;
        uint16_t after;
        bool drew;
    };
    // A downward step is held back only when it would pass the last row: 19 + 10 = 29 is below 40
    // and is taken, although the highest first line is 20, while 0 + 100 lands on 20. From 20
    // itself a step down does nothing. The result is 0 when the view was redrawn and 1 when there
    // was nothing to do.
    const Case cases[] = {
        {"UpStopsAtZero", 2, -5, ScrollRedraw::IfMoved, 0, 0, true},
        {"DownAtTheEndDoesNothing", 20, 1, ScrollRedraw::IfMoved, 1, 20, false},
        {"MovedNotDrawn", 5, 3, ScrollRedraw::No, 3, 8, false},
        {"StepPastTheHighestIsTaken", 19, 10, ScrollRedraw::IfMoved, 0, 29, true},
        {"PastTheEndLandsOnTheHighest", 0, 100, ScrollRedraw::IfMoved, 0, 20, true},
        {"NoMoveNoDraw", 0, 0, ScrollRedraw::IfMoved, 1, 0, false},
        {"ForcedRedraw", 0, 0, ScrollRedraw::Always, 0, 0, true},
        {"HugeDeltaDoesNotOverflow", 5, INT32_MIN, ScrollRedraw::IfMoved, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->firstLine = c.firstLine;
        canvas.records.clear();
        EXPECT_EQ(ScrollView(view.get(), c.delta, c.redraw, ScrollClamp::Yes), c.result);
        EXPECT_EQ(view->firstLine, c.after);
        EXPECT_EQ(!canvas.records.empty(), c.drew);
        if (c.drew) {
            EXPECT_EQ(canvas.records[0].kind, DrawRecord::Kind::Fill);  // cleared first
        }
    }
    EXPECT_EQ(ScrollView(nullptr, 1, ScrollRedraw::IfMoved, ScrollClamp::Yes), -1);
}

TEST_F(RenderTest, TwoLineBanner) {
    ASSERT_EQ(LayOut({{0xCC, 0, "Title"}, {0xC1, 0, "Second line"}, {0x81, 0, "body"}},
                     {10, 0, 410, 300}),
              kLayoutDone);
    canvas.records.clear();
    DrawLessonBanner(view.get());
    // h = 16; box 110 + 2h + 8 = 150 wide, 2h + 10 = 42 high, 2 pixels above the bottom.
    struct Frame {
        Rect rect;
        ColorRef colour;
    };
    // The box is centred at 10 + (400 - 150) / 2 = 135 and its bottom is 300 - 2 = 298. Each frame
    // lies one pixel inside the one before, which leaves the interior from 140 to 280.
    const Frame frames[] = {{{135, 256, 285, 298}, kRed},
                            {{136, 257, 284, 297}, kRed},
                            {{137, 258, 283, 296}, kWhite},
                            {{138, 259, 282, 295}, kBlue},
                            {{139, 260, 281, 294}, kBlue}};
    ASSERT_EQ(canvas.records.size(), 8u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(canvas.records[i].kind, DrawRecord::Kind::Rectangle);
        EXPECT_EQ(canvas.records[i].rect, frames[i].rect) << i;
        EXPECT_EQ(canvas.records[i].color, frames[i].colour) << i;
    }
    EXPECT_EQ(canvas.records[5].kind, DrawRecord::Kind::Fill);
    EXPECT_EQ(canvas.records[5].rect, (Rect{140, 261, 280, 293}));
    EXPECT_EQ(canvas.records[5].color, kYellow);
    const DrawRecord& title = canvas.records[6];
    EXPECT_EQ(title.text, u"Title");
    // Both lines are centred on the middle of the interior, x = 210: the title from 210 - 25 =
    // 185, the second line from 210 - 55 = 155.
    EXPECT_EQ(title.rect, (Rect{185, 261, 235, 277}));
    EXPECT_EQ(title.textColor, kRed);
    EXPECT_EQ(title.bkColor, kYellow);
    EXPECT_EQ(title.font.height, StyleLogFont(*view, kKeySmall).height);
    EXPECT_EQ(canvas.records[7].text, u"Second line");
    EXPECT_EQ(canvas.records[7].rect, (Rect{155, 277, 265, 293}));
    // The frames need coloured pens, so the stock pen has to be selected again afterwards.
    EXPECT_EQ(canvas.SelectedPen(), canvas.GetStockPen(kBlackPen));
}

TEST_F(RenderTest, BannerCasesWithOneLineOrNone) {
    ASSERT_EQ(LayOut({{0x81, 0, "no title"}}, {0, 0, 400, 300}), kLayoutDone);
    canvas.records.clear();
    DrawLessonBanner(view.get());
    EXPECT_TRUE(canvas.records.empty());

    // A title wider than the view: cut to the view, the box as wide as the view,
    // the line centred on the interior and overlapping the frame by 5 pixels.
    ASSERT_EQ(LayOut({{0xCC, 0, "abcdefghijklmno"}, {0x81, 0, "body"}}, {0, 0, 100, 300}),
              kLayoutDone);
    canvas.records.clear();
    DrawLessonBanner(view.get());
    // Five frames, the fill and a single text.
    ASSERT_EQ(canvas.records.size(), 7u);
    EXPECT_EQ(canvas.records[0].rect, (Rect{0, 272, 100, 298}));  // n = 1: h + 10 high
    EXPECT_EQ(canvas.records[6].text, u"abcdefghij");
    EXPECT_EQ(canvas.records[6].rect, (Rect{0, 277, 100, 293}));

    BannerLine title, second;
    // With no title, the first 0xC1 record still gives the second line, and the one after it is
    // ignored. The result points into the stream and copies nothing, so the stream must outlive
    // it.
    std::vector<uint8_t> subtitleOnly = BuildLesson({{0xC1, 0, "sub"}, {0xC1, 0, "not"}});
    GetBannerLines(subtitleOnly, title, second);
    EXPECT_EQ(title.length, 0);
    EXPECT_EQ(title.text, nullptr);
    EXPECT_EQ(second.length, 3);
    EXPECT_EQ(second.text, subtitleOnly.data() + 2);
}

}  // namespace
}  // namespace kelvo
