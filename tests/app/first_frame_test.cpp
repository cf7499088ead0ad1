// The reader's first frame at start, pixel for pixel: the fixture's fixed day,
// fresh settings and the offscreen platform at its default size, compared with a
// stored picture of it. Start-up work that is moved, shared or left out must
// not change what the first frame shows.
//
// When the picture changes on purpose, KELVO_WRITE_FIRST_FRAME=1 writes the new
// one over the stored file (and the test then passes); look at it before
// committing it.
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>

#include "app/reader_state.h"
#include "reader_fixture.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

constexpr const char* kReferencePath = KELVO_TEST_DATA_DIR "/first-frame.png";

class FirstFrameTest : public ReaderTest {};

// The first pixel that differs, or (-1, -1).
QPoint FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return {x, y};
    return {-1, -1};
}

TEST_F(FirstFrameTest, MatchesTheStoredPicture) {
    ReaderWindow* window = Start();
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    const QImage frame = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(frame.isNull());
    ASSERT_TRUE(QDir().mkpath(KELVO_SCREENSHOT_DIR));
    frame.save(QStringLiteral(KELVO_SCREENSHOT_DIR "/first-frame.png"));
    if (qEnvironmentVariableIntValue("KELVO_WRITE_FIRST_FRAME") == 1) {
        ASSERT_TRUE(frame.save(QString::fromLatin1(kReferencePath)));
        GTEST_SKIP() << "wrote " << kReferencePath;
    }
    const QImage reference =
        QImage(QString::fromLatin1(kReferencePath)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull()) << kReferencePath << " is missing";
    ASSERT_EQ(frame.size(), reference.size());
    const QPoint at = FirstDifference(frame, reference);
    EXPECT_EQ(at, QPoint(-1, -1)) << "first differing pixel at " << at.x() << "," << at.y()
                                  << "; this run's frame is in " KELVO_SCREENSHOT_DIR
                                     "/first-frame.png";
}

// Counts the paint events a widget receives.
class PaintCount : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Drawing the whole area again from the paint event that follows a size change
// is shown by that same event; it must not ask for another one.
TEST_F(FirstFrameTest, ASizeChangeIsPaintedOnce) {
    ReaderWindow* window = Start();
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    PaintCount count;
    window->Client()->installEventFilter(&count);
    window->resize(window->width() + 40, window->height() + 30);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    window->Client()->removeEventFilter(&count);
    EXPECT_EQ(count.paints, 1);
}

// Counts the paint events of scroll bars, wherever they go.
class ScrollBarPaints : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QScrollBar*>(watched)) ++paints;
        return false;
    }
};

// The scroll bar's thumb is sized from the layout before anything is drawn,
// so that the lesson's drawing does not change it and paint the bar again.
TEST_F(FirstFrameTest, TheScrollBarIsPaintedOnceAtStartAndAfterASizeChange) {
    ScrollBarPaints count;
    qApp->installEventFilter(&count);
    ReaderWindow* window = Start();
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(count.paints, 1);
    count.paints = 0;
    window->resize(window->width() + 40, window->height() - 60);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    qApp->removeEventFilter(&count);
    EXPECT_EQ(count.paints, 1);
    ASSERT_NE(window->ScrollBar(), nullptr);
    ASSERT_GT(Reader().mainView->linesDrawn, 0);
    EXPECT_EQ(window->ScrollBar()->pageStep(), Reader().mainView->linesDrawn);
}

}  // namespace
}  // namespace kelvo
