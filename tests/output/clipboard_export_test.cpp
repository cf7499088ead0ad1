// Copy and Append through the real QClipboard of the offscreen platform.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <string>

#include "platform/alloc_or_abort.h"
#include "lesson_builder.h"
#include "output/clipboard_export.h"
#include "output/lesson_text.h"
#include "platform/message_box.h"

namespace kelvo {
namespace {

class ClipboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clipboard is one object for the whole application, so what an earlier test left on
        // it has to be cleared.
        clipboard_ = QGuiApplication::clipboard();
        ASSERT_NE(clipboard_, nullptr);
        clipboard_->clear();
        // 0xC4 0x95 would be one character in UTF-8; the expected text has U+00C4 and U+0095,
        // since a byte of the lesson becomes one UTF-16 unit.
        lesson_ = BuildLesson({{0xCC, 0x00, "T"}, {0x81, 0x00, "ab \xC4\x95"}, {0xC7, 0xAC, ""}});
        view_.text = lesson_;
    }
    // The view only refers to the bytes of lesson_, so it lets go of them before the fixture is
    // destroyed.
    void TearDown() override { view_.text = {}; }

    std::u16string Clipboard() const { return clipboard_->text().toStdU16String(); }
    void SetClipboard(const std::u16string& text) {
        clipboard_->setText(QString::fromStdU16String(text));
    }

    // The plain-text form of lesson_.
    const std::u16string lessonText_ =
        u"T\r\n\r\nab \u00C4\u0095\r\n\r\n" + std::u16string(24, u'-') + u"\r\n\r\n";
    QClipboard* clipboard_ = nullptr;
    std::vector<uint8_t> lesson_;
    TextView view_;
};

TEST_F(ClipboardTest, CopyReplacesWhatTheClipboardHolds) {
    SetClipboard(u"earlier text");
    CopyLesson(&view_, CopyMode::Replace);
    EXPECT_EQ(Clipboard(), lessonText_);
}

TEST_F(ClipboardTest, AppendPutsTheLessonAfterTheClipboardsText) {
    // The lesson goes straight after the old text, with no line break put between them. The old
    // text counts up to its first 0 unit, so of "ab", 0, "cd" just "ab" is kept; the explicit
    // length 5 is what gets the 0 into the string at all.
    struct Case {
        const char* name;
        std::function<void()> before;
        std::u16string expected;
    };
    const Case cases[] = {
        {"empty clipboard", [] {}, lessonText_},
        {"only non-text data",
         [this] {
             // Not deleted here, because setMimeData takes ownership of the object.
             auto* data = new QMimeData;
             data->setData("application/x-kelvo-test", QByteArray("\x01\x02", 2));
             clipboard_->setMimeData(data);
         },
         lessonText_},
        {"text without a final line break", [this] { SetClipboard(u"Notes: x"); },
         u"Notes: x" + lessonText_},
        {"text with a 0 unit", [this] { SetClipboard(std::u16string(u"ab\0cd", 5)); },
         u"ab" + lessonText_},
        {"a lesson before", [this] { CopyLesson(&view_, CopyMode::Replace); },
         lessonText_ + lessonText_},
    };
    for (const Case& c : cases) {
        // The first case's before does nothing, so the result of the previous case must be removed
        // here.
        clipboard_->clear();
        c.before();
        CopyLesson(&view_, CopyMode::Append);
        EXPECT_EQ(Clipboard(), c.expected) << c.name;
    }
}

TEST_F(ClipboardTest, AppendTwiceCollectsTheLessonTwice) {
    CopyLesson(&view_, CopyMode::Append);
    CopyLesson(&view_, CopyMode::Append);
    EXPECT_EQ(Clipboard(), lessonText_ + lessonText_);
}

TEST_F(ClipboardTest, TheWholeLessonIsExportedWhateverIsShown) {
    // Scroll position and highlight belong to the display, and the export must not be cut or
    // shifted by them.
    view_.firstLine = 2;
    view_.hitStart = 5;
    view_.hitEnd = 7;
    CopyLesson(&view_, CopyMode::Replace);
    EXPECT_EQ(Clipboard(), lessonText_);
}

TEST_F(ClipboardTest, NoViewOrNoLessonLeavesTheClipboard) {
    SetClipboard(u"kept");
    CopyLesson(nullptr, CopyMode::Replace);
    TextView empty;
    CopyLesson(&empty, CopyMode::Append);
    EXPECT_EQ(Clipboard(), u"kept");
    EXPECT_EQ(ReadClipboardText(), std::u16string(u"kept"));
    clipboard_->clear();
    // nullopt tells a clipboard without text from one that holds some.
    EXPECT_EQ(ReadClipboardText(), std::nullopt);
}

TEST_F(ClipboardTest, ExhaustedMemoryAbortsAndLeavesTheClipboard) {
    std::vector<MessageRequest> shown;
    MessageHandler previous = SetMessageHandler([&](const MessageRequest& r) {
        shown.push_back(r);
        return MessageResult::Ok;
    });
    int shutdowns = 0;
    std::function<void()> previousShutdown = SetAbortShutdown([&] { ++shutdowns; });
    SetClipboard(u"kept");
    // With a budget of 0 the building of the lesson text fails, and the abort has to come before
    // the clipboard is written.
    SetLessonTextAllocationBudget(0);
    CopyLesson(&view_, CopyMode::Append);
    // Budget, abort state and both handlers are put back before the checks: the lambdas refer to
    // local variables of this test, and a failed ASSERT_EQ returns at once.
    SetLessonTextAllocationBudget(-1);
    ResetMemoryAbort();
    SetAbortShutdown(std::move(previousShutdown));
    SetMessageHandler(std::move(previous));
    EXPECT_EQ(Clipboard(), u"kept");
    EXPECT_EQ(shutdowns, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"There is not enough memory, aborting");
    EXPECT_EQ(shown[0].caption, u"Error");
}

}  // namespace
}  // namespace kelvo
