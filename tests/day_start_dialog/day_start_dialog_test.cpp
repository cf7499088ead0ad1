// The "Location and Day Start" dialog in real widgets: typing filters the
// places, a place fills the coordinates and zone, the keys choose the rule, the
// note follows the place, and OK or Cancel.
#include "day_start_dialog/day_start_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace kelvo {
namespace {

// Handed to each dialog as its day, so the notes do not depend on the date of the test run.
const AbsoluteDay kNewYear2026 = AbsoluteFromGregorian(1, 1, 2026);

TEST(DayStartDialog, OpensOnTheSettingWithTheSystemZoneByDefault) {
    DayStartDialog dialog(nullptr, {}, kNewYear2026);
    EXPECT_TRUE(dialog.MidnightButton()->isChecked());
    EXPECT_FALSE(dialog.MinutesBox()->isEnabled());
    // The box shows the system zone by name, while Setting() below still equals the default.
    // Opening the dialog and pressing OK must not turn the default into a different setting.
    EXPECT_EQ(dialog.ZoneBox()->currentText().toStdString(), SystemZoneName());
    EXPECT_TRUE(dialog.Note()->text().isEmpty());
    EXPECT_EQ(dialog.Setting(), DayStartSetting{});
    // Walks all the child widgets, so a control added later is checked without a change here.
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        // accessibleName() returns only a name that was set explicitly. A push button is left out
        // because a screen reader falls back on its caption.
        if (control->focusPolicy() == Qt::NoFocus || qobject_cast<QPushButton*>(control)) continue;
        QWidget* parent = control->parentWidget();
        // These parts can take the focus themselves, but the name belongs on the outer control,
        // which the loop visits separately.
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) {
            continue;  // the inner parts of a combo box or spin box
        }
        EXPECT_FALSE(control->accessibleName().isEmpty())
            << control->metaObject()->className() << " " << control->objectName().toStdString();
    }

    // Both coordinates have few decimals and an exact binary form, so the rounding of the spin
    // boxes leaves them unchanged and the setting can be compared for equality.
    const DayStartSetting minutes{
        {DayStartRule::MinutesAfterSunset, 42}, {31.5, 35.25}, "Asia/Jerusalem"};
    DayStartDialog again(nullptr, minutes, kNewYear2026);
    EXPECT_TRUE(again.MinutesButton()->isChecked());
    EXPECT_TRUE(again.MinutesBox()->isEnabled());
    EXPECT_EQ(again.Setting(), minutes);
}

TEST(DayStartDialog, TypingFiltersThePlacesAndAPlaceFillsTheCoordinates) {
    DayStartDialog dialog(nullptr, {}, kNewYear2026);
    dialog.show();
    dialog.activateWindow();
    // Keyboard focus exists only in the active window; without this wait the Tab step and the
    // focus check below could fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const int all = dialog.PlaceList()->model()->rowCount();
    EXPECT_GT(all, 300);
    dialog.PlaceFilter()->setFocus();
    QTest::keyClicks(dialog.PlaceFilter(), "jerus");
    // The match ignores case. The count is asserted, not just expected, because the next line
    // reads row 0.
    ASSERT_EQ(dialog.PlaceList()->model()->rowCount(), 1);
    EXPECT_EQ(dialog.PlaceList()->model()->index(0, 0).data().toString(),
              QStringLiteral("Jerusalem (Asia/Jerusalem)"));
    // Tab into the list and pick the place with the arrow key.
    QTest::keyClick(dialog.PlaceFilter(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.PlaceList());
    // One row is left, so Down can only land on Jerusalem. Moving onto a place is enough to fill
    // the fields; no Enter or click is needed.
    QTest::keyClick(dialog.PlaceList(), Qt::Key_Down);
    // The tolerance leaves room for the box rounding to its own number of decimals.
    EXPECT_NEAR(dialog.LatitudeBox()->value(), 31.7806, 0.001);
    EXPECT_NEAR(dialog.LongitudeBox()->value(), 35.2239, 0.001);
    EXPECT_EQ(dialog.ZoneBox()->currentText(), QStringLiteral("Asia/Jerusalem"));
    // The mnemonic chooses nightfall (a button's mnemonic clicks it after a
    // short animation).
    QTest::keyClick(dialog.windowHandle(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.NightfallButton()->isChecked(); }, 2000));
    // The note now rests on the coordinates that the place filled in and on the rule the mnemonic
    // chose, so it shows that both reach it.
    EXPECT_EQ(dialog.Note()->text().toStdString(),
              "Here the sun gets 8.5 degrees below the horizon on every evening of the coming "
              "year.");
}

// Only the latitude changes between the checks; longitude and zone remain those of Helsinki.
TEST(DayStartDialog, TheNoteSaysWhereTheSunDoesNotReachTheDepression) {
    DayStartDialog dialog(nullptr,
                          {{DayStartRule::Nightfall, 0}, {60.1667, 24.9667}, "Europe/Helsinki"},
                          kNewYear2026);
    EXPECT_TRUE(dialog.Note()->text().startsWith(
        QStringLiteral("Here the sun does not get 8.5 degrees below the horizon from ")))
        << dialog.Note()->text().toStdString();
    // setValue emits the same change signal as typing, so the note is already new when it returns.
    // At latitude 40 the midsummer midnight sun is about 90 - 40 - 23.4 = 26.6 degrees down, well
    // past 8.5.
    dialog.LatitudeBox()->setValue(40);
    EXPECT_TRUE(dialog.Note()->text().startsWith(QStringLiteral("Here the sun gets 8.5")));
    dialog.LatitudeBox()->setValue(70);
    // At latitude 70 the sun stays up around midsummer, as 90 - 70 = 20 is less than 23.4. The
    // rule is changed too, because under nightfall the note would open with the missed depression.
    dialog.SunsetButton()->click();
    EXPECT_TRUE(dialog.Note()->text().startsWith(QStringLiteral("Here there is no sunset")));
}

TEST(DayStartDialog, OkGivesTheSettingAndCancelNothing) {
    const DayStartSetting current{{DayStartRule::Sunset, 0}, {10, 20}, "Asia/Tokyo"};
    // RunDayStartDialog blocks in a modal loop. The zero timer is queued before the call and fires
    // inside that loop, where it answers the dialog; without it the call would not return.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DayStartDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The rule comes first because the minutes box is disabled until its button is chosen.
        dialog->MinutesButton()->click();
        dialog->MinutesBox()->setValue(18);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Cancel gives no value at all, even though the fields were edited, so a caller can tell it
    // from OK on an unchanged setting.
    EXPECT_EQ(RunDayStartDialog(nullptr, current, kNewYear2026), std::nullopt);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DayStartDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->MinutesButton()->click();
        dialog->MinutesBox()->setValue(18);
        // The button is found by its object name, so renaming that object in the dialog breaks
        // this step although the caption stays the same.
        dialog->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    // The run starts from the same setting as the cancelled one. Location and zone, untouched
    // here, must come back as they were next to the new rule.
    const auto chosen = RunDayStartDialog(nullptr, current, kNewYear2026);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen,
              (DayStartSetting{{DayStartRule::MinutesAfterSunset, 18}, {10, 20}, "Asia/Tokyo"}));
}

TEST(DayStartDialogScreenshot, LocationAndDayStart) {
    DayStartDialog dialog(nullptr, {{DayStartRule::Nightfall, 0}, {69.65, 18.95}, "Europe/Oslo"},
                          kNewYear2026);
    dialog.show();
    // The window has to be on screen and laid out before it is grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // save() does not create directories. mkpath makes missing parents too and also succeeds when
    // the path is already there. The macro must be a string literal, since the file name is joined
    // to it at compile time.
    QDir().mkpath(QStringLiteral(KELVO_SCREENSHOT_DIR));
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(KELVO_SCREENSHOT_DIR "/day_start_dialog.png")));
}

}  // namespace
}  // namespace kelvo
