// Pictures of the window at its default size, written to build/screenshots/ for
// a person to look at: a common-year day, a leap-year day, a day that reads the
// extra slot 31, and the scroll bar on the left.
#include <QDir>
#include <QImage>
#include <QPixmap>

#include "app/reader_state.h"
#include "reader_fixture.h"
#include "settings/flags.h"
#include "settings/settings_store.h"

namespace kelvo {
namespace {

class ScreenshotTest : public ReaderTest {
  protected:
    void Shoot(const char* name) {
        ReaderWindow* window = Start();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(responder_.Requests().empty());
        const QImage image = window->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(QDir().mkpath(KELVO_SCREENSHOT_DIR));
        const QString path = QStringLiteral(KELVO_SCREENSHOT_DIR "/%1.png").arg(name);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }
};

bool LeapSchedule(AbsoluteDay day) {
    return UsesLeapSchedule(HebrewFromAbsolute(day));
}

TEST_F(ScreenshotTest, CommonYearDay) {
    const AbsoluteDay day = FindDay(Today(), [](AbsoluteDay d) { return !LeapSchedule(d); });
    ASSERT_NE(day, 0);
    SetToday(day);
    Shoot("common-year-day");
    EXPECT_EQ(Reader().day.lesson & kLeapScheduleBit, 0);
}

TEST_F(ScreenshotTest, LeapYearDay) {
    const AbsoluteDay day = FindDay(Today(), LeapSchedule);
    ASSERT_NE(day, 0);
    SetToday(day);
    Shoot("leap-year-day");
    EXPECT_NE(Reader().day.lesson & kLeapScheduleBit, 0);
}

TEST_F(ScreenshotTest, SlotThirtyOneDay) {
    const AbsoluteDay day =
        FindDay(Today(), [](AbsoluteDay d) { return (LessonOfDay(d) & 0xFF) == 31; });
    ASSERT_NE(day, 0);
    SetToday(day);
    Shoot("slot-31-day");
    EXPECT_EQ(Reader().day.lesson & 0xFF, 31);
}

TEST_F(ScreenshotTest, ScrollBarOnTheLeft) {
    WriteIntSetting(u"Flags", static_cast<int32_t>(kDefaultFlags | kFlagScrollBarLeft));
    Shoot("scroll-bar-left");
}

}  // namespace
}  // namespace kelvo
