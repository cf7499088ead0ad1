#include "about/about_dialog.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <algorithm>
#include <string>

#include "about/about_config.h"
#include "about/about_picture.h"
#include "about/update_address.h"
#include "platform/dialog/dialog_units.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "platform/shell/desktop_palette.h"
#include "platform/shell/dialog_frame.h"
#include "platform/shell/open_url.h"
#include "version/version.h"

namespace kelvo {
namespace {

// The thin edge the link keeps around its text, as a button's edge would be.
constexpr int kLinkEdge = 2;

// The rectangles below are in the same units: the name starts at 7 and is 81 wide, so it ends at
// 88, where the picture begins.
constexpr QSize kDialogUnits(140, 85);
constexpr DialogUnitRect kNameRect{7, 7, 81, 8};
constexpr DialogUnitRect kPictureRect{88, 7, 47, 20};
constexpr DialogUnitRect kVersionRect{7, 24, 45, 8};
constexpr DialogUnitRect kNoticeRect{7, 41, 80, 8};
constexpr DialogUnitRect kLinkRect{7, 58, 100, 8};

QFont LinkFont(QFont font) {
    font.setUnderline(true);
    font.setWeight(QFont::ExtraBold);
    return font;
}

}  // namespace

// The font is derived from the parent's at construction, so the parent must have its own font set
// before it creates the link.
LinkButton::LinkButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setFont(LinkFont(parent ? parent->font() : font()));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize LinkButton::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * kLinkEdge, metrics.height() + 2 * kLinkEdge};
}

void LinkButton::paintEvent(QPaintEvent*) {
    // Only the text is drawn: no button face, no background.
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setFont(font());
    // The screen palette's link colour: pure blue in Light.
    const QColor link = QColorOfRef(ScreenPalette().link);
    painter.setPen(link);
    const QFontMetrics metrics(font());
    painter.drawText(0, kLinkEdge + metrics.ascent(), text());
    if (showFocus_ && hasFocus()) {
        QPen dotted(link, 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// The dotted frame appears only when Tab or Shift+Tab brought the focus here, not when, say, the
// window was activated again.
void LinkButton::focusInEvent(QFocusEvent* event) {
    showFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void LinkButton::focusOutEvent(QFocusEvent* event) {
    showFocus_ = false;
    QAbstractButton::focusOutEvent(event);
}

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner, SmallDialogFlags()) {
    const QFont dialogFont = DialogFont();
    setWindowTitle(QStringLiteral("Kelvo"));
    setFont(dialogFont);
    setFixedSize(DialogUnitsToPixels(kDialogUnits, dialogFont));
    const DialogBaseUnits base = MeasureBaseUnits(dialogFont);
    const auto place = [&](QWidget* widget, DialogUnitRect r) {
        PlaceInDialogUnits(widget, r, base);
    };
    const auto text = [&](const QString& words, DialogUnitRect r) {
        auto* label = new QLabel(words, this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        place(label, r);
        // Dialog units follow the font's average letter; a line with wider
        // characters (digits) grows to its text, within the dialog, rather
        // than lose its end.
        if (!words.contains(QLatin1Char('\n'))) {
            const int wanted = label->fontMetrics().horizontalAdvance(words);
            if (wanted > label->width())
                label->resize(std::min(wanted, width() - label->x()), label->height());
        }
        return label;
    };
    text(QStringLiteral("Kelvo"), kNameRect)->setObjectName(QStringLiteral("name"));
    text(QStringLiteral("Version ") + QString::fromUtf8(kVersion), kVersionRect)
        ->setObjectName(QStringLiteral("version"));
    text(ToQString(kMakerNotice), kNoticeRect)->setObjectName(QStringLiteral("notice"));

    // The picture keeps its own size at the place its rectangle gives.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    QImage image = AboutPicture(devicePixelRatioF());
    if (const ColorPalette& colors = ScreenPalette(); colors.dark && image.colorCount() == 2) {
        // The one-bit picture in the palette's ink on its paper.
        const bool blackFirst = qGray(image.color(0)) < qGray(image.color(1));
        const QRgb ink = QColorOfRef(colors.iconInk).rgb();
        const QRgb paper = QColorOfRef(colors.iconPaper).rgb();
        image.setColor(0, blackFirst ? ink : paper);
        image.setColor(1, blackFirst ? paper : ink);
    }
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setAccessibleName(QStringLiteral("An open book"));
    place(picture, kPictureRect);
    picture->resize(kAboutPictureWidth, kAboutPictureHeight);

    link_ = new LinkButton(ToQString(kMakerSiteLabel), this);
    link_->setObjectName(QStringLiteral("link"));
    place(link_, kLinkRect);
    link_->resize(link_->sizeHint());
    // Opening the site leaves the box open.
    connect(link_, &QAbstractButton::clicked, this, [] { OpenWebSite(); });

    CentreOnScreen(this, owner);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
    // Keypad Enter carries the keypad modifier; it ends the box as main Enter does.
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Blocks until the box closes; the dialog lives on the stack and takes its child widgets with it.
void RunAboutBox(QWidget* owner) {
    AboutDialog dialog(owner);
    dialog.exec();
}

namespace {

void TellNotOpened(const std::u16string& address) {
    MessageRequest request;
    request.text = u"The web address\n" + address +
                   u"\ncould not be opened. No web browser may be set up on this computer.";
    request.caption = u"Kelvo";
    request.icon = MessageIcon::Warning;
    ShowMessage(request);
}

}  // namespace

void OpenUrl(std::u16string_view address) {
    // A browser launcher that starts and then fails is told the same way as
    // one that cannot be started at all.
    std::u16string text(address);
    if (OpenAddress(address, [text] { TellNotOpened(text); })) return;
    TellNotOpened(text);
}

void OpenWebSite() {
    OpenUrl(kMakerSite);
}

// Does nothing when no address can be built.
void CheckForUpdates() {
    // The configured base always fits; it is checked when the program is configured.
    if (const std::optional<std::u16string> address = BuildUpdateAddress(kUpdateBase)) {
        OpenUrl(*address);
    }
}

}  // namespace kelvo
