// View lifetime, the font cache and the text helpers.
#include <gtest/gtest.h>

#include "textview/text_helpers.h"
#include "textview/text_render.h"
#include "view_fixture.h"

namespace kelvo {
namespace {

FontSpec Spec(int32_t points, std::u16string_view face = u"") {
    return MakeFontSpec(face, points);
}

TEST_F(ViewTest, CreateView) {
    EXPECT_EQ(CreateView(nullptr, nullptr, FontSpec{}, 100), nullptr);
    Rect rect{5, 6, 105, 206};
    auto bare = CreateView(&canvas, &rect, Spec(16, u"Serif"), 0);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->lines, nullptr);
    EXPECT_EQ(bare->lineCapacity, 0);
    EXPECT_EQ((Rect{bare->x, bare->y, bare->x + bare->width, bare->y + bare->height}), rect);
    EXPECT_EQ(bare->font.pointSize, 16);
    auto main = CreateView(&canvas, nullptr, FontSpec{}, 100);
    EXPECT_EQ(main->lineCapacity, 100);
    // A line of style 0 ends the list, so a new view already reads as empty to code that walks its
    // lines.
    EXPECT_EQ(main->lines[0].style, 0);
    // bare still owns the record after this call and frees it at the end of the test, so
    // DestroyView must leave the record itself allocated.
    DestroyView(bare.get());  // nothing but the record: releases only what exists
    DestroyView(nullptr);
}

TEST_F(ViewTest, StyleFontRequests) {
    struct Case {
        int32_t points;
        uint16_t key;
        int32_t height, weight;
    };
    // Heights are negative pixels at 96 dots an inch: 16 points give 16 * 96 / 72 = 21. Bit 0x0002
    // takes three quarters of the size and 0x0004 five quarters, in whole points: 10 becomes 7 (9
    // pixels) or 12 (16 pixels). Bit 0x0004 wins over both 0x0002 and 0x1000, and 0x0008 only
    // makes the font bold. With 0 points the plain style asks for height 0, while the scaled
    // styles still get fixed heights.
    const Case cases[] = {
        {16, 0x0001, -21, 400}, {16, 0x0002, -16, 400}, {16, 0x0004, -27, 400},
        {16, 0x0006, -27, 400}, {16, 0x1000, -11, 400}, {16, 0x0008, -21, 700},
        {16, 0x100C, -27, 700}, {0, 0x0001, 0, 400},    {0, 0x0002, -19, 400},
        {0, 0x0004, -27, 400},  {10, 0x0002, -9, 400},  {10, 0x0004, -16, 400},
    };
    Rect rect{0, 0, 100, 100};
    for (const Case& c : cases) {
        view = CreateView(&canvas, &rect, Spec(c.points, u"Face"), 0);
        LogFont lf = StyleLogFont(*view, c.key);
        EXPECT_EQ(lf.height, c.height) << c.points << " " << c.key;
        EXPECT_EQ(lf.weight, c.weight) << c.points << " " << c.key;
        EXPECT_EQ(std::u16string(lf.faceName), u"Face");
        EXPECT_FALSE(lf.underline);
    }
}

TEST_F(ViewTest, FontsAreMadeOncePerKeyAndColourOnlyOnRequest) {
    view = CreateView(&canvas, nullptr, Spec(16), 0);
    FontHandle stock = canvas.SelectedFont();
    canvas.createdFonts.clear();
    // The return value is the font that was selected before the call, so a caller can put it back.
    // The second call therefore returns the font the first one selected.
    EXPECT_EQ(SelectStyleFont(view.get(), 0x1000), stock);
    FontHandle eight = canvas.SelectedFont();
    EXPECT_EQ(SelectStyleFont(view.get(), 0x1000), eight);
    EXPECT_EQ(canvas.createdFonts.size(), 1u);

    canvas.SetTextColor(kRed);
    SelectStyleFont(view.get(), 0x0002);
    FontHandle small = canvas.SelectedFont();
    EXPECT_EQ(canvas.GetTextColor(), kRed);
    // Bit 0x0100 asks for the colour to be set and is not part of the cache key, so 0x0102 finds
    // the font made for 0x0002.
    SelectStyleFont(view.get(), 0x0102);
    EXPECT_EQ(canvas.SelectedFont(), small);
    EXPECT_EQ(canvas.GetTextColor(), kBlack);
    EXPECT_EQ(canvas.createdFonts.size(), 2u);

    struct Case {
        uint16_t key;
        ColorRef colour;
    };
    // Blue needs both 0x0008 and 0x0004; either bit alone gives black. Red is set before each call
    // so that a colour left untouched would show.
    for (Case c :
         {Case{0x010C, kBlue}, Case{0x0108, kBlack}, Case{0x0104, kBlack}, Case{0x011C, kBlue}}) {
        canvas.SetTextColor(kRed);
        SelectStyleFont(view.get(), c.key);
        EXPECT_EQ(canvas.GetTextColor(), c.colour) << c.key;
    }
    EXPECT_EQ(SelectStyleFont(nullptr, 0x0001), nullptr);
    // New entries go to the head of the list.
    EXPECT_EQ(view->fontCache.front().key, 0x001C);
}

TEST_F(ViewTest, RefusedFontIsTriedAgainInItsEntry) {
    FontHandle stock = canvas.SelectedFont();
    bool refuse = true;
    // The lambda holds refuse by reference, so clearing the flag later lets the same canvas make
    // the font.
    canvas.metricsFor = [&refuse](const LogFont&, RecordingMetrics& m) {
        m = TenByTwenty();
        return !refuse;
    };
    view = CreateView(&canvas, nullptr, Spec(16), 0);
    EXPECT_EQ(SelectStyleFont(view.get(), 0x0008), nullptr);
    EXPECT_EQ(canvas.SelectedFont(), stock);  // selecting no font leaves the font as it was
    refuse = false;
    EXPECT_EQ(SelectStyleFont(view.get(), 0x0008), stock);
    EXPECT_NE(canvas.SelectedFont(), stock);
    // The failed attempt left an entry without a font; the retry fills that entry instead of
    // adding a second one for the same key.
    EXPECT_EQ(std::distance(view->fontCache.begin(), view->fontCache.end()), 1);
}

TEST_F(ViewTest, SetViewFont) {
    EXPECT_EQ(SetViewFont(nullptr, nullptr), -1);
    view = CreateView(&canvas, nullptr, Spec(16), 100);
    FontSpec twelve = Spec(12);
    EXPECT_EQ(SetViewFont(view.get(), &twelve), 1);  // no text: nothing is drawn
    EXPECT_TRUE(canvas.records.empty());

    // LayOut keeps the existing view and its cache. The title comes last, so its key 0x0C is at
    // the head of the list.
    ASSERT_EQ(LayOut({{0x81, 0, "plain"}, {0xCC, 0, "title"}}), kLayoutDone);
    canvas.createdFonts.clear();
    FontSpec twenty = Spec(20);
    EXPECT_EQ(SetViewFont(view.get(), &twenty), 0);
    // The entries stay; their fonts are made again in list order (newest first).
    ASSERT_GE(canvas.createdFonts.size(), 2u);
    EXPECT_EQ(canvas.createdFonts[0].height, -33);  // 0x0C: 20 * 5 / 4 = 25 points
    EXPECT_EQ(canvas.createdFonts[1].height, -27);  // 0x01: 20 points
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"plain", "title"}));

    // A null spec drops the fonts but keeps the entries, so their keys remain.
    EXPECT_EQ(SetViewFont(view.get(), nullptr), 0);
    for (const FontCacheEntry& entry : view->fontCache) EXPECT_EQ(entry.font, nullptr);
}

TEST(TextHelpersTest, ToWideStopsAtTheTextsEndAndZeroExtends) {
    WideBuffer buffer;
    // The 0 at index 3 ends the conversion, which is why counts beyond the array's five bytes can
    // be passed. 0xE9 must become 0x00E9, not a sign-extended 0xFFE9.
    const uint8_t text[] = {'a', 0xE9, 'z', 0, 'q'};
    std::u16string_view wide = ToWide(text, 10, buffer);
    EXPECT_EQ(wide, std::u16string_view(u"a\u00E9z"));
    EXPECT_EQ(wide.data()[3], 0);
    EXPECT_EQ(buffer.capacity, 10);
    const char16_t* memory = buffer.units.get();
    EXPECT_EQ(ToWide(text, 2, buffer).data(), memory);  // the buffer is reused, never shrunk
    EXPECT_EQ(buffer.capacity, 10);
    // One more than the capacity makes the buffer grow, to the count asked for and not to the
    // text's length.
    ToWide(text, 11, buffer);
    EXPECT_EQ(buffer.capacity, 11);
    std::unique_ptr<char16_t[]> owned = ToWide(text, 2);
    EXPECT_EQ(std::u16string(owned.get()), u"a\u00E9");
}

TEST_F(ViewTest, FitText) {
    // FitText takes the room and the character limit in width and count and overwrites both with
    // what fits: 35 pixels hold three whole characters, so they become 30 and 3.
    struct Case {
        const char* text;
        int32_t width, count, fitWidth, fitCount;
    };
    // A 0 byte ends the text, as it ends a record's.
    for (Case c : {Case{"abcdef", 100, 0, 0, 0}, Case{"abcdef", 9, 6, 0, 0},
                   Case{"abcdef", 35, 6, 30, 3}, Case{"abcdef", 100, 6, 60, 6},
                   Case{"abcdef", 100, 4, 40, 4}, Case{"ab\0def", 100, 6, 20, 2},
                   Case{"\0bcdef", 100, 6, 0, 0}, Case{"abcdef", -1, 6, 0, 0}}) {
        int32_t width = c.width;
        int32_t count = c.count;
        FitText(&canvas, reinterpret_cast<const uint8_t*>(c.text), width, count);
        EXPECT_EQ(count, c.fitCount) << c.text << " " << c.width << " " << c.count;
        EXPECT_EQ(width, c.fitWidth) << c.text << " " << c.width << " " << c.count;
    }
    // A long text fits a chunk at a time with the same answer.
    std::string longText(1000, 'x');
    int32_t width = 7005;
    int32_t count = 1000;
    FitText(&canvas, reinterpret_cast<const uint8_t*>(longText.data()), width, count);
    EXPECT_EQ(count, 700);
    EXPECT_EQ(width, 7000);
}

TEST_F(ViewTest, DrawingHelpers) {
    const auto* text = reinterpret_cast<const uint8_t*>("abc");
    WideBuffer wide;
    canvas.SetTextColor(kRed);
    DrawColoredRun(&canvas, text, 3, 10, 20, 30, 16, kBlue, kYellow, wide);
    DrawTextRun(&canvas, text, 2, 0, 0, 50, 30, wide);
    FillStockRect(&canvas, 1, 2, 3, 4, kBlackBrush);
    ASSERT_EQ(canvas.records.size(), 3u);
    const DrawRecord& colored = canvas.records[0];
    EXPECT_EQ(colored.rect, (Rect{10, 20, 40, 36}));
    EXPECT_EQ(colored.format, kDtNoPrefix | kDtSingleLine | kDtVCenter | kDtCenter);
    EXPECT_EQ(colored.textColor, kBlue);
    EXPECT_EQ(colored.bkColor, kYellow);
    EXPECT_EQ(canvas.records[1].textColor, kRed);  // both colours were put back
    EXPECT_EQ(canvas.records[1].bkColor, kWhite);
    // Two characters are 20 wide, so (50 - 20) / 2 = 15; the line is 16 high, so (30 - 16) / 2 =
    // 7.
    EXPECT_EQ(canvas.records[1].textX, 15);  // centred both ways
    EXPECT_EQ(canvas.records[1].textY, 7);
    // The helper takes a width and height, while the record holds right and bottom edges: 1 + 3 =
    // 4 and 2 + 4 = 6.
    EXPECT_EQ(canvas.records[2].rect, (Rect{1, 2, 4, 6}));
    EXPECT_EQ(canvas.records[2].color, kBlack);
}

}  // namespace
}  // namespace kelvo
