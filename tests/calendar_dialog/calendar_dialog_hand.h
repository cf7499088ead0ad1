// For the calendar dialog's tests in real widgets: the time a window may take
// to show, a hand that works the dialog once it is open, and a test with a
// shown window to own the dialog.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "calendar_dialog/calendar_dialog.h"

namespace kelvo {

inline constexpr int kWindowLimitMs = 30000;

// Runs act on the calendar dialog once it is open and shown. A failed assertion
// that left the dialog open closes it, or the test would wait forever.
inline void WhenOpen(std::function<void(CalendarDialog&)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = dynamic_cast<CalendarDialog*>(QApplication::activeModalWidget());
        if (!dialog) return WhenOpen(act);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog, kWindowLimitMs));
        act(*dialog);
        if (dialog->isVisible() && ::testing::Test::HasFatalFailure()) dialog->reject();
    });
}

class CalendarOwnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        owner.resize(800, 600);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, kWindowLimitMs));
    }
    QWidget owner;
};

}  // namespace kelvo
