// The least a Qt reader can be, as the yardstick for the reader's start-up: a
// main window of the reader's default size with a File menu and one paragraph
// in a word-wrapped label, ended right after the label's first painted frame.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdlib>

#include "probe_marks.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    auto* paragraph = new QLabel(QStringLiteral(
        "In the beginning God created the heaven and the earth. And the earth was without "
        "form, and void; and darkness was upon the face of the deep. And the Spirit of God "
        "moved upon the face of the waters. And God said, Let there be light: and there was "
        "light. And God saw the light, that it was good: and God divided the light from the "
        "darkness."));
    paragraph->setWordWrap(true);
    paragraph->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    paragraph->setMargin(10);
    window.setCentralWidget(paragraph);
    window.resize(800, 600);
    probe_marks::EndAfterFirstPaint(paragraph);
    window.show();
    return app.exec();
}
