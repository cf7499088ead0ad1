// The About box ("Kelvo"): the product name, the picture, the version, the
// maker's notice and a link to the maker's web site; and the update check,
// which opens the maker's update page. Both hand their address to the
// platform's open action and forget it; an address the platform cannot open is
// told in a message box.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <string_view>

namespace kelvo {

// The link: its text in bold underlined blue on the dialog's background, with
// the hand cursor over it and nowhere else.
class LinkButton : public QAbstractButton {
    Q_OBJECT
  public:
    LinkButton(const QString& text, QWidget* parent);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool showFocus_ = false;  // reached by the keyboard: a dotted frame shows it
};

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* owner);
    LinkButton* Link() const { return link_; }

  protected:
    // Enter ends the box as Escape does; it has no buttons of its own.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    LinkButton* link_ = nullptr;
};

// Runs the About box modally, owned by owner.
void RunAboutBox(QWidget* owner);

// Opens address with the platform's open action; when that fails, at once or
// when the launcher ends with a failure, a message box owned by the main
// window says so and names the address.
void OpenUrl(std::u16string_view address);
// The About link's target: the maker's web site.
void OpenWebSite();
// Opens the maker's update page with the product and version in its query.
void CheckForUpdates();

}  // namespace kelvo
