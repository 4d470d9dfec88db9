// Writes a small file of every BMP form the project's writer knows into the folder given, as
// seeds beside the conformance suite: the fuzzer then starts from each header form, depth and
// coding the decoder reads, the OS/2 2.x run-length forms and the core header at 16 and 32
// bits included, which the suite lacks.
#include "bmpwriter.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>

using furloom::BmpCoding;
using furloom::BmpLayout;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Runs, single pixels and two colours, 9 x 4: every row padded, every coding path taken.
    QImage picture(9, 4, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 3 + y) % 2 || x == y ? 0xFF1060A0 : 0xFFFFFFFF);
    constexpr std::array<std::uint32_t, 4> Fields16 = {0x0F00, 0x00F0, 0x000F, 0xF000};
    constexpr std::array<std::uint32_t, 4> Fields32 = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    int written = 0;
    for (int header : {12, 16, 40, 52, 56, 64, 108, 124})
        for (int bits : {1, 4, 8, 16, 24, 32})
            for (BmpCoding coding : {BmpCoding::Plain, BmpCoding::RunLength, BmpCoding::BitFields,
                                     BmpCoding::AlphaBitFields})
                for (bool topDown : {false, true}) {
                    const BmpLayout layout{header, bits, coding, bits == 16 ? Fields16 : Fields32,
                                           topDown};
                    QByteArray bytes;
                    try {
                        bytes = furloom::encodeBmp(picture, layout);
                    } catch (const std::invalid_argument&) {
                        continue; // no such form
                    }
                    QFile file(folder.filePath(QStringLiteral("seed-%1-%2-%3%4.bmp")
                                                   .arg(header)
                                                   .arg(bits)
                                                   .arg(int(coding))
                                                   .arg(topDown ? "-topdown" : "")));
                    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                        return 1;
                    }
                    ++written;
                }
    std::printf("%d seed files\n", written);
    return 0;
}
