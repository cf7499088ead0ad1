// The dialogs follow the desktop's font: their sizes are dialog units of the
// application's font at its own size, so with a 16-point desktop font every
// dialog grows and each text still fits its control. Screenshots of each
// dialog at the desktop's font and at 16 points, light and dark, go to
// build/screenshots/.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <functional>
#include <memory>
#include <string>

#include "about/about_dialog.h"
#include "app/reader_state.h"
#include "app/search_dialog.h"
#include "calendar_dialog/calendar_dialog.h"
#include "calendar_dialog/calendar_state.h"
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
    static void ExpectNothingClipped(QDialog& dialog, const char* name) {
        const QRect inside = dialog.rect();
        for (QWidget* child : dialog.findChildren<QWidget*>()) {
            if (!child->isVisibleTo(&dialog)) continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(child)) {
                if (label->pixmap().isNull()) text = label->text();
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

    QFont desktopFont_;
};

TEST_F(DesktopFontTest, DialogsGrowWithASixteenPointDesktopFontAndNothingIsClipped) {
    ReaderWindow* window = Start();
    ASSERT_TRUE(window);
    for (const DialogCase& c : kDialogs) {
        QApplication::setFont(desktopFont_);
        std::unique_ptr<QDialog> normal = c.make(window);
        const QSize normalSize = normal->size();
        EXPECT_EQ(normalSize, DialogUnitsToPixels(c.units, QApplication::font())) << c.name;
        Shoot(*normal, QString::fromLatin1(c.name) + "-light");
        normal.reset();

        QFont large = desktopFont_;
        large.setPointSize(16);
        QApplication::setFont(large);
        std::unique_ptr<QDialog> grown = c.make(window);
        EXPECT_EQ(grown->size(), DialogUnitsToPixels(c.units, large)) << c.name;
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

}  // namespace
}  // namespace kelvo
