#include "about/about_picture.h"

#include <QPainter>
#include <QPolygon>

#include "platform/canvas/qt_canvas.h"

namespace kelvo {

QImage AboutPicture(qreal ratio) {
    // Drawn at full depth without smoothing, then thresholded, so every pixel
    // is plainly black or white. The painter works in the picture's own 59 x 74
    // grid whatever the ratio; its lines are drawn on the image's pixels.
    QImage canvas = MakePictureImage(kAboutPictureWidth, kAboutPictureHeight, ratio);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, 1));
        // The two pages, rising from the spine towards their outer edges.
        const QPolygon left({{29, 26}, {16, 20}, {3, 22}, {3, 62}, {16, 60}, {29, 66}});
        const QPolygon right({{29, 26}, {42, 20}, {55, 22}, {55, 62}, {42, 60}, {29, 66}});
        p.setBrush(Qt::white);
        p.drawPolygon(left);
        p.drawPolygon(right);
        // The cover showing below the pages.
        p.drawPolyline(
            QPolygon({{1, 24}, {1, 65}, {16, 63}, {29, 69}, {42, 63}, {57, 65}, {57, 24}}));
        // Lines of text on each page, following the page's slant.
        for (int row = 0; row < 8; ++row) {
            const int y = 28 + row * 4;
            p.drawLine(6, y, 15, y - 2);
            p.drawLine(17, y - 2, 26, y + 2);
            p.drawLine(32, y + 2, 41, y - 2);
            p.drawLine(43, y - 2, 52, y);
        }
        // A ribbon marker hanging from the spine.
        p.drawLine(29, 66, 29, 72);
        p.drawLine(30, 66, 31, 73);
        // Light from the book: three short rays above it.
        p.drawLine(29, 4, 29, 14);
        p.drawLine(17, 8, 21, 15);
        p.drawLine(41, 8, 37, 15);
    }
    QImage picture =
        canvas.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly);
    picture.setDevicePixelRatio(canvas.devicePixelRatio());
    return picture;
}

}  // namespace kelvo
