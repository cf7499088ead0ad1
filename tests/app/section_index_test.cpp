// The section index in real widgets: opened by command 119 over a reader on the
// built-in book, pressed, keyed and scrolled with QTest input, and pictured.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <functional>

#include "app/bookmark_commands.h"
#include "app/main_state.h"
#include "app/reader_state.h"
#include "index/bookmarks.h"
#include "index/outline_view.h"
#include "index/section_index_dialog.h"
#include "index/toc_stream.h"
#include "reader_fixture.h"
#include "textview/text_view.h"

namespace kelvo {
namespace {

// Checks the index by reading the line records of its outline view, working out from them which
// lines are on screen, and turning a line's text into a point to click. A test starts the reader,
// may give it bookmarks, then opens the modal dialog and acts on it inside a callback. Presses and
// keys change the view, so lines are worked out again whenever they are needed. What the dialog
// leads to is checked afterwards in the reader's own state: its lesson, its current day and its
// main view. Start has to come before bookmarks are set or the index is opened.
constexpr LessonId kGenesisLesson = 0x0913;
constexpr LessonId kExodusLesson = 0x0A0B;
constexpr LessonId kJoshuaLesson = 0x0C14;

// One line as it stands at the moment of the call. The text is a copy, but the point goes stale as
// soon as the view scrolls, opens a section or changes size.
struct ShownLine {
    std::string text;
    QPoint at;  // a point on the line's text
};

// The lines the view shows, as its drawing places them.
std::vector<ShownLine> ShownLines(const OutlineView& view) {
    std::vector<ShownLine> shown;
    // Counts visible lines only, because view.first is a position among those and not an index
    // into view.lines.
    int32_t passed = 0;
    int32_t y = view.y;
    int32_t h = view.height;
    for (int32_t i = 0; i < view.lineCount; ++i) {
        const OutlineLine& line = view.lines[i];
        if (!(line.style & kStyleVisible)) continue;
        // The count grows for skipped lines too. With first at 2, the visible lines numbered 0 and
        // 1 are passed over and the third is placed at the top, at view.y.
        if (passed++ < view.first) continue;
        if (line.height > h) break;
        // The view's text is one shared buffer, so a line is cut out by its offset and count. The
        // point lies 2 pixels into the text and halfway down the line: for x 30, y 32 and height
        // 16 it is (32, 40).
        shown.push_back(
            {std::string(reinterpret_cast<const char*>(view.text.bytes.get()) + line.offset,
                         line.count),
             QPoint(line.x + 2, y + line.height / 2)});
        y += line.height;
        h -= line.height;
    }
    return shown;
}

std::vector<std::string> ShownTexts(const OutlineView& view) {
    std::vector<std::string> texts;
    for (const ShownLine& line : ShownLines(view)) texts.push_back(line.text);
    return texts;
}

// Adds to the reader fixture the means to open the index, press its lines by name and save
// pictures. The helpers use gtest's ASSERT macros, which leave just the helper or lambda they
// stand in, not the whole test.
class SectionIndexTest : public ReaderTest {
  protected:
    // Runs the index from the Go menu and calls act once it is shown and
    // active; a dialog that act leaves open is cancelled afterwards.
    void WithIndex(const std::function<void(SectionIndexDialog&)>& act,
                   const std::function<void()>& open = {}) {
        // True if act was run. The expectations of a test sit inside act, so without the check
        // below, a dialog that failed to open would skip them silently.
        const bool acted = WithModalDialog<SectionIndexDialog>(
            [&] {
                // An empty std::function counts as false, so tests that pass no open go through
                // the menu command, while the toolbar and shortcut test supplies its own way in.
                if (open) {
                    open();
                } else {
                    Command(kCmdSectionIndex);
                }
            },
            act);
        EXPECT_TRUE(acted) << "the index did not open";
    }

    static void PressLine(SectionIndexDialog& dialog, const std::string& text) {
        // Finds lines that are on screen now, so one that is scrolled off, cut off at the bottom
        // or inside a closed section is reported as missing. If two lines carry the same text, the
        // upper one is pressed, which puts a bookmark before the book of that name.
        for (const ShownLine& line : ShownLines(*dialog.View()))
            if (line.text == text) {
                QTest::mouseClick(dialog.Area(), Qt::LeftButton, Qt::NoModifier, line.at);
                // The click may have rearranged or closed the index, so the remaining points no
                // longer hold.
                return;
            }
        ADD_FAILURE() << "no line " << text;
    }

    static void Picture(QWidget& widget, const char* name) {
        ASSERT_TRUE(QDir().mkpath(KELVO_SCREENSHOT_DIR));
        // KELVO_SCREENSHOT_DIR has to be a string literal, because it is joined to the file
        // pattern at compile time. An existing picture of the same name is overwritten.
        const QString path = QStringLiteral(KELVO_SCREENSHOT_DIR "/%1.png").arg(name);
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }

    // Makes the current day one whose lesson is lesson.
    void StartOn(LessonId lesson) {
        // The day is set before Start, so that the reader comes up on the wanted lesson. The check
        // after Start confirms that the day found really led there.
        SetToday(FindDay(Today(), [lesson](AbsoluteDay d) { return LessonOfDay(d) == lesson; }));
        ASSERT_NE(Start(), nullptr);
        ASSERT_EQ(Reader().day.lesson, lesson);
    }
};

// The outline with its sections closed and no bookmarks. Tests also use it to show that a section
// has closed again.
const std::vector<std::string> kHeadings = {"Torah", "Prophets", "Writings"};

TEST_F(SectionIndexTest, OpensOverTheWindowWithTheCurrentEntryRevealed) {
    StartOn(kJoshuaLesson);
    const QRect parent = window_->frameGeometry();
    // The extent is checked to be positive because the expected place is computed from it. An
    // extent 802 wide puts the dialog 802 / 8 = 100 from the left with a width of 3 * 802 / 4 =
    // 601; multiplying first matters, as 3 * (802 / 4) would give 600.
    const WindowExtent extent = Reader().mainWindowExtent;
    ASSERT_GT(extent.width, 0);
    WithIndex([&](SectionIndexDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Choose Section");
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.frameGeometry(),
                  QRect(parent.left() + extent.width / 8, parent.top() + extent.height / 8,
                        3 * extent.width / 4, 3 * extent.height / 4));
        // The path to the entry is shown closed, with the entry and the next one.
        EXPECT_EQ(ShownTexts(*dialog.View()),
                  (std::vector<std::string>{"Torah", "Prophets", "Former Prophets", "Joshua",
                                            "Judges", "Writings"}));
        // The six lines fit, so revealing the entry needs no scrolling and the bar stays hidden.
        EXPECT_EQ(dialog.View()->first, 0);
        EXPECT_FALSE(dialog.ScrollBar()->isVisible());
        Picture(dialog, "section-index-revealed");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(Reader().day.lesson, kJoshuaLesson);
    // Opening and cancelling must not put a question or message to the user, nor change the
    // lesson.
    EXPECT_TRUE(responder_.Requests().empty());
}

TEST_F(SectionIndexTest, PressingAnEntryShowsItsLesson) {
    ASSERT_NE(Start(), nullptr);
    const LessonId today = Reader().day.lesson;
    // If today's lesson were already Exodus, the final check would pass without the press having
    // done anything.
    ASSERT_NE(today, kExodusLesson);
    WithIndex([&](SectionIndexDialog& dialog) {
        EXPECT_EQ(ShownTexts(*dialog.View()), kHeadings);
        PressLine(dialog, "Torah");
        EXPECT_TRUE(dialog.isVisible()) << "a section press keeps the index open";
        EXPECT_EQ(ShownTexts(*dialog.View()),
                  (std::vector<std::string>{"Torah", "Genesis", "Exodus", "Leviticus", "Numbers",
                                            "Deuteronomy", "Prophets", "Writings"}));
        PressLine(dialog, "Exodus");
        // An entry ends the dialog, unlike a section. Its result can still be read here, because
        // the dialog object outlives its window while the callback runs.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Result(), kExodusLesson);
    });
    EXPECT_EQ(Reader().day.lesson, kExodusLesson);
    // The lesson and the day have to agree: choosing a lesson moves the current day to the date of
    // that lesson.
    EXPECT_EQ(Reader().day.currentDay, DateOfLesson(Reader().day, kExodusLesson));
    ASSERT_NE(Reader().mainView, nullptr);
    // The chosen lesson is shown from its first line.
    EXPECT_EQ(Reader().mainView->firstLine, 0);
    EXPECT_TRUE(ScreenShowsClient());
}

TEST_F(SectionIndexTest, EnterKeepsTheLessonAndEscapeGivesNothing) {
    ASSERT_NE(Start(), nullptr);
    const AbsoluteDay day = Reader().day.currentDay;
    uint16_t result = 1;
    WithIndex([&](SectionIndexDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        result = dialog.Result();
    });
    // With nothing focused, Enter gives the lesson the reader is already on, so a non-zero result
    // does not by itself mean a new choice.
    EXPECT_EQ(result, Reader().day.lesson);
    WithIndex([&](SectionIndexDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        result = dialog.Result();
    });
    // Zero stands for no choice. Escape and the close box both give it, and the reader then stays
    // where it was.
    EXPECT_EQ(result, 0);
    WithIndex([&](SectionIndexDialog& dialog) {
        dialog.close();  // the close box
        result = dialog.Result();
    });
    EXPECT_EQ(result, 0);
    // Compares the day and not just the lesson, so that Enter on the unchanged lesson is also
    // shown to leave the date alone.
    EXPECT_EQ(Reader().day.currentDay, day);
}

TEST_F(SectionIndexTest, KeysAndTheScrollBarScroll) {
    ASSERT_NE(Start(), nullptr);
    WithIndex([&](SectionIndexDialog& dialog) {
        // Both sections are opened while the dialog is still tall, since a line can be pressed
        // only while it is on screen. Together they give 19 lines, far more than the reduced
        // height can show.
        PressLine(dialog, "Writings");
        PressLine(dialog, "Prophets");
        dialog.resize(dialog.width(), 120);
        // Lets the layout settle, so that lastFirst and the bar belong to the new height.
        QApplication::processEvents();
        // A reference, not a copy: the loops below read the scroll position from it after each
        // input.
        OutlineView& view = *dialog.View();
        // The tables below rely on this. Two steps down must stop short of the end, and the wheel
        // goes back to last - 3, which must not fall below 0.
        ASSERT_GT(view.lastFirst, 2);
        EXPECT_TRUE(dialog.ScrollBar()->isVisible());
        const int last = view.lastFirst;
        // The rows run in order, each starting where the one before ended. Repeated rows at 0 and
        // at last check that the position holds at the ends.
        struct Step {
            Qt::Key key;
            int first;
        };
        // Up and Down move the keyboard focus (tested below); the page keys
        // scroll one line, and Left and Right with nothing focused do nothing.
        const Step steps[] = {{Qt::Key_PageDown, 1},    {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1},
                              {Qt::Key_PageUp, 0},      {Qt::Key_PageUp, 0},   {Qt::Key_End, last},
                              {Qt::Key_PageDown, last}, {Qt::Key_Left, last},  {Qt::Key_Home, 0},
                              {Qt::Key_Home, 0},        {Qt::Key_Right, 0}};
        for (const Step& step : steps) {
            QTest::keyClick(&dialog, step.key);
            EXPECT_EQ(view.first, step.first) << step.key;
            // The bar and the view hold the position separately, so a key must bring both to the
            // same line.
            EXPECT_EQ(dialog.ScrollBar()->value(), view.first) << step.key;
        }
        QScrollBar& bar = *dialog.ScrollBar();
        EXPECT_EQ(bar.maximum(), last);
        struct Request {
            QAbstractSlider::SliderAction action;
            int first;
        };
        // A page is the number of lines drawn, held to the end of the list. With page 5 and last
        // 14 the page step leads from 0 to 5 and the step back to 4; with last 3 they give 3 and
        // 2. SliderToMaximum is expected to go just one line, from 1 to 2, while SliderToMinimum
        // goes to 0.
        const int page = view.drawnCount;
        const Request requests[] = {
            {QAbstractSlider::SliderSingleStepAdd, 1},
            {QAbstractSlider::SliderToMaximum, 2},
            {QAbstractSlider::SliderPageStepSub, 0},
            {QAbstractSlider::SliderPageStepAdd, std::min(page, last)},
            {QAbstractSlider::SliderSingleStepSub, std::min(page, last) - 1},
            {QAbstractSlider::SliderToMinimum, 0}};
        for (const Request& r : requests) {
            bar.triggerAction(r.action);
            EXPECT_EQ(view.first, r.first) << r.action;
            EXPECT_EQ(bar.value(), view.first) << r.action;
        }
        // Imitates dragging the thumb. SliderMove carries no target of its own, so the position
        // has to be set on the bar first.
        bar.setSliderPosition(last - 1);
        bar.triggerAction(QAbstractSlider::SliderMove);
        EXPECT_EQ(view.first, last - 1);
        // The wheel over the outline and over the bar: one line a notch, as
        // in the lesson; a partial notch does nothing; the ends hold.
        struct Turn {
            QWidget* over;
            int delta;
            int first;
        };
        const Turn turns[] = {{dialog.Area(), 120, last - 2},
                              {dialog.Area(), -120, last - 1},
                              {&bar, 240, last - 3},
                              {&bar, -60, last - 3},
                              {&bar, -480, last},
                              {dialog.Area(), -120, last}};
        for (const Turn& turn : turns) {
            Wheel(turn.delta, turn.over);
            EXPECT_EQ(view.first, turn.first) << turn.delta;
            EXPECT_EQ(bar.value(), view.first) << turn.delta;
        }
        // Growing until everything fits hides the bar and goes back to the top.
        dialog.resize(dialog.width(), 2000);
        QApplication::processEvents();
        // Zero here means that the first line is the only possible top line, in other words that
        // nothing is left to scroll.
        EXPECT_EQ(view.lastFirst, 0);
        EXPECT_EQ(view.first, 0);
        EXPECT_FALSE(dialog.ScrollBar()->isVisible());
        // Open sections stayed open through both size changes.
        EXPECT_EQ(ShownTexts(view),
                  (std::vector<std::string>{"Torah", "Prophets", "Former Prophets",
                                            "Latter Prophets", "The Twelve", "Writings", "Psalms",
                                            "Proverbs", "Job", "Song of Solomon", "Ruth",
                                            "Lamentations", "Ecclesiastes", "Esther", "Daniel",
                                            "Ezra", "Nehemiah", "1 Chronicles", "2 Chronicles"}));
    });
}

TEST_F(SectionIndexTest, TheToolbarsSeventhButtonAndCtrlIOpenIt) {
    ASSERT_NE(Start(), nullptr);
    QToolBar* toolbar = window_->Toolbar();
    ASSERT_NE(toolbar, nullptr);
    // Positions count from 0, so 6 is the seventh. The list holds the toolbar's actions, and a
    // separator would count as one too.
    QAction* button = toolbar->actions().at(6);
    EXPECT_TRUE(button->isEnabled());
    WithIndex([](SectionIndexDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
              [&] { button->trigger(); });
    WithIndex([](SectionIndexDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
              [&] { Press(Qt::Key_I, Qt::ControlModifier); });
}

// Lessons in which a second book starts: the table of contents holds their
// ids twice (Obadiah and Jonah, Nahum and Habakkuk, Malachi and Psalms).
constexpr LessonId kObadiahJonahLesson = 0x0519;  // Amos 9:11 - Jonah 3:10
constexpr LessonId kNahumHabakkukLesson = 0x051C;
constexpr LessonId kMalachiPsalmsLesson = 0x0605;  // Malachi - Psalms 1:6

// Whether the icon left of a shown line's text is drawn.
bool HasIcon(const QImage& image, const ShownLine& line) {
    // The point is 2 pixels inside the text, so for text starting at x 40 the columns searched are
    // 27 to 36, over nine rows around the middle of the line. One dark pixel is enough. The valid
    // test keeps the search inside the picture for lines near its edge.
    for (int y = line.at.y() - 4; y <= line.at.y() + 4; ++y)
        for (int x = line.at.x() - 15; x <= line.at.x() - 6; ++x)
            if (image.valid(x, y) && qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

TEST_F(SectionIndexTest, BooksThatStartInOneLessonEachHaveTheirEntry) {
    StartOn(kMalachiPsalmsLesson);
    WithIndex([&](SectionIndexDialog& dialog) {
        // Both books of the lesson are revealed, each in its own part.
        EXPECT_EQ(ShownTexts(*dialog.View()),
                  (std::vector<std::string>{"Torah", "Prophets", "The Twelve", "Malachi",
                                            "Writings", "Psalms", "Proverbs"}));
        // Revealed closed: one press shows all twelve.
        PressLine(dialog, "The Twelve");
        const std::vector<std::string> twelve = {"Hosea",     "Joel",   "Amos",      "Obadiah",
                                                 "Jonah",     "Micah",  "Nahum",     "Habakkuk",
                                                 "Zephaniah", "Haggai", "Zechariah", "Malachi"};
        const std::vector<std::string> shown = ShownTexts(*dialog.View());
        // Looks for the twelve as one unbroken run in this order, so a missing, doubled or
        // misplaced book fails while the sections around them do not matter.
        EXPECT_NE(std::search(shown.begin(), shown.end(), twelve.begin(), twelve.end()),
                  shown.end())
            << testing::PrintToString(shown);
        // Every book is an entry of its own, with its icon, also the second
        // book of a lesson.
        const QImage image = dialog.Area()->grab().toImage();
        // Headings and sections are checked along with the books. The picture was taken after the
        // press, so it matches the lines worked out here.
        for (const ShownLine& line : ShownLines(*dialog.View()))
            EXPECT_TRUE(HasIcon(image, line)) << line.text;
        Picture(dialog, "section-index-shared-lessons");
        // Each of the two is pressed as an entry of its own.
        PressLine(dialog, "Jonah");
    });
    // Jonah leads to the same lesson id as Obadiah, which stands before it in that lesson.
    EXPECT_EQ(Reader().day.lesson, kObadiahJonahLesson);
}

TEST_F(SectionIndexTest, ABookmarkOnSuchALessonNamesBothBooks) {
    ASSERT_NE(Start(), nullptr);
    // Bookmarks are stored as 16-bit ids with the low byte first, ended by a zero id. 0x0519
    // becomes 0x19, 0x05.
    const std::vector<uint8_t> stored = {kObadiahJonahLesson & 0xFF,
                                         kObadiahJonahLesson >> 8,
                                         kNahumHabakkukLesson & 0xFF,
                                         kNahumHabakkukLesson >> 8,
                                         0,
                                         0};
    Reader().bookmarks = BookmarksFromStored(stored);
    WithIndex([&](SectionIndexDialog& dialog) {
        // A bookmark is one line per lesson, not per book, so the names are joined with a comma.
        // The joined text is also what PressLine has to be given.
        EXPECT_EQ(ShownTexts(*dialog.View()),
                  (std::vector<std::string>{"Bookmarks", "Obadiah, Jonah", "Nahum, Habakkuk",
                                            "Torah", "Prophets", "Writings"}));
        PressLine(dialog, "Nahum, Habakkuk");
    });
    EXPECT_EQ(Reader().day.lesson, kNahumHabakkukLesson);
}

TEST_F(SectionIndexTest, BookmarksStandInFrontAndLeadToTheirLessons) {
    ASSERT_NE(Start(), nullptr);
    // Genesis, a leap-schedule lesson (which has no entry) and Joshua.
    Reader().bookmarks =
        BookmarksFromStored(std::vector<uint8_t>{0x13, 0x09, 0x13, 0x19, 0x14, 0x0C, 0, 0});
    WithIndex([&](SectionIndexDialog& dialog) {
        EXPECT_EQ(ShownTexts(*dialog.View()),
                  (std::vector<std::string>{"Bookmarks", "Genesis", "Joshua", "Torah", "Prophets",
                                            "Writings"}));
        PressLine(dialog, "Writings");
        Picture(dialog, "section-index-bookmarks");
        // Torah is closed, so the one line of this name on screen is the bookmark.
        PressLine(dialog, "Genesis");
    });
    EXPECT_EQ(Reader().day.lesson, kGenesisLesson);
    // On a bookmarked lesson the bookmark's entry is found first: the book stays closed.
    WithIndex([&](SectionIndexDialog& dialog) {
        EXPECT_EQ(ShownTexts(*dialog.View()),
                  (std::vector<std::string>{"Bookmarks", "Genesis", "Joshua", "Torah", "Prophets",
                                            "Writings"}));
        // The bookmarks section closes like any other, leaving its header.
        PressLine(dialog, "Bookmarks");
        EXPECT_EQ(ShownTexts(*dialog.View()),
                  (std::vector<std::string>{"Bookmarks", "Torah", "Prophets", "Writings"}));
        // A size change opens the bookmarks again: their records start open.
        dialog.resize(dialog.width() - 40, dialog.height());
        QApplication::processEvents();
        // The header, two bookmarks and three headings are back. Sections of the book, by
        // contrast, keep their open or closed state through a size change.
        EXPECT_EQ(ShownTexts(*dialog.View()).size(), 6u);
    });
}

TEST_F(SectionIndexTest, BookmarksSurviveARestartAndSectionsOpenAfresh) {
    ASSERT_NE(Start(), nullptr);
    Command(kCmdBookmark);
    const LessonId marked = Reader().day.lesson;
    ASSERT_TRUE(IsBookmarked(Reader()));
    WithIndex([&](SectionIndexDialog& dialog) {
        PressLine(dialog, "Torah");
        PressLine(dialog, "Prophets");
        // Bookmarks, Torah with five books, Prophets with three parts, and Writings: 1 + 6 + 4 + 1
        // = 12. The dialog is left open here, and WithIndex cancels it.
        EXPECT_EQ(ShownTexts(*dialog.View()).size(), 12u);
    });
    // Each opening starts from the table's own open and closed sections. The
    // marked lesson has no entry in the book: the section's header stands alone.
    const std::vector<std::string> closed = {"Bookmarks", "Torah", "Prophets", "Writings"};
    WithIndex([&](SectionIndexDialog& dialog) { EXPECT_EQ(ShownTexts(*dialog.View()), closed); });
    // The first reader has to end before the second starts, so that the bookmark seen below comes
    // from what was stored and not from memory.
    Exit();

    ASSERT_NE(Start(), nullptr);
    ASSERT_EQ(Reader().bookmarks.count, 1);
    EXPECT_EQ(Reader().bookmarks.entries[0], marked);
    WithIndex([&](SectionIndexDialog& dialog) {
        EXPECT_EQ(ShownTexts(*dialog.View()), closed);
        // Indexes the full list of records, hidden ones included. The header is marked open
        // although no line follows it, since a bookmark without an entry gets no line.
        const OutlineLine& header = dialog.View()->lines[0];
        EXPECT_EQ(header.entryId, kBookmarksSectionId);
        EXPECT_TRUE(header.style & kStyleOpen);
    });
}

TEST_F(SectionIndexTest, WithoutTheTableOfContentsOnlyBookmarksShow) {
    source_.Hide(32767);
    ASSERT_NE(Start(), nullptr);
    WithIndex([&](SectionIndexDialog& dialog) {
        EXPECT_TRUE(ShownTexts(*dialog.View()).empty());
        // There is no line to aim at, so a fixed point is clicked. Neither this press nor the Down
        // key may close the index or fail on an empty outline.
        QTest::mouseClick(dialog.Area(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Down);
        const QImage image = dialog.Area()->grab().toImage();
        // The area must still be painted when it has no lines; the middle pixel shows the plain
        // background.
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::white));
    });
    Reader().bookmarks = BookmarksFromStored(std::vector<uint8_t>{0x13, 0x09, 0, 0});
    WithIndex([&](SectionIndexDialog& dialog) {
        // The bookmark is kept, but without the table it has no entry to show, so the header
        // stands alone.
        EXPECT_EQ(ShownTexts(*dialog.View()), (std::vector<std::string>{"Bookmarks"}));
    });
    EXPECT_TRUE(responder_.Requests().empty());
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

// The accessible item that has the focus, by its name, and the names shown.
QString FocusedItemName(SectionIndexDialog& dialog) {
    // The interface belongs to Qt's accessibility cache and must not be deleted here. An empty
    // name means that no item has the focus, or that the area has no interface.
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(dialog.Area());
    QAccessibleInterface* item = tree ? tree->focusChild() : nullptr;
    return item ? item->text(QAccessible::Name) : QString();
}

TEST_F(SectionIndexTest, TheKeyboardOpensASectionAndGoesToALesson) {
    ASSERT_NE(Start(), nullptr);
    ASSERT_NE(Reader().day.lesson, kExodusLesson);
    WithIndex([&](SectionIndexDialog& dialog) {
        OutlineView& view = *dialog.View();
        QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(dialog.Area());
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->role(), QAccessible::Tree);
        // The items follow the lines from top to bottom, so the closed outline has three and their
        // indexes match kHeadings. How deep an item lies is told by its description.
        ASSERT_EQ(tree->childCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* item = tree->child(i);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->role(), QAccessible::TreeItem);
            EXPECT_EQ(item->text(QAccessible::Name).toStdString(), kHeadings[i]);
            EXPECT_EQ(item->text(QAccessible::Description), "Level 1");
            EXPECT_TRUE(item->state().expandable);
            EXPECT_TRUE(item->state().collapsed);
            EXPECT_FALSE(item->state().focused);
            EXPECT_EQ(tree->indexOfChild(item), i);
            EXPECT_EQ(item->parent(), tree);
        }
        EXPECT_EQ(FocusedItemName(dialog), "");
        const QImage before = dialog.Area()->grab().toImage();

        // The rows are one continuous session, each building on the last. Left on an entry goes to
        // its section without closing it, and a second Left closes it. Enter on a section opens it
        // and leaves the dialog up. The final rows put the focus on Exodus for the checks below.
        struct Step {
            const char* name;
            Qt::Key key;
            const char* focused;
            std::vector<std::string> shown;
        };
        const std::vector<std::string> torahOpen = {"Torah",     "Genesis", "Exodus",
                                                    "Leviticus", "Numbers", "Deuteronomy",
                                                    "Prophets",  "Writings"};
        const Step steps[] = {
            {"DownFocusesTheFirst", Qt::Key_Down, "Torah", kHeadings},
            {"RightOpens", Qt::Key_Right, "Torah", torahOpen},
            {"RightAgainStays", Qt::Key_Right, "Torah", torahOpen},
            {"Down", Qt::Key_Down, "Genesis", torahOpen},
            {"DownAgain", Qt::Key_Down, "Exodus", torahOpen},
            {"UpBack", Qt::Key_Up, "Genesis", torahOpen},
            {"LeftGoesToTheSection", Qt::Key_Left, "Torah", torahOpen},
            {"LeftCloses", Qt::Key_Left, "Torah", kHeadings},
            {"UpAtTheTopStays", Qt::Key_Up, "Torah", kHeadings},
            {"EnterOpens", Qt::Key_Return, "Torah", torahOpen},
            {"Down", Qt::Key_Down, "Genesis", torahOpen},
            {"Down", Qt::Key_Down, "Exodus", torahOpen},
        };
        for (const Step& step : steps) {
            // Names the failing row, which matters because the same key occurs in several rows.
            SCOPED_TRACE(step.name);
            QTest::keyClick(&dialog, step.key);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(FocusedItemName(dialog).toStdString(), step.focused);
            EXPECT_EQ(ShownTexts(view), step.shown);
        }
        // The focused record is framed in the drawing; nothing else moved.
        EXPECT_NE(dialog.Area()->grab().toImage(), before);
        // Asked for again after the steps, since the outline has opened and closed since the first
        // look.
        QAccessibleInterface* torah = tree->child(0);
        EXPECT_TRUE(torah->state().expanded);
        QAccessibleInterface* exodus = tree->focusChild();
        ASSERT_NE(exodus, nullptr);
        EXPECT_TRUE(exodus->state().focused);
        // A book leads to a lesson and has nothing to open, so it must not be announced as
        // expandable.
        EXPECT_FALSE(exodus->state().expandable);
        EXPECT_EQ(exodus->text(QAccessible::Description), "Level 2");
        EXPECT_FALSE(exodus->rect().isEmpty());
        Picture(dialog, "section-index-focus");
        // The same key that opened Torah now chooses the focused entry and closes the index. With
        // no focus it would have given the current lesson.
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Result(), kExodusLesson);
    });
    EXPECT_EQ(Reader().day.lesson, kExodusLesson);
}

TEST_F(SectionIndexTest, TheKeyboardGoesToABookmark) {
    ASSERT_NE(Start(), nullptr);
    // Holds the one id 0x0C14, Joshua, and the closing zero.
    Reader().bookmarks = BookmarksFromStored(std::vector<uint8_t>{0x14, 0x0C, 0, 0});
    ASSERT_NE(Reader().day.lesson, kJoshuaLesson);
    WithIndex([&](SectionIndexDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Down);
        EXPECT_EQ(FocusedItemName(dialog), "Bookmarks");
        // The bookmarks section starts open, so the second Down reaches the bookmark without Right
        // being pressed first.
        QTest::keyClick(&dialog, Qt::Key_Down);
        EXPECT_EQ(FocusedItemName(dialog), "Joshua");
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(Reader().day.lesson, kJoshuaLesson);
}

// A press that closes the section holding the focus moves it to that section;
// a resize keeps it on its record.
TEST_F(SectionIndexTest, TheFocusFollowsPressesAndResizes) {
    ASSERT_NE(Start(), nullptr);
    WithIndex([&](SectionIndexDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Down);
        QTest::keyClick(&dialog, Qt::Key_Right);
        QTest::keyClick(&dialog, Qt::Key_Down);
        EXPECT_EQ(FocusedItemName(dialog), "Genesis");
        // Both dimensions change, so the outline is laid out anew. Genesis can keep the focus only
        // if Torah stays open through it.
        dialog.resize(dialog.width() - 40, dialog.height() - 40);
        QApplication::processEvents();
        EXPECT_EQ(FocusedItemName(dialog), "Genesis");
        PressLine(dialog, "Torah");
        EXPECT_EQ(ShownTexts(*dialog.View()), kHeadings);
        // Genesis is now hidden, and a focus left on it would be on a line nobody can see.
        EXPECT_EQ(FocusedItemName(dialog), "Torah");
    });
}

}  // namespace
}  // namespace kelvo
