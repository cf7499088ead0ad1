// The reader with the day beginning at nightfall, on a replaced clock: the
// lesson one minute before the turn and one minute after it, on a summer-time
// change day, south of the equator and on both sides of the date line; the
// evening caption, Ctrl+Home, the dialog from the File menu, a bad stored
// choice replaced by midnight, and the reader without its sky module.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <ostream>

#include "app/commands.h"
#include "app/day_clock.h"
#include "app/reader_state.h"
#include "calendar/local_date_source.h"
#include "day_start_dialog/day_start_dialog.h"
#include "platform/sky/sky_functions.h"
#include "platform/sky/sky_on_demand.h"
#include "platform/zone/zone_database.h"
#include "reader_fixture.h"
#include "settings/flags.h"
#include "settings/setting_names.h"
#include "settings/settings_store.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

int64_t g_moment = 0;

struct Evening {
    const char* name;
    GeoLocation location;
    const char* zone;
    DateTriple day;  // the civil day whose evening turns
    friend void PrintTo(const Evening& e, std::ostream* os) { *os << e.name; }
};

const Evening kEvenings[] = {
    // Israel's summer time begins at 02:00 that morning.
    {"JerusalemSummerTimeBegins", {31.7833, 35.2167}, "Asia/Jerusalem", {3, 27, 2026}},
    // Sydney's summer time ends at 03:00 that morning.
    {"SydneySummerTimeEnds", {-33.8667, 151.2167}, "Australia/Sydney", {4, 5, 2026}},
    {"KiritimatiEastOfTheDateLine", {1.8667, -157.3333}, "Pacific/Kiritimati", {1, 1, 2026}},
    {"PagoPagoWestOfTheDateLine", {-14.2667, -170.7}, "Pacific/Pago_Pago", {1, 1, 2026}},
};

class DayStartTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        previousMoment_ = SetMomentSource([] { return g_moment; });
    }
    void TearDown() override {
        SetMomentSource(previousMoment_);
        SetDayRecheckMs(kDayRecheckMs);
        UseSkyModuleFile(kSkyModuleFile);
        ReaderTest::TearDown();
    }

    static void Store(const DayStartSetting& setting) {
        ASSERT_TRUE(WriteDayStartToStore(setting));
    }

    DayClock* Clock() { return window_ ? window_->findChild<DayClock*>() : nullptr; }
    static std::string Caption() { return std::string(Reader().day.caption); }

    MomentSource previousMoment_ = nullptr;
};

class NightfallTest : public DayStartTest, public testing::WithParamInterface<Evening> {};

TEST_P(NightfallTest, TodaysLessonBeforeTheTurnAndTheNextDaysAfterIt) {
    const Evening& e = GetParam();
    const AbsoluteDay day = AbsoluteFromGregorian(e.day.month, e.day.day, e.day.year);
    const DayStartSetting setting{{DayStartRule::Nightfall, 0}, e.location, e.zone};
    const auto zone = LoadZone(e.zone);
    ASSERT_NE(zone, nullptr);
    const DayTurn turn = TurnAfter(day, e.location, setting.start, *zone);
    ASSERT_EQ(turn.rule, DayStartRule::Nightfall);
    Store(setting);

    // A minute before nightfall: the civil day's own lesson, and the follower
    // waits for the turn.
    g_moment = turn.at - 60;
    SetDayRecheckMs(50);
    ASSERT_TRUE(Start() && Reader().mainView && Clock());
    EXPECT_EQ(Reader().day.currentDay, day);
    EXPECT_EQ(Reader().day.lesson, LessonOfDay(day));
    EXPECT_EQ(Caption().find("(evening)"), std::string::npos) << Caption();
    EXPECT_NEAR(Clock()->MidnightTimer().interval(), 60000, 1000);
    Press(Qt::Key_Down);

    // A minute after it: the next day's lesson, shown by the follower.
    g_moment = turn.at + 60;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Reader().day.currentDay == day + 1; }, 5000));
    EXPECT_EQ(Reader().day.lesson, LessonOfDay(day + 1));
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    EXPECT_EQ(Reader().flags & kFlagChosenDay, 0u);
    char plain[kCaptionCapacity];
    FormatHebrewDate(HebrewFromAbsolute(day + 1), plain);
    EXPECT_EQ(Caption(), std::string(plain) + " (evening)");
    // Until the local midnight that ends the evening.
    EXPECT_NEAR(Clock()->MidnightTimer().interval(),
                (StartOfLocalDay(day + 1, *zone) - g_moment) * 1000, 1000);

    // Ctrl+Home after another day keeps to the day in force.
    Press(Qt::Key_Right);
    EXPECT_EQ(Reader().day.currentDay, day + 2);
    Press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Reader().day.currentDay, day + 1);

    // After midnight the evening mark goes and the lesson stays.
    g_moment = StartOfLocalDay(day + 1, *zone) + 60;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Caption() == plain; }, 5000)) << Caption();
    EXPECT_EQ(Reader().day.currentDay, day + 1);
    Exit();
}

INSTANTIATE_TEST_SUITE_P(Places, NightfallTest, testing::ValuesIn(kEvenings),
                         [](const testing::TestParamInfo<Evening>& info) {
                             return std::string(info.param.name);
                         });

// A start on the evening: the next day's lesson at once, with the mark.
TEST_F(DayStartTest, StartingAfterTheTurnOpensOnTheNextDay) {
    const DayStartSetting setting{
        {DayStartRule::MinutesAfterSunset, 30}, {40.7167, -74.0}, "America/New_York"};
    Store(setting);
    const auto zone = LoadZone("America/New_York");
    const AbsoluteDay day = AbsoluteFromGregorian(3, 8, 2026);  // US summer time begins
    g_moment = TurnAfter(day, setting.location, setting.start, *zone).at + 60;
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().day.currentDay, day + 1);
    EXPECT_NE(Caption().find(" (evening)"), std::string::npos) << Caption();
    Exit();
}

TEST_F(DayStartTest, WithoutAStoredChoiceNothingChangesAndNothingIsStored) {
    g_moment = 0;  // the turn rule is not asked: the local date decides
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().day.currentDay, Today());
    Exit();
    const std::vector<std::string> names = StoredNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "DayStart"), 0);
}

TEST_F(DayStartTest, ABadStoredChoiceIsReplacedByMidnight) {
    ASSERT_TRUE(WriteStringSetting(kDayStartSetting, u"dusk"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().dayStart, DayStartSetting{});
    EXPECT_EQ(Reader().day.currentDay, Today());
    Exit();
    // Replaced in the store at exit, so the next start finds nothing to report.
    EXPECT_EQ(ReadStringSetting(kDayStartSetting), std::u16string(u"midnight"));
}

TEST_F(DayStartTest, TheDialogFromTheFileMenuStoresTheChoiceAndShowsTheDayByIt) {
    const auto zone = LoadZone("Asia/Jerusalem");
    const GeoLocation jerusalem{31.7833, 35.2167};
    const AbsoluteDay day = AbsoluteFromGregorian(3, 27, 2026);
    g_moment = TurnAfter(day, jerusalem, {DayStartRule::Nightfall, 0}, *zone).at + 60;
    SetToday(day);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().day.currentDay, day);  // midnight: still the civil day
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DayStartDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->NightfallButton()->click();
        dialog->LatitudeBox()->setValue(31.7833);
        dialog->LongitudeBox()->setValue(35.2167);
        dialog->ZoneBox()->setCurrentText(QStringLiteral("Asia/Jerusalem"));
        dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    Command(kCmdDayStart);
    EXPECT_EQ(Reader().day.currentDay, day + 1);
    EXPECT_NE(Caption().find(" (evening)"), std::string::npos) << Caption();
    Exit();
    EXPECT_EQ(ReadStringSetting(kDayStartSetting), std::u16string(u"nightfall"));
    EXPECT_EQ(ReadStringSetting(kDayStartZoneSetting), std::u16string(u"Asia/Jerusalem"));
}

// The module cannot be loaded: the stored nightfall is kept, the user is told
// once why the day begins at midnight, and an evening after nightfall still
// shows the civil day.
TEST_F(DayStartTest, WithoutTheSkyModuleTheDayBeginsAtMidnightAndTheUserIsToldOnce) {
    const DayStartSetting setting{
        {DayStartRule::Nightfall, 0}, {31.7833, 35.2167}, "Asia/Jerusalem"};
    Store(setting);
    const auto zone = LoadZone("Asia/Jerusalem");
    const AbsoluteDay day = AbsoluteFromGregorian(3, 27, 2026);
    g_moment = TurnAfter(day, setting.location, setting.start, *zone).at + 60;
    SetToday(day);
    UseSkyModuleFile("kelvo-sky-missing.so");
    ASSERT_TRUE(Start());
    ASSERT_EQ(responder_.Requests().size(), 1u);
    const MessageRequest& told = responder_.Requests()[0];
    EXPECT_EQ(told.caption, u"Day Start");
    EXPECT_TRUE(told.text.starts_with(u"Sunset and nightfall are not available: "))
        << ToUtf8(told.text);
    EXPECT_NE(told.text.find(u"kelvo-sky-missing.so"), std::u16string::npos) << ToUtf8(told.text);
    EXPECT_TRUE(told.text.ends_with(u". The day begins at midnight.")) << ToUtf8(told.text);
    EXPECT_EQ(Reader().dayStart, setting);
    EXPECT_EQ(Reader().day.currentDay, day);
    EXPECT_EQ(Caption().find(" (evening)"), std::string::npos) << Caption();

    // The dialog says it again in its note, without another message box.
    QString note;
    QTimer::singleShot(0, [&note] {
        auto* dialog = qobject_cast<DayStartDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        note = dialog->Note()->text();
        dialog->reject();
    });
    Command(kCmdDayStart);
    EXPECT_TRUE(note.startsWith(QStringLiteral("Sunset and nightfall are not available: ")))
        << note.toStdString();
    EXPECT_EQ(responder_.Requests().size(), 1u);
    Exit();
    EXPECT_EQ(ReadStringSetting(kDayStartSetting), std::u16string(u"nightfall"));
    EXPECT_EQ(ReadStringSetting(kDayStartZoneSetting), std::u16string(u"Asia/Jerusalem"));
}

// Midnight needs no sun: nothing to tell without the module.
TEST_F(DayStartTest, WithoutTheSkyModuleMidnightSaysNothing) {
    UseSkyModuleFile("kelvo-sky-missing.so");
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reader().day.currentDay, Today());
    EXPECT_TRUE(responder_.Requests().empty());
    Exit();
}

}  // namespace
}  // namespace kelvo
