// Find All in the reader, by keyboard only: the list from the menu key and from
// the search dialog's button, going to a hit with Enter as Search Again shows
// it, and Back with Alt+Left. Then Copy and Append with Citation read back from
// the clipboard in both forms, and the other schedule's lesson on a leap and a
// common year. Screenshots of the list and the views go to build/screenshots/.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <cstring>
#include <string>

#include "app/find_all.h"
#include "app/reader_state.h"
#include "app/search_dialog.h"
#include "calendar/other_schedule.h"
#include "content/fetch_content.h"
#include "reader_fixture.h"
#include "search/hit_list.h"
#include "search/search_text.h"
#include "settings/flags.h"
#include "settings/settings_store.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

class FindAllTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        SetToday(AbsoluteFromGregorian(12, 18, 2026));  // 8 Tevet 5787, a leap year
    }

    static void SetSearchText(const char* text) {
        std::strncpy(Reader().searchText, text, kSearchTextCapacity - 1);
        Reader().searchText[kSearchTextCapacity - 1] = 0;
    }

    static std::string TextAtHit() {
        const TextView* view = Reader().mainView.get();
        const auto* at = reinterpret_cast<const char*>(view->text.data()) + view->hitStart;
        return std::string(at, view->hitEnd - view->hitStart);
    }

    // The list's window once the keys have opened it, shown and active.
    FindAllWindow* List() {
        FindAllWindow* list = FindAllWindowOf(window_.get());
        if (list) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(list, kWindowLimitMs));
        }
        return list;
    }

    static void KeyTo(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(target, key, mods);
        QApplication::processEvents();
    }

    static void Shoot(QWidget* widget, const char* name) {
        const QImage image = widget->grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(QDir().mkpath(KELVO_SCREENSHOT_DIR));
        const QString path = QStringLiteral(KELVO_SCREENSHOT_DIR "/%1.png").arg(name);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }

    // The list the reader's own position gives, for comparison.
    static HitList Expected(MatchCase matchCase = MatchCase::No) {
        SearchPosition from;
        from.lesson = Reader().mainView->text;
        from.hitStart = Reader().mainView->hitStart;
        from.lessonId = Reader().day.lesson;
        from.hebrewDate = Reader().day.hebrewDate;
        return FindAllHits(*ContentSource(), SearchPattern(Reader().searchText, matchCase), from);
    }
};

TEST_F(FindAllTest, ListGoAndBackByKeyboard) {
    ASSERT_TRUE(Start());
    SetSearchText("Pharaoh");
    const HitList expected = Expected();
    ASSERT_GT(expected.hits.size(), 100u);
    // Somewhere down the lesson, so that Back has a position to restore.
    Press(Qt::Key_PageDown);
    const AbsoluteDay startDay = Reader().day.currentDay;
    const uint16_t startLine = Reader().mainView->firstLine;
    ASSERT_GT(startLine, 0);

    Press(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    FindAllWindow* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(list->isModal());
    EXPECT_EQ(list->Count()->text().toStdString(),
              QLocale::c().toString(static_cast<qulonglong>(expected.hits.size())).toStdString() +
                  " hits of \u201CPharaoh\u201D");
    HitListModel* model = list->Model();
    ASSERT_EQ(model->rowCount(), static_cast<int>(expected.hits.size()));
    // Sorted by date; the rows are named for a screen reader.
    for (int row = 1; row < model->rowCount(); ++row) {
        ASSERT_LE(model->List().LessonOf(model->HitAt(row - 1)).day,
                  model->List().LessonOf(model->HitAt(row)).day);
    }
    const QString name = model->index(0, 0).data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(name.contains(QStringLiteral("Pharaoh"), Qt::CaseInsensitive))
        << name.toStdString();
    EXPECT_TRUE(name.contains(model->index(0, 1).data().toString())) << name.toStdString();
    EXPECT_EQ(list->View()->accessibleName(), "Hits");
    EXPECT_EQ(list->focusWidget(), list->View());

    // Down twice, Enter: the third row's hit, as Search Again shows it.
    KeyTo(list->View(), Qt::Key_Down);
    KeyTo(list->View(), Qt::Key_Down);
    KeyTo(list->View(), Qt::Key_Return);
    const ListedHit& third = model->HitAt(2);
    const HitLesson& thirdLesson = model->List().LessonOf(third);
    EXPECT_EQ(Reader().day.currentDay, thirdLesson.day);
    EXPECT_EQ(Reader().day.lesson, thirdLesson.lessonId);
    EXPECT_EQ(Reader().mainView->hitStart, third.offset);
    EXPECT_EQ(TextAtHit().size(), 7u);
    EXPECT_TRUE(QString::fromLatin1(TextAtHit().c_str()).compare("pharaoh", Qt::CaseInsensitive) ==
                0)
        << TextAtHit();
    EXPECT_TRUE(list->isVisible());  // the list stays beside the reader
    Shoot(list, "find-all-list");
    Shoot(window_.get(), "find-all-hit-shown");

    // Search Again from there shows the next hit of the walk.
    size_t k = 0;
    while (k < expected.hits.size() &&
           !(expected.hits[k].offset == third.offset &&
             expected.LessonOf(expected.hits[k]).day == thirdLesson.day)) {
        ++k;
    }
    ASSERT_LT(k + 1, expected.hits.size());
    Command(kCmdSearchAgain);
    EXPECT_EQ(Reader().mainView->hitStart, expected.hits[k + 1].offset);
    EXPECT_EQ(Reader().day.currentDay, expected.LessonOf(expected.hits[k + 1]).day);

    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list, kWindowLimitMs));
    KeyTo(list->View(), Qt::Key_Down);
    KeyTo(list->View(), Qt::Key_Enter);
    EXPECT_EQ(Reader().mainView->hitStart, model->HitAt(3).offset);

    // Back returns to the day and position before the first jump.
    KeyTo(list->View(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Reader().day.currentDay, startDay);
    EXPECT_EQ(Reader().mainView->firstLine, startLine);
    EXPECT_FALSE(Reader().backPoint);
    // With the list closed, the reader's own Alt+Left goes back too.
    KeyTo(list->View(), Qt::Key_End);
    KeyTo(list->View(), Qt::Key_Return);
    EXPECT_NE(Reader().day.currentDay, startDay);
    list->close();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get(), kWindowLimitMs));
    Press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Reader().day.currentDay, startDay);
    EXPECT_EQ(Reader().mainView->firstLine, startLine);
    // Nothing more to go back to: Alt+Left is not the plain Left of the previous day.
    Press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Reader().day.currentDay, startDay);
    EXPECT_TRUE(responder_.Requests().empty());
}

TEST_F(FindAllTest, DialogButtonWithMatchCase) {
    ASSERT_TRUE(Start());
    const bool acted =
        WithModalDialog<SearchDialog>([&] { Press(Qt::Key_F3, Qt::AltModifier); },
                                      [](SearchDialog& dialog) {
                                          QTest::keyClicks(dialog.TextField(), "LORD");
                                          QTest::keyClick(dialog.TextField(), Qt::Key_Tab);
                                          QTest::keyClick(dialog.MatchCaseBox(), Qt::Key_Space);
                                          QTest::keyClick(dialog.MatchCaseBox(), Qt::Key_Tab);
                                          EXPECT_EQ(dialog.focusWidget(), dialog.FindAllButton());
                                          QTest::keyClick(dialog.FindAllButton(), Qt::Key_Space);
                                      });
    ASSERT_TRUE(acted);
    EXPECT_STREQ(Reader().searchText, "LORD");
    EXPECT_NE(Reader().flags & kFlagMatchCase, 0u);
    FindAllWindow* list = List();
    ASSERT_NE(list, nullptr);
    const size_t withCase = Expected(MatchCase::Yes).hits.size();
    EXPECT_EQ(list->Model()->rowCount(), static_cast<int>(withCase));
    EXPECT_LT(withCase, Expected(MatchCase::No).hits.size());
    // A double click goes to a hit as Enter does.
    const QRect second = list->View()->visualRect(list->Model()->index(1, 0));
    // A press first, as a real double click begins with one.
    QTest::mouseClick(list->View()->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->View()->viewport(), Qt::LeftButton, {}, second.center());
    QApplication::processEvents();
    const ListedHit& hit = list->Model()->HitAt(1);
    EXPECT_EQ(Reader().day.currentDay, list->Model()->List().LessonOf(hit).day);
    EXPECT_EQ(Reader().mainView->hitStart, hit.offset);
    for (int row = 0; row < list->Model()->rowCount(); row += 97) {
        const QModelIndex text = list->Model()->index(row, HitListModel::TextColumn);
        const int begin = text.data(HitListModel::kHitBeginRole).toInt();
        EXPECT_EQ(text.data().toString().mid(begin, 4), "LORD") << row;
    }
}

TEST_F(FindAllTest, CopyAndAppendWithCitation) {
    ASSERT_TRUE(Start());
    const std::string line = "Genesis 41:43 - 43:9 - 8 Tevet 5787 (18 December 2026)";
    Command(kCmdCopyWithCitation);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QString plain = data->text();
    EXPECT_EQ(plain.section(QStringLiteral("\r\n"), 0, 0).toStdString(), line);
    EXPECT_TRUE(plain.contains(QStringLiteral("43 And he made him to ride")));
    ASSERT_TRUE(data->hasHtml());
    EXPECT_TRUE(data->html().startsWith(
        QStringLiteral("<p><b>Genesis 41:43 - 43:9</b> - 8 Tevet 5787 (18 December 2026)</p>")))
        << data->html().left(120).toStdString();

    Command(kCmdAppendWithCitation);
    data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text(), plain + plain);
    EXPECT_EQ(data->html().count(QStringLiteral("<b>Genesis 41:43 - 43:9</b>")), 2);
}

struct ScheduleCase {
    const char* name;
    AbsoluteDay day;
    const char* caption;
    const char* marked;
};

TEST_F(FindAllTest, OtherSchedulesLessonOnALeapAndACommonYear) {
    const ScheduleCase cases[] = {
        {"leap", AbsoluteFromGregorian(12, 18, 2026), "8 Tevet, 5787",
         "8 Tevet, 5787 - common-year lesson"},
        {"common", AbsoluteFromGregorian(12, 28, 2025), "8 Tevet, 5786",
         "8 Tevet, 5786 - leap-year lesson"},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetToday(c.day);
        ASSERT_TRUE(Start());
        const LessonId own = Reader().day.lesson;
        const LessonId other = OtherScheduleLesson(own);
        ASSERT_NE(other, 0);
        EXPECT_STREQ(Reader().day.caption, c.caption);
        Command(kCmdOtherSchedule);
        EXPECT_EQ(Reader().otherScheduleLesson, other);
        EXPECT_STREQ(Reader().day.caption, c.marked);
        const ContentBuffer expected = FetchContent(other);
        ASSERT_TRUE(expected);
        EXPECT_TRUE(std::ranges::equal(Reader().mainView->text, expected.span()));
        EXPECT_EQ(Reader().day.lesson, own);  // the day is still the day shown
        Shoot(window_.get(), (std::string("other-schedule-") + c.name).c_str());
        // Again returns.
        Command(kCmdOtherSchedule);
        EXPECT_EQ(Reader().otherScheduleLesson, 0);
        EXPECT_STREQ(Reader().day.caption, c.caption);
        const ContentBuffer ownText = FetchContent(own);
        EXPECT_TRUE(std::ranges::equal(Reader().mainView->text, ownText.span()));
        // A change of day also returns.
        Command(kCmdOtherSchedule);
        Command(kCmdNextDay);
        EXPECT_EQ(Reader().otherScheduleLesson, 0);
        EXPECT_EQ(std::string(Reader().day.caption).find(" - "), std::string::npos);
        EXPECT_TRUE(responder_.Requests().empty());
    }
}

// The position saved at exit belongs to the day's own lesson, which the next
// start shows: not the line of the other schedule's lesson on screen then.
TEST_F(FindAllTest, AnExitWhileTheOtherSchedulesLessonIsShownKeepsTheOwnLessonsPlace) {
    ASSERT_TRUE(Start());
    const LessonId own = Reader().day.lesson;
    for (int i = 0; i < 3; ++i) Press(Qt::Key_Down);
    const uint16_t ownLine = Reader().mainView->firstLine;
    ASSERT_EQ(ownLine, 3);
    Command(kCmdOtherSchedule);
    ASSERT_NE(Reader().otherScheduleLesson, 0);
    for (int i = 0; i < 7; ++i) Press(Qt::Key_Down);
    ASSERT_EQ(Reader().mainView->firstLine, 7);
    Exit();
    EXPECT_EQ(ReadIntSetting(u"LastPosition", -1), ownLine);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().day.lesson, own);
    EXPECT_EQ(Reader().otherScheduleLesson, 0);
    EXPECT_EQ(Reader().mainView->firstLine, ownLine);
}

TEST_F(FindAllTest, OtherScheduleHasNoneForAdarTwo) {
    SetToday(AbsoluteFromHebrew(13, 1, 5787));
    ASSERT_TRUE(Start());
    const std::u16string caption(Reader().day.caption,
                                 Reader().day.caption + Reader().day.captionLength);
    Command(kCmdOtherSchedule);
    ASSERT_EQ(responder_.Requests().size(), 1u);
    EXPECT_EQ(responder_.Requests()[0].text,
              u"The common-year schedule has no lesson for 1 Adar II, 5787.");
    EXPECT_EQ(Reader().otherScheduleLesson, 0);
    EXPECT_STREQ(Reader().day.caption, "1 Adar II, 5787");
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// The calendar marks the days whose lessons differ between the schedules: in
// the built-in book that is every day, so every day of the month has a mark.
TEST_F(FindAllTest, CalendarMarksDaysWhoseLessonsDiffer) {
    ASSERT_TRUE(Start());
    int marked = 0;
    bool shot = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QApplication::processEvents();
        const QImage image = dialog->grab().toImage();
        Shoot(dialog, "calendar-schedule-marks");
        shot = true;
        // Count the mark's colour (dark magenta) in the picture.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == qRgb(0x80, 0x00, 0x80)) ++marked;
            }
        }
        dialog->close();
    });
    Command(kCmdCalendar);
    EXPECT_TRUE(shot);
    // Tevet 5787 has 29 days, each with a triangle of a few pixels.
    EXPECT_GT(marked, 29 * 6);
}

}  // namespace
}  // namespace kelvo
