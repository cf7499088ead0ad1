// The dialog's items are placed in dialog units converted through its font, so
// it grows with the font as the window system's dialogs do. The edit field
// takes only characters the book's 8-bit text can hold (U+0001 to U+00FF):
// any other character would have to be cut to a different one.
#include "app/search_dialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <cstring>

#include "app/find_all.h"
#include "app/guarded.h"
#include "app/reader_state.h"
#include "app/reader_window.h"
#include "app/search_commands.h"
#include "platform/dialog/dialog_units.h"
#include "platform/shell/dialog_frame.h"
#include "search/search_text.h"
#include "settings/flags.h"

namespace kelvo {
namespace {

constexpr int kMaxSearchCharacters = kSearchTextCapacity - 1;  // 33

// Accepts text only when every character has an 8-bit form.
class EightBitValidator final : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (const QChar c : input) {
            if (c.unicode() == 0 || c.unicode() > 0xFF) return Invalid;
        }
        return Acceptable;
    }
};

QRect DialogRect(int x, int y, int width, int height, DialogBaseUnits base) {
    return {DialogUnitsToPixelsX(x, base), DialogUnitsToPixelsY(y, base),
            DialogUnitsToPixelsX(width, base), DialogUnitsToPixelsY(height, base)};
}

}  // namespace

SearchDialog::SearchDialog(ReaderWindow* owner)
    : QDialog(owner), owner_(owner), state_(owner->State()) {
    setWindowTitle(QStringLiteral("Kelvo"));
    setWindowFlags(ModalDialogFlags());
    setModal(true);
    setFont(DialogFont());
    const DialogBaseUnits base = MeasureBaseUnits(font());

    // The label spans the dialog's inner width, centred over the edit field.
    label_ = new QLabel(QStringLiteral("Search"), this);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_->setGeometry(DialogRect(7, 7, 112, 8, base));

    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("1013"));
    text_->setMaxLength(kMaxSearchCharacters);
    text_->setValidator(new EightBitValidator(text_));
    text_->setGeometry(DialogRect(7, 21, 112, 13, base));
    const size_t length = strnlen(state_.searchText, kMaxSearchCharacters);
    text_->setText(QString::fromLatin1(state_.searchText, static_cast<qsizetype>(length)));

    // The label names the field for assistive technology.
    label_->setBuddy(text_);
    text_->setAccessibleName(QStringLiteral("Search"));

    matchCase_ = new QCheckBox(QStringLiteral("Match Case"), this);
    matchCase_->setObjectName(QStringLiteral("1014"));
    matchCase_->setGeometry(DialogRect(7, 41, 112, 10, base));
    matchCase_->setChecked((state_.flags & kFlagMatchCase) != 0);

    // Not a default button: Enter in the dialog still searches.
    findAll_ = new QPushButton(QStringLiteral("Find &All"), this);
    findAll_->setAutoDefault(false);
    findAll_->setDefault(false);
    findAll_->setGeometry(DialogRect(7, 56, 50, 14, base));
    connect(findAll_, &QPushButton::clicked, this, [this] { Guarded([&] { OnFindAll(); }); });

    setFixedSize(DialogUnitsToPixelsX(126, base), DialogUnitsToPixelsY(77, base));
    text_->setFocus();
}

void SearchDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Guarded([&] { OnOk(); });
        return;
    }
    QDialog::keyPressEvent(event);  // Escape cancels
}

void SearchDialog::Apply() {
    if (matchCase_->isChecked()) {
        state_.flags |= kFlagMatchCase;
    } else {
        state_.flags &= ~kFlagMatchCase;
    }
    const QByteArray text = text_->text().left(kMaxSearchCharacters).toLatin1();
    std::memcpy(state_.searchText, text.constData(), static_cast<size_t>(text.size()));
    state_.searchText[text.size()] = 0;
}

void SearchDialog::OnFindAll() {
    Apply();
    findAllChosen_ = state_.searchText[0] != 0;
    done(kSearchDialogOk);
}

void SearchDialog::OnOk() {
    Apply();
    if (state_.searchText[0] == 0 || SearchAgain(owner_) == 1) {
        done(kSearchDialogOk);
        return;
    }
    text_->selectAll();
    text_->setFocus();
}

int RunSearchDialog(ReaderWindow* owner) {
    SearchDialog dialog(owner);
    const int result = dialog.exec();
    // The list opens once the modal dialog has gone, so it can take the keyboard.
    if (dialog.FindAllChosen()) OpenFindAll(owner);
    return result == kSearchDialogOk ? kSearchDialogOk : kSearchDialogCancel;
}

}  // namespace kelvo
