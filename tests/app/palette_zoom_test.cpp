// The colour schemes and the zoom: the View menu's Light, Dark and Follow the
// Desktop switch the palette the lesson is drawn in and are stored; Ctrl+Plus,
// Ctrl+=, Ctrl+Minus, Ctrl+0 and Ctrl+wheel step the lesson's size through the
// font dialog's sizes, keep the first visible line and the caption's size, and
// the size is there again after a restart. Screenshots of both palettes go to
// build/screenshots/.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWheelEvent>

#include "app/commands.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "platform/canvas/color_palette.h"
#include "platform/shell/desktop_palette.h"
#include "reader_fixture.h"
#include "settings/settings_store.h"
#include "textview/line_walk.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

class PaletteZoomTest : public ReaderTest {
  protected:
    void TearDown() override {
        ReaderTest::TearDown();
        // Later tests start from the desktop's (light) palette.
        ApplyColorScheme(ColorScheme::FollowDesktop);
    }
    void Shoot(const char* name) {
        const QImage image = window_->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(QDir().mkpath(KELVO_SCREENSHOT_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(KELVO_SCREENSHOT_DIR "/%1.png").arg(name)));
    }
    // The client area's pixel at the lesson's bottom-right corner, inside the
    // page and clear of any text.
    QColor PagePixel() {
        const TextView& view = *Reader().mainView;
        QImage image = window_->Client()->grab().toImage();
        return image.pixelColor(view.x + view.width - 2, view.y + 2);
    }
    void CtrlWheel(int delta) {
        QWidget* target = window_->Client();
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    static uint32_t FirstVisibleOffset() {
        const TextView& view = *Reader().mainView;
        const int32_t wanted = view.firstLine;
        const LinePosition at = WalkLines(view, [wanted](int32_t, const TextLine& l, int32_t row) {
            return row + VisualRows(l) <= wanted;
        });
        return view.lines[at.index].offset;
    }
    // The offsets the first visible line covers.
    static std::pair<uint32_t, uint32_t> FirstVisibleSpan() {
        const TextView& view = *Reader().mainView;
        const int32_t wanted = view.firstLine;
        const LinePosition at = WalkLines(view, [wanted](int32_t, const TextLine& l, int32_t row) {
            return row + VisualRows(l) <= wanted;
        });
        const TextLine& line = view.lines[at.index];
        return {line.offset, view.lines[at.index + 1].offset};
    }
};

TEST_F(PaletteZoomTest, DarkDrawsThePageInTheDarkPaletteAndIsStored) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().colorScheme, 0);
    EXPECT_TRUE(window_->MenuAction(kCmdFollowDesktop)->isChecked());
    EXPECT_EQ(PagePixel(), QColor(Qt::white));
    Shoot("light-main");

    Command(kCmdDark);
    EXPECT_EQ(Reader().colorScheme, static_cast<int>(ColorScheme::Dark));
    EXPECT_TRUE(window_->MenuAction(kCmdDark)->isChecked());
    EXPECT_FALSE(window_->MenuAction(kCmdFollowDesktop)->isChecked());
    ASSERT_TRUE(ScreenPalette().dark);
    EXPECT_EQ(PagePixel(), QColorOfRef(ScreenPalette().page));
    // The widgets follow: the dialogs and menus get the dark palette too.
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80);
    Shoot("dark-main");

    Exit();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().colorScheme, static_cast<int>(ColorScheme::Dark));
    EXPECT_TRUE(ScreenPalette().dark);
    EXPECT_EQ(PagePixel(), QColorOfRef(ScreenPalette().page));

    Command(kCmdLight);
    EXPECT_FALSE(ScreenPalette().dark);
    EXPECT_EQ(PagePixel(), QColor(Qt::white));
    EXPECT_TRUE(window_->MenuAction(kCmdLight)->isChecked());
}

TEST_F(PaletteZoomTest, SearchHitInBothPalettes) {
    WriteTextSetting(u"SearchString", "and");
    ASSERT_TRUE(Start());
    Press(Qt::Key_F3);
    ASSERT_NE(Reader().mainView->hitEnd, 0);
    Shoot("light-search-hit");
    Command(kCmdDark);
    Press(Qt::Key_F3);
    ASSERT_NE(Reader().mainView->hitEnd, 0);
    Shoot("dark-search-hit");
    // The hit's background colour is on screen.
    const QImage image = window_->Client()->grab().toImage();
    const QColor back = QColorOfRef(ScreenPalette().hitBack);
    bool found = false;
    for (int y = 0; y < image.height() && !found; ++y)
        for (int x = 0; x < image.width() && !found; ++x) found = image.pixelColor(x, y) == back;
    EXPECT_TRUE(found);
}

TEST_F(PaletteZoomTest, ZoomKeysStepTheLessonAndTheSizeSurvivesARestart) {
    WriteIntSetting(u"FontSize", 12);
    ASSERT_TRUE(Start());
    TextView* view = Reader().mainView.get();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->font.pointSize, 12);
    const int32_t captionHeight = Reader().dateBar.height;
    // A line well into the lesson is the first one on screen.
    view->firstLine = std::min<uint16_t>(12, view->maxFirstLine);
    ASSERT_GT(view->firstLine, 0);
    const uint32_t firstOffset = FirstVisibleOffset();

    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int32_t size;
    };
    const Step steps[] = {
        {Qt::Key_Equal, Qt::ControlModifier, 14},
        {Qt::Key_Plus, Qt::ControlModifier, 16},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, 18},
        {Qt::Key_Minus, Qt::ControlModifier, 16},
        {Qt::Key_0, Qt::ControlModifier, 12},
        {Qt::Key_Minus, Qt::ControlModifier, 11},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 12},
    };
    for (const Step& step : steps) {
        Press(step.key, step.modifiers);
        view = Reader().mainView.get();
        EXPECT_EQ(view->font.pointSize, step.size) << step.key;
        EXPECT_EQ(Reader().zoomPointSize, step.size == 12 ? 0 : step.size);
        // The chosen font stays the choice; the caption keeps its size.
        EXPECT_EQ(Reader().programFont.pointSize, 12);
        EXPECT_EQ(Reader().dateBar.height, captionHeight);
        // The line that was first on screen is still the first one.
        const auto [from, to] = FirstVisibleSpan();
        EXPECT_LE(from, firstOffset) << step.key;
        EXPECT_GT(to, firstOffset) << step.key;
    }
    // Ctrl+wheel: a notch up is one size larger, a notch down one smaller.
    CtrlWheel(120);
    EXPECT_EQ(Reader().mainView->font.pointSize, 14);
    CtrlWheel(60);
    CtrlWheel(60);
    EXPECT_EQ(Reader().mainView->font.pointSize, 16);
    CtrlWheel(-120);
    CtrlWheel(120);
    EXPECT_EQ(Reader().mainView->font.pointSize, 16);
    EXPECT_EQ(Reader().mainView->firstLine > 0, true);

    Exit();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().zoomPointSize, 16);
    EXPECT_EQ(Reader().programFont.pointSize, 12);
    EXPECT_EQ(Reader().mainView->font.pointSize, 16);
    Press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Reader().mainView->font.pointSize, 12);
    Exit();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().zoomPointSize, 0);
    EXPECT_EQ(Reader().mainView->font.pointSize, 12);
}

TEST_F(PaletteZoomTest, AStoredZoomOutsideTheSizeListIsDropped) {
    WriteIntSetting(u"FontSize", 12);
    WriteIntSetting(u"ZoomSize", 48);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().zoomPointSize, 0);
    EXPECT_EQ(Reader().mainView->font.pointSize, 12);
}

}  // namespace
}  // namespace kelvo
