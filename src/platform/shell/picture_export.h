// A picture leaving the program: onto the clipboard, or into a PNG file the
// user names (written whole beside it and then put in its place).
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace kelvo {

void CopyPicture(const QImage& image);

// Writes image as PNG to path; false when it could not be written.
bool SavePicture(const QImage& image, const QString& path);

// Asks for a file name (starting from suggested) and saves there; the empty
// name when the user cancelled. Tests replace the question with a chooser.
using PicturePathChooser = QString (*)(QWidget* parent, const QString& suggested);
PicturePathChooser SetPicturePathChooser(PicturePathChooser chooser);
QString SavePictureAs(QWidget* parent, const QImage& image, const QString& suggested, bool* saved);

}  // namespace kelvo
