// The dialogs follow the desktop's font: their sizes are dialog units of the
// application's font at its own size, so with a 16-point desktop font every
// dialog grows and each text still fits its control. The windows laid out by
// Qt's layouts (the year view, Find All, Export Calendar, Location and Day
// Start) grow the same way, and all of them take the dark palette. Screenshots
// of each at the desktop's font and at 16 points, light and dark, go to
// build/screenshots/.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "about/about_dialog.h"
#include "app/export_calendar_command.h"
#include "app/find_all.h"
#include "app/read_aloud_command.h"
#include "app/reader_state.h"
#include "app/search_dialog.h"
#include "calendar_dialog/calendar_dialog.h"
#include "calendar_dialog/calendar_state.h"
#include "calendar_dialog/year_view_dialog.h"
#include "day_start_dialog/day_start_dialog.h"
#include "font_dialog/font_dialog.h"
#include "platform/canvas/color_palette.h"
#include "platform/dialog/dialog_units.h"
#include "platform/shell/desktop_palette.h"
#include "reader_fixture.h"

namespace kelvo {
namespace {

struct DialogCase {
    const char* name;
    QSize units;
    std::function<std::unique_ptr<QDialog>(ReaderWindow*)> make;
};

CalendarState& SharedCalendarState() {
    static CalendarState state;
    return state;
}

const DialogCase kDialogs[] = {
    {"about", {140, 85}, [](ReaderWindow* w) { return std::make_unique<AboutDialog>(w); }},
    {"font",
     {152, 177},
     [](ReaderWindow* w) { return std::make_unique<FontDialog>(w, w->State().programFont); }},
    {"calendar",
     {160, 160},
     [](ReaderWindow* w) {
         return std::make_unique<CalendarDialog>(w, SharedCalendarState(),
                                                 w->State().day.currentDay);
     }},
    {"search", {126, 77}, [](ReaderWindow* w) { return std::make_unique<SearchDialog>(w); }},
};

// The windows sized by their layouts, and the year view's heat map by its text.
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(ReaderWindow*)> make;
};

const YearMarks* NoMarks(int32_t) {
    return nullptr;
}

const WindowCase kLaidOutWindows[] = {
    {"year-view",
     [](ReaderWindow* w) {
         const AbsoluteDay today = w->State().day.currentDay;
         return std::make_unique<YearViewDialog>(w, HebrewFromAbsolute(today).year, today, NoMarks);
     }},
    {"find-all",
     [](ReaderWindow* w) {
         auto window = std::make_unique<FindAllWindow>(w);
         window->SetList(HitList{}, QStringLiteral("and"));
         return window;
     }},
    {"export-calendar",
     [](ReaderWindow* w) {
         const AbsoluteDay today = w->State().day.currentDay;
         return std::make_unique<ExportCalendarDialog>(w, today, today + 30);
     }},
    {"day-start",
     [](ReaderWindow* w) {
         return std::make_unique<DayStartDialog>(w, DayStartSetting{}, w->State().day.currentDay);
     }},
    {"read-aloud-voice",
     [](ReaderWindow* w) {
         return std::make_unique<ReadAloudVoiceDialog>(
             w, std::vector<std::u16string>{u"English (America)", u"English (Great Britain)"},
             SpeechChoice{});
     }},
};

// A laid-out window shown, at the size it takes, its children placed.
void LayOut(QWidget& window) {
    window.show();
    QApplication::processEvents();
}

class DesktopFontTest : public ReaderTest {
  protected:
    void SetUp() override {
        ReaderTest::SetUp();
        desktopFont_ = QApplication::font();
    }
    void TearDown() override {
        ReaderTest::TearDown();
        QApplication::setFont(desktopFont_);
        ApplyColorScheme(ColorScheme::FollowDesktop);
    }
    static void Shoot(QWidget& dialog, const QString& name) {
        const QImage image = dialog.grab().toImage();
        ASSERT_FALSE(image.isNull());
        ASSERT_TRUE(QDir().mkpath(KELVO_SCREENSHOT_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(KELVO_SCREENSHOT_DIR "/dialog-%1.png").arg(name)));
    }
    // Every label, button and edit field lies inside the dialog, and a text
    // fits its control's width.
    static void ExpectNothingClipped(QWidget& dialog, const char* name) {
        const QRect inside = dialog.rect();
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            if (!child->isVisibleTo(&dialog)) continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(child)) {
                if (label->pixmap().isNull() && !label->wordWrap()) text = label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
                text = button->text();
            } else if (!qobject_cast<QLineEdit*>(child)) {
                continue;
            }
            const QRect box(child->mapTo(&dialog, QPoint(0, 0)), child->size());
            EXPECT_TRUE(inside.contains(box)) << name << " " << text.toStdString();
            if (text.isEmpty() || text.contains('\n')) continue;
            text.remove('&');
            const QFontMetrics metrics(child->font());
            EXPECT_LE(metrics.horizontalAdvance(text), box.width())
                << name << " \"" << text.toStdString() << "\"";
            EXPECT_LE(metrics.height(), box.height() + 2) << name << " " << text.toStdString();
        }
    }

    // The dialog's size in dialog units of font; the calendar may be wider,
    // as far as its month names need, each of which fits inside its button.
    static void ExpectDialogUnits(QDialog& dialog, const DialogCase& c, const QFont& font) {
        const QSize units = DialogUnitsToPixels(c.units, font);
        if (std::string(c.name) != "calendar") {
            EXPECT_EQ(dialog.size(), units) << c.name;
            return;
        }
        EXPECT_GE(dialog.width(), units.width());
        const CalendarState& state = SharedCalendarState();
        ASSERT_TRUE(state.dc && state.boldFont);
        for (int month = 1; month < kMonthButtonSlots; ++month) {
            const MonthButton& b = state.monthButtons[month];
            if (!b.name) continue;
            const std::u16string name(b.name, b.name + std::strlen(b.name));
            const FontSelection bold(*state.dc, state.boldFont);
            const int32_t extent =
                state.dc->GetTextExtentPoint32(name.data(), static_cast<int32_t>(name.size())).cx;
            // Inside the outline, which is one pixel inside the cell.
            EXPECT_LE(extent, b.right - b.left - 2) << b.name;
        }
    }

    QFont desktopFont_;
};

TEST_F(DesktopFontTest, DialogsGrowWithASixteenPointDesktopFontAndNothingIsClipped) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    for (const DialogCase& c : kDialogs) {
        QApplication::setFont(desktopFont_);
        std::unique_ptr<QDialog> normal = c.make(window);
        const QSize normalSize = normal->size();
        ExpectDialogUnits(*normal, c, QApplication::font());
        Shoot(*normal, QString::fromLatin1(c.name) + "-light");
        normal.reset();

        QFont large = desktopFont_;
        large.setPointSize(16);
        QApplication::setFont(large);
        std::unique_ptr<QDialog> grown = c.make(window);
        ExpectDialogUnits(*grown, c, large);
        EXPECT_GT(grown->width(), normalSize.width()) << c.name;
        EXPECT_GT(grown->height(), normalSize.height()) << c.name;
        ExpectNothingClipped(*grown, c.name);
        Shoot(*grown, QString::fromLatin1(c.name) + "-light-16pt");
        grown.reset();

        QApplication::setFont(desktopFont_);
        ApplyColorScheme(ColorScheme::Dark);
        std::unique_ptr<QDialog> dark = c.make(window);
        ExpectNothingClipped(*dark, c.name);
        Shoot(*dark, QString::fromLatin1(c.name) + "-dark");
        dark.reset();
        ApplyColorScheme(ColorScheme::FollowDesktop);
    }
}

TEST_F(DesktopFontTest, LaidOutWindowsGrowWithTheFontAndTakeTheDarkPalette) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    for (const WindowCase& c : kLaidOutWindows) {
        SCOPED_TRACE(c.name);
        QApplication::setFont(desktopFont_);
        std::unique_ptr<QWidget> normal = c.make(window);
        LayOut(*normal);
        const QSize normalSize = normal->size();
        ExpectNothingClipped(*normal, c.name);
        // A label's '&' marks its key only with a buddy; without one it shows.
        for (QLabel* label : normal->findChildren<QLabel*>()) {
            if (label->text().contains('&')) {
                EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            }
        }
        Shoot(*normal, QString::fromLatin1(c.name) + "-light");
        normal.reset();

        QFont large = desktopFont_;
        large.setPointSize(16);
        QApplication::setFont(large);
        std::unique_ptr<QWidget> grown = c.make(window);
        LayOut(*grown);
        EXPECT_GT(grown->width(), normalSize.width());
        EXPECT_GT(grown->height(), normalSize.height());
        ExpectNothingClipped(*grown, c.name);
        Shoot(*grown, QString::fromLatin1(c.name) + "-light-16pt");
        grown.reset();

        QApplication::setFont(desktopFont_);
        ApplyColorScheme(ColorScheme::Dark);
        std::unique_ptr<QWidget> dark = c.make(window);
        LayOut(*dark);
        ExpectNothingClipped(*dark, c.name);
        // The window and what it draws by hand are dark.
        EXPECT_LT(dark->palette().color(QPalette::Window).lightness(), 80);
        const QImage picture = dark->grab().toImage();
        EXPECT_LT(QColor(picture.pixel(picture.width() / 2, 2)).lightness(), 80);
        if (auto* year = dynamic_cast<YearViewDialog*>(dark.get())) {
            const QImage heatMap = year->Picture();
            EXPECT_EQ(QColor(heatMap.pixel(1, 1)), QColorOfRef(ScreenPalette().page));
        }
        Shoot(*dark, QString::fromLatin1(c.name) + "-dark");
        dark.reset();
        ApplyColorScheme(ColorScheme::FollowDesktop);
    }
}

}  // namespace
}  // namespace kelvo
