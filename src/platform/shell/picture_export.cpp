/*
 * Copies a picture to the clipboard or saves it as PNG, with the file name coming from a
 * replaceable chooser.
 */
#include "platform/shell/picture_export.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QSaveFile>
#include <utility>

namespace kelvo {
namespace {

QString AskForPath(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save as PNG"), suggested,
                                        QStringLiteral("PNG pictures (*.png)"));
}

PicturePathChooser g_chooser = &AskForPath;

}  // namespace

void CopyPicture(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

bool SavePicture(const QImage& image, const QString& path) {
    // QSaveFile writes to a temporary file, so an existing picture at path stays intact until
    // commit succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

PicturePathChooser SetPicturePathChooser(PicturePathChooser chooser) {
    // Null brings the file dialog back, so g_chooser can be called without a check.
    return std::exchange(g_chooser, chooser ? chooser : &AskForPath);
}

QString SavePictureAs(QWidget* parent, const QImage& image, const QString& suggested, bool* saved) {
    // An empty path means cancelled and leaves *saved false; saved must not be null.
    const QString path = g_chooser(parent, suggested);
    *saved = !path.isEmpty() && SavePicture(image, path);
    return path;
}

}  // namespace kelvo
