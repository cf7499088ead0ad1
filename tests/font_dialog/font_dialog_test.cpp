// The "Choose Font" dialog in real widgets: what it shows at opening, the
// preview, and what OK and Cancel leave in the font choice.
#include "font_dialog/font_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog/dialog_units.h"

namespace kelvo {
namespace {

// Copies without a length check or a terminator, so the face must leave room for the zero that
// FontSpec already holds. The default base 97 is the letter a, which the dialog leaves as it is.
FontSpec SpecOf(const std::u16string& face, int32_t pointSize, int32_t asciiBase = 97) {
    FontSpec spec;
    std::copy(face.begin(), face.end(), spec.faceName);
    spec.pointSize = pointSize;
    spec.asciiBase = asciiBase;
    return spec;
}

// No selection gives a null QString, which compares equal to "", so the tests can expect "" for
// it.
QString Selected(const QListWidget* list) {
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

// The match is on the whole text, so "DejaVu Sans" does not also find "DejaVu Sans Mono". The item
// remains owned by the list.
QListWidgetItem* ItemOf(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    return items.isEmpty() ? nullptr : items.first();
}

// Returns void because ASSERT_NE leaves the function with a plain return.
void ClickItem(QListWidget* list, const QString& text) {
    QListWidgetItem* item = ItemOf(list, text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    // An item outside the visible part has its rectangle outside the viewport, and a click there
    // would miss it.
    list->scrollToItem(item);
    // Item views take their mouse events on the viewport, and visualItemRect is in the viewport's
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Shows the dialog and waits until it is on screen.
bool Shown(FontDialog& dialog) {
    dialog.show();
    // False if the window does not appear in time. Callers assert on it, since the clicks that
    // follow depend on a finished layout.
    return QTest::qWaitForWindowExposed(&dialog);
}

// The face and size a font choice holds.
using Choice = std::pair<std::u16string, int32_t>;
// Copies the face into a string, so that names are compared by content and not as arrays. The base
// is not part of the comparison.
Choice ChoiceOf(const FontSpec& spec) {
    return {spec.faceName, spec.pointSize};
}

// The installed faces of these tests: the DejaVu families the build machine
// has, in an order the platform might give them.
class FontDialogTest : public ::testing::Test {
  protected:
    // Each enumeration reads faces_ anew, so a test can change the list between two dialogs. The
    // source holds a pointer to this fixture and must not outlive it.
    void SetUp() override {
        previous_ = SetFaceSource([this](const FaceSink& sink) {
            ++enumerations_;
            for (const std::u16string& face : faces_)
                if (!sink(face)) return;
        });
    }
    // Puts the earlier source back before the fixture is destroyed; otherwise the next enumeration
    // would use a dangling this.
    void TearDown() override { SetFaceSource(std::move(previous_)); }

    // Out of order, so a sorted list in the dialog can only come from the dialog's own sorting.
    std::vector<std::u16string> faces_ = {u"DejaVu Serif", u"DejaVu Sans Mono", u"DejaVu Sans"};
    int enumerations_ = 0;
    FaceSource previous_;
};

TEST_F(FontDialogTest, OpensOnTheChoiceWithFacesSortedAndTheSample) {
    // The name is a prefix in the wrong case that fits only the Mono face, 13 is not in the size
    // table, and 0 is a base still to be filled in.
    FontSpec spec = SpecOf(u"dejavu sans m", 13, 0);
    FontDialog dialog(nullptr, spec);
    EXPECT_EQ(dialog.windowTitle(), "Choose Font");
    // The expected size goes through the dialog font, so the check holds whatever font the machine
    // uses for dialogs.
    EXPECT_EQ(dialog.size(), DialogUnitsToPixels(QSize(152, 177), DialogFont()));
    QListWidget* faces = dialog.FaceBox();
    ASSERT_EQ(faces->count(), 3);
    EXPECT_EQ(faces->item(0)->text(), "DejaVu Sans");
    EXPECT_EQ(faces->item(2)->text(), "DejaVu Serif");
    EXPECT_EQ(Selected(faces), "DejaVu Sans Mono");
    // 13 was put between 12 and 14 and so has index 3, after 10, 11 and 12.
    EXPECT_EQ(dialog.SizeBox()->item(3)->text(), "13");
    EXPECT_EQ(Selected(dialog.SizeBox()), "13");
    // The base 0 became the letter a, and stays so.
    EXPECT_EQ(spec.asciiBase, 97);
    EXPECT_EQ(dialog.SampleField()->toPlainText(), "abcdefghijklmnopqrstuvwxyz");
    // The preview is there from the start: the selected face at a 13-pixel cell.
    const QFontInfo shown(dialog.SampleFont());
    EXPECT_EQ(shown.family(), "DejaVu Sans Mono");
    const QFontMetrics metrics(dialog.SampleFont());
    // The size is the height of the cell, ascent plus descent, not the em size. One pixel is
    // allowed for rounding.
    EXPECT_NEAR(metrics.ascent() + metrics.descent(), 13, 1);
    // The lists and the sample have names for a screen reader.
    const auto name = [](QWidget* w) {
        // Asks as a screen reader would, so a name taken from a label counts as much as one set on
        // the widget.
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(faces), "Font");
    EXPECT_EQ(name(dialog.SizeBox()), "Size");
    EXPECT_EQ(name(dialog.SampleField()), "Sample");
}

TEST_F(FontDialogTest, SampleFromAnotherBase) {
    FontSpec spec = SpecOf(u"", 0, 224);
    FontDialog dialog(nullptr, spec);
    QString expected;
    // 0xE0 is the base 224, and the sample has 26 units from there on.
    for (char16_t u = 0xE0; u < 0xE0 + 26; ++u) expected += QChar(u);
    EXPECT_EQ(dialog.SampleField()->toPlainText(), expected);
    EXPECT_EQ(spec.asciiBase, 224);
    EXPECT_EQ(Selected(dialog.FaceBox()), "DejaVu Sans");  // an empty face selects the first
    EXPECT_EQ(Selected(dialog.SizeBox()), "");
}

// The preview follows each selection at once, while the font choice itself must stay as it was
// until OK.
TEST_F(FontDialogTest, CancelAfterTryingFacesAndSizesChangesNothing) {
    FontSpec spec = SpecOf(u"DejaVu Sans", 12);
    FontDialog dialog(nullptr, spec);
    ASSERT_TRUE(Shown(dialog));
    ClickItem(dialog.FaceBox(), "DejaVu Serif");
    EXPECT_EQ(QFontInfo(dialog.SampleFont()).family(), "DejaVu Serif");
    ClickItem(dialog.SizeBox(), "32");
    const QFontMetrics big(dialog.SampleFont());
    EXPECT_NEAR(big.ascent() + big.descent(), 32, 1);
    ClickItem(dialog.FaceBox(), "DejaVu Sans Mono");
    // From DejaVu Sans Mono this moves on to DejaVu Serif, so a selection made by key is pending
    // too when the dialog is cancelled.
    QTest::keyClick(dialog.FaceBox(), Qt::Key_Down);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(ChoiceOf(spec), (Choice{u"DejaVu Sans", 12}));
}

// The prefix preselects DejaVu Serif, and OK stores the text of the selected item, not the name
// that came in. For size 0 nothing is selected, so there is no size to store and the 0 stays.
TEST_F(FontDialogTest, OkStoresTheFullNameOfAPrefixAndKeepsSizeZero) {
    FontSpec spec = SpecOf(u"DejaVu Se", 0);
    FontDialog dialog(nullptr, spec);
    ASSERT_TRUE(Shown(dialog));
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ChoiceOf(spec), (Choice{u"DejaVu Serif", 0}));
}

TEST_F(FontDialogTest, EscapeAndTheRunResults) {
    FontSpec spec = SpecOf(u"DejaVu Sans", 14);
    // Each run answers from inside its own modal loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<FontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // End selects the last face, DejaVu Serif, so Escape has a change to discard.
        QTest::keyClick(dialog->FaceBox(), Qt::Key_End);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(RunFontDialog(nullptr, spec), kFontDialogCancel);
    EXPECT_EQ(std::u16string(spec.faceName), u"DejaVu Sans");

    // Queued before the dialog runs, so that it fires inside the modal loop. Without an answer
    // from there RunFontDialog would not return.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<FontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog->FaceBox(), Qt::Key_End);
        ClickItem(dialog->SizeBox(), "20");
        // Return is pressed in the size list and not on a button, and still has to act as OK.
        QTest::keyClick(dialog->SizeBox(), Qt::Key_Return);
    });
    EXPECT_EQ(RunFontDialog(nullptr, spec), kFontDialogOk);
    // The cancelled run left DejaVu Sans at 14, so both values here come from the second run.
    EXPECT_EQ(ChoiceOf(spec), (Choice{u"DejaVu Serif", 20}));
}

TEST_F(FontDialogTest, EveryOpeningEnumeratesAfresh) {
    FontSpec spec = SpecOf(u"", 0);
    {
        // The inner block destroys the first dialog before the list of faces changes.
        FontDialog first(nullptr, spec);
        EXPECT_EQ(first.FaceBox()->count(), 3);
    }
    faces_ = {u"DejaVu Serif"};
    FontDialog second(nullptr, spec);
    // Two dialogs make two enumerations: one for each opening, with nothing kept from the first.
    EXPECT_EQ(enumerations_, 2);
    ASSERT_EQ(second.FaceBox()->count(), 1);
    EXPECT_EQ(second.FaceBox()->item(0)->text(), "DejaVu Serif");
}

// The source set here replaces the one from SetUp. Its return value can be dropped because
// TearDown restores the source saved before that.
TEST_F(FontDialogTest, TheFacesFoundSoFarStayWhenTheListCannotGrow) {
    // A source that stops early, as the enumeration does when no memory is left.
    SetFaceSource([](const FaceSink& sink) {
        sink(u"DejaVu Serif");
        sink(u"DejaVu Sans");
    });
    FontSpec spec = SpecOf(u"", 0);
    FontDialog dialog(nullptr, spec);
    EXPECT_EQ(dialog.FaceBox()->count(), 2);
}

TEST_F(FontDialogTest, AFamilyOfTwoFoundriesIsListedOnceAndStoredByItsName) {
    faces_ = {u"C059 [UKWN]", u"DejaVu Sans", u"C059 [urw]"};
    FontSpec spec = SpecOf(u"C059 [urw]", 12);
    FontDialog dialog(nullptr, spec);
    ASSERT_TRUE(Shown(dialog));
    // Two of the three names listed are the same family from different foundries.
    ASSERT_EQ(dialog.FaceBox()->count(), 2);
    EXPECT_EQ(dialog.FaceBox()->item(0)->text(), "C059");
    EXPECT_EQ(dialog.FaceBox()->item(1)->text(), "DejaVu Sans");
    // A choice stored in the foundry form is found by its family.
    EXPECT_EQ(Selected(dialog.FaceBox()), "C059");
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    // OK replaces the stored foundry form by the plain family name.
    EXPECT_EQ(std::u16string(spec.faceName), u"C059");
}

// Without the fixture the dialog lists the faces of the machine. They are not known in advance, so
// the test checks only what must hold for any list: it is not empty, has no duplicates and no name
// ends in a bracket.
TEST(FontDialogPlatformFaces, EachFamilyOnceWithoutItsFoundry) {
    FontSpec spec = SpecOf(u"", 12);
    FontDialog dialog(nullptr, spec);
    QStringList names;
    for (int i = 0; i < dialog.FaceBox()->count(); ++i) names << dialog.FaceBox()->item(i)->text();
    ASSERT_FALSE(names.isEmpty());
    // A set drops duplicates, so the two sizes are equal only if each name occurs once.
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size());
    for (const QString& name : names) EXPECT_FALSE(name.endsWith(u']')) << name.toStdString();
}

TEST(FontDialogScreenshot, ChooseFont) {
    // The platform's own faces, as the reader shows them.
    FontSpec spec = SpecOf(u"DejaVu Serif", 16);
    FontDialog dialog(nullptr, spec);
    ASSERT_TRUE(Shown(dialog));
    EXPECT_GE(dialog.FaceBox()->count(), 1);
    // save() would fail on a missing directory; mkpath creates it with its parents and accepts one
    // that already exists.
    QDir().mkpath(KELVO_SCREENSHOT_DIR);
    EXPECT_TRUE(dialog.grab().save(KELVO_SCREENSHOT_DIR "/font-dialog.png"));
}

}  // namespace
}  // namespace kelvo
