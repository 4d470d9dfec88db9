// Finds the Great Dane canvas in a screenshot, where no window system can say where a window
// stands (a Wayland compositor places windows itself): findcanvas SCREENSHOT FACTOR prints the
// canvas's top-left corner on the screen, as "X Y", when the screenshot shows the page's
// default composition with every pixel a FACTOR x FACTOR square; exits 1 when it does not.
#include "breedcanvas.h"
#include "catalog.h"
#include "defaultpictures.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>

using namespace furloom;

namespace {

bool showsAt(const QImage& screen, const QImage& design, int factor, int left, int top) {
    for (int y = 0; y < design.height(); ++y)
        for (int x = 0; x < design.width(); ++x)
            if (screen.pixel(left + x * factor, top + y * factor) != design.pixel(x, y))
                return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: findcanvas SCREENSHOT FACTOR\n");
        return 2;
    }
    const QImage screen =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const int factor = std::atoi(argv[2]);
    const QImage design = BreedCanvas(catalog::BreedPages[0], defaultPicture)
                              .composeAll()
                              .convertToFormat(QImage::Format_RGB32);
    if (screen.isNull() || factor < 1)
        return 2;
    const int width = design.width() * factor;
    const int height = design.height() * factor;
    const QRgb corner = design.pixel(0, 0);
    for (int top = 0; top + height <= screen.height(); ++top)
        for (int left = 0; left + width <= screen.width(); ++left)
            if (screen.pixel(left, top) == corner &&
                screen.pixel(left + width - 1, top) == design.pixel(design.width() - 1, 0) &&
                showsAt(screen, design, factor, left, top)) {
                std::printf("%d %d\n", left, top);
                return 0;
            }
    return 1;
}
