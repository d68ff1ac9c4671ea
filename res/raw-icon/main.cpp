// Build tool: a PNG as raw premultiplied ARGB32 pixels, native byte order,
// row after row. The program builds its icon from these without an image
// reader, whose first use loads every image format plugin installed.

#include <QImage>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <in.png> <out.argb>\n", argv[0]);
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1]), "PNG")
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    bool written = true;
    for (int y = 0; y < image.height(); ++y)
        written = written &&
                  std::fwrite(image.constScanLine(y), 4, static_cast<std::size_t>(image.width()),
                              out) == static_cast<std::size_t>(image.width());
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
