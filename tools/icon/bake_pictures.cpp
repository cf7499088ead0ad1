// Bakes the toolbar's pictures and the reader's picture into a C++ source: each
// drawn by the program's own drawing code, as the icons draw them, at its
// design size, enabled and disabled, in the light palette at a pixel ratio of 1
// (platform/shell/baked_pictures.h).
//
// Usage: kelvo-picture-bake OUTFILE
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/shell/toolbar_pictures.h"

namespace {

using Paint = void (*)(QPainter&, const QRectF&, int picture, bool enabled);

struct Picture {
    const char* name;
    Paint paint;
    int picture;
    int size;
    bool disabledToo;
};

void PaintToolbar(QPainter& painter, const QRectF& rect, int picture, bool enabled) {
    kelvo::PaintToolbarImage(painter, rect, static_cast<kelvo::ToolbarImage>(picture), enabled);
}

void PaintReader(QPainter& painter, const QRectF& rect, int, bool enabled) {
    kelvo::PaintReaderImage(painter, rect, enabled);
}

QImage Drawn(const Picture& picture, bool enabled) {
    QImage image(picture.size, picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.paint(painter, QRectF(0, 0, picture.size, picture.size), picture.picture, enabled);
    return image;
}

// The pixels as an array named name.
std::string Array(const std::string& name, const QImage& image) {
    std::string text = "constexpr uint32_t " + name + "[] = {";
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        text += "\n   ";
        for (int x = 0; x < image.width(); ++x) {
            char word[16];
            std::snprintf(word, sizeof word, " 0x%08x,", row[x]);
            text += word;
        }
    }
    return text + "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvo-picture-bake OUTFILE\n");
        return 2;
    }
    // A build machine has no display; drawing into images needs none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!kelvo::PicturesInLightColors()) {
        std::fprintf(stderr, "kelvo-picture-bake: the pictures are not in the light colours\n");
        return 1;
    }
    const Picture pictures[] = {
        {"kPreviousDay", PaintToolbar, 0, 16, true},  {"kToday", PaintToolbar, 1, 16, true},
        {"kNextDay", PaintToolbar, 2, 16, true},      {"kFont", PaintToolbar, 3, 16, true},
        {"kSearch", PaintToolbar, 4, 16, true},       {"kSearchAgain", PaintToolbar, 5, 16, true},
        {"kSectionIndex", PaintToolbar, 6, 16, true}, {"kMarkRead", PaintToolbar, 7, 16, true},
        {"kReader", PaintReader, 0, 32, false},
    };
    static_assert(std::size(pictures) == kelvo::kToolbarImageCount + 1);
    std::string text =
        "// Made by kelvo-picture-bake from the pictures' drawing; not to be edited.\n"
        "#include \"platform/shell/baked_pictures.h\"\n\n"
        "namespace kelvo {\nnamespace {\n\n";
    std::string table = "constexpr BakedPicture kBaked[] = {\n";
    for (const Picture& picture : pictures) {
        const std::string name = picture.name;
        text += Array(name + "Enabled", Drawn(picture, true));
        if (picture.disabledToo) text += Array(name + "Disabled", Drawn(picture, false));
        table += "    {" + std::to_string(picture.size) + ", " + name + "Enabled, " +
                 (picture.disabledToo ? name + "Disabled" : std::string("nullptr")) + "},\n";
    }
    text += "\n" + table +
            "};\n\n}  // namespace\n\n"
            "std::span<const BakedPicture> BakedPictures() {\n    return kBaked;\n}\n\n"
            "}  // namespace kelvo\n";
    // Written whole to a new file, then put in place, so that a failed run
    // leaves no half source behind.
    const std::string out = argv[1];
    const std::string part = out + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = file && std::fclose(file) == 0;
    if (!written || !closed || std::rename(part.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "kelvo-picture-bake: cannot write %s\n", argv[1]);
        std::remove(part.c_str());
        return 1;
    }
    return 0;
}
