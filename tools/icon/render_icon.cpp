// Renders the reader's icon into the hicolor theme's layout: a PNG at each size
// the desktop asks for and one SVG. The pictures come from the same drawing code
// as the window icon, so the installed icons and the window never disagree.
//
// Usage: kelvo-icon-render OUTDIR NAME  (writes OUTDIR/<size>x<size>/apps/NAME.png
// and OUTDIR/scalable/apps/NAME.svg)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "platform/shell/toolbar_pictures.h"

namespace {

constexpr int kPngSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kDrawingGrid = 32;  // the picture's own coordinate square

bool WritePng(const QString& root, const QString& name, int size) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
    if (!QDir().mkpath(folder)) return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        kelvo::PaintReaderImage(painter, QRectF(0, 0, size, size));
    }
    return image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
}

bool WriteSvg(const QString& root, const QString& name) {
    const QString folder = root + QStringLiteral("/scalable/apps");
    if (!QDir().mkpath(folder)) return false;
    QSvgGenerator svg;
    svg.setFileName(folder + QLatin1Char('/') + name + QStringLiteral(".svg"));
    svg.setSize(QSize(kDrawingGrid, kDrawingGrid));
    svg.setViewBox(QRect(0, 0, kDrawingGrid, kDrawingGrid));
    svg.setTitle(QStringLiteral("Kelvo"));
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    kelvo::PaintReaderImage(painter, QRectF(0, 0, kDrawingGrid, kDrawingGrid));
    return painter.end();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kelvo-icon-render OUTDIR NAME\n");
        return 2;
    }
    // A build machine has no display; drawing into images needs none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : kPngSizes) {
        if (!WritePng(root, name, size)) {
            std::fprintf(stderr, "kelvo-icon-render: cannot write the %dx%d icon under %s\n", size,
                         size, argv[1]);
            return 1;
        }
    }
    if (!WriteSvg(root, name)) {
        std::fprintf(stderr, "kelvo-icon-render: cannot write the SVG icon under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
