// The reminder's plan over a fixed zone and one with a change of offset, and the
// autostart entry's path and text.
#include "reminder/reminder_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kelvo {
namespace {

// 2027-01-01 in a zone two hours east of UTC.
const AbsoluteDay kDay = AbsoluteFromGregorian(1, 1, 2027);
const FixedUtcOffset kZone(2 * 3600);

UnixSeconds Local(AbsoluteDay day, int hour, int minute, int second = 0) {
    return MomentOfLocalTime(static_cast<int64_t>(day - kUnixEpochDay) * kSecondsPerDay +
                                 hour * 3600 + minute * 60 + second,
                             kZone);
}

struct PlanCase {
    const char* name;
    UnixSeconds now;
    AbsoluteDay doneDay;
    bool read;
    bool due;
    int64_t msToWait;  // when not due
};

class PlanTable : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanTable, DueOrWait) {
    const PlanCase& c = GetParam();
    const ReminderPlan plan = PlanReminder(c.now, kZone, 7 * 60 + 30, c.doneDay, c.read);
    EXPECT_EQ(plan.due, c.due);
    EXPECT_EQ(plan.civilDay, LocalDayOf(c.now, kZone));
    if (!c.due) {
        EXPECT_EQ(plan.msToWait, c.msToWait);
    }
}

// 07:30 is the reminder's time throughout.
INSTANTIATE_TEST_SUITE_P(
    Reminder, PlanTable,
    ::testing::Values(
        PlanCase{"SecondBefore", Local(kDay, 7, 29, 59), 0, false, false, 1000},
        PlanCase{"AtTheTime", Local(kDay, 7, 30), 0, false, true, 0},
        PlanCase{"LateTheSameDay", Local(kDay, 23, 59, 59), 0, false, true, 0},
        PlanCase{"MidnightBefore", Local(kDay, 0, 0), kDay - 1, false, false,
                 (7 * 3600 + 30 * 60) * 1000LL},
        PlanCase{"DoneToday", Local(kDay, 7, 31), kDay, false, false, (24 * 3600 - 60) * 1000LL},
        PlanCase{"ReadToday", Local(kDay, 9, 30), 0, true, false, 22 * 3600 * 1000LL},
        // Read before the time: the lesson in force then may be another.
        PlanCase{"ReadBeforeTheTime", Local(kDay, 6, 30), 0, true, false, 3600 * 1000LL},
        PlanCase{"DoneYesterday", Local(kDay, 8, 0), kDay - 1, false, true, 0},
        // The clock set back after the day was done: tomorrow's comes next.
        PlanCase{"DoneThenClockBack", Local(kDay, 6, 0), kDay, false, false,
                 (25 * 3600 + 30 * 60) * 1000LL}),
    [](const auto& info) { return std::string(info.param.name); });

// A zone that moves its clocks forward an hour at 02:00 local on kDay and keeps
// the new offset afterwards.
class SpringForward final : public UtcOffsets {
  public:
    int32_t OffsetAt(UnixSeconds moment) const override {
        const UnixSeconds change =
            static_cast<int64_t>(kDay - kUnixEpochDay) * kSecondsPerDay + 2 * 3600 - 3600;
        return moment < change ? 3600 : 7200;
    }
};

TEST(ReminderPlan, DueMomentFollowsTheWallClockAcrossAChangeOfOffset) {
    const SpringForward zone;
    const UnixSeconds dayStart = static_cast<int64_t>(kDay - kUnixEpochDay) * kSecondsPerDay;
    // 07:30 local after the change is 05:30 UTC; the day before it was 06:30 UTC.
    EXPECT_EQ(ReminderDueMoment(kDay, 450, zone), dayStart + 5 * 3600 + 30 * 60);
    EXPECT_EQ(ReminderDueMoment(kDay - 1, 450, zone),
              dayStart - kSecondsPerDay + 6 * 3600 + 30 * 60);
    // From 09:30 local the day before, the 22 hours on the wall clock are 21.
    const ReminderPlan plan = PlanReminder(dayStart - kSecondsPerDay + 7 * 3600 + 30 * 60 + 3600,
                                           zone, 450, kDay - 1, false);
    EXPECT_FALSE(plan.due);
    EXPECT_EQ(plan.msToWait, 21 * 3600 * 1000LL);
    // 02:30 does not occur that night: it lands just after the skip.
    EXPECT_EQ(ReminderDueMoment(kDay, 150, zone), dayStart + 1 * 3600 + 30 * 60);
}

TEST(ReminderPlan, AMinuteOutOfRangeIsTheDaysLast) {
    const FixedUtcOffset utc(0);
    EXPECT_EQ(ReminderDueMoment(kDay, 5000, utc),
              static_cast<int64_t>(kDay - kUnixEpochDay) * kSecondsPerDay + 1439 * 60);
}

TEST(AutostartEntry, PathFromTheConfigFolderOrHome) {
    EXPECT_EQ(AutostartEntryPath("/x/config", "/home/u"),
              std::filesystem::path("/x/config/autostart/kelvo-reminder.desktop"));
    // A relative XDG_CONFIG_HOME is ignored, as the base directory rules say.
    EXPECT_EQ(AutostartEntryPath("config", "/home/u"),
              std::filesystem::path("/home/u/.config/autostart/kelvo-reminder.desktop"));
    EXPECT_EQ(AutostartEntryPath(nullptr, "/home/u"),
              std::filesystem::path("/home/u/.config/autostart/kelvo-reminder.desktop"));
    EXPECT_EQ(AutostartEntryPath(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(AutostartEntryPath("", "relative"), std::nullopt);
}

struct ExecCase {
    const char* name;
    const char* program;
    const char* exec;  // the Exec line, or null when no entry can hold the path
};

class ExecTable : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecTable, QuotedAndEscaped) {
    const ExecCase& c = GetParam();
    const auto text = AutostartEntryText(c.program);
    if (c.exec == nullptr) {
        EXPECT_EQ(text, std::nullopt);
        return;
    }
    ASSERT_TRUE(text);
    std::istringstream lines(*text);
    std::string line;
    std::string exec;
    while (std::getline(lines, line))
        if (line.rfind("Exec=", 0) == 0) exec = line;
    EXPECT_EQ(exec, c.exec);
    EXPECT_EQ(text->rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(text->find("\nType=Application\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Program, ExecTable,
    ::testing::Values(ExecCase{"Plain", "/usr/bin/kelvo", "Exec=\"/usr/bin/kelvo\" --remind"},
                      ExecCase{"Space", "/opt/my apps/kelvo",
                               "Exec=\"/opt/my apps/kelvo\" --remind"},
                      ExecCase{"Dollar", "/a$b/kelvo", "Exec=\"/a\\\\$b/kelvo\" --remind"},
                      ExecCase{"Quote", "/a\"b/kelvo", "Exec=\"/a\\\\\"b/kelvo\" --remind"},
                      ExecCase{"Backtick", "/a`b/kelvo", "Exec=\"/a\\\\`b/kelvo\" --remind"},
                      ExecCase{"Backslash", "/a\\b/kelvo", "Exec=\"/a\\\\\\\\b/kelvo\" --remind"},
                      ExecCase{"Percent", "/100%/kelvo", "Exec=\"/100%%/kelvo\" --remind"},
                      ExecCase{"LineEnd", "/a\nb/kelvo", nullptr},
                      ExecCase{"Tab", "/a\tb/kelvo", nullptr}, ExecCase{"Empty", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutostartEntry, InstalledWithItsFolderAndRemoved) {
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "reminder_autostart_test";
    std::filesystem::remove_all(folder);
    const std::filesystem::path file = folder / "config" / "autostart" / "kelvo-reminder.desktop";
    EXPECT_EQ(InstallAutostartEntry(file, "/usr/bin/kelvo"), "");
    std::stringstream text;
    {
        // Closed before the removal, which Windows refuses for an open file.
        std::ifstream in(file);
        text << in.rdbuf();
    }
    EXPECT_EQ(text.str(), *AutostartEntryText("/usr/bin/kelvo"));
    EXPECT_EQ(RemoveAutostartEntry(file), "");
    EXPECT_FALSE(std::filesystem::exists(file));
    // Removing what is not there is no failure.
    EXPECT_EQ(RemoveAutostartEntry(file), "");
    // A path no entry can hold writes nothing.
    EXPECT_NE(InstallAutostartEntry(file, "/a\nb"), "");
    EXPECT_FALSE(std::filesystem::exists(file));
    // A file where the folder should be: the reason, nothing written.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "config").put('x');
    EXPECT_NE(InstallAutostartEntry(file, "/usr/bin/kelvo"), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kelvo
