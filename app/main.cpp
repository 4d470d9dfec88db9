// Project_Furloom: the program entry.
#include "canvasinadvance.h"
#include "fontconfigwarmup.h"
#include "furloom.h"
#include "furloomapplication.h"

int main(int argc, char** argv) {
    furloom::prepareApplicationEnvironment();
    const furloom::FontConfigWarmUp fonts;
    furloom::FurloomApplication application(argc, argv);
    furloom::CanvasInAdvance firstCanvas(furloom::catalog::BreedPages[0]);
    // Started before the window: while the window's first control waits for the accessibility
    // bus, the canvas has Qt's font tables to itself. The first paint takes it, as late as can be.
    firstCanvas.start();
    furloom::Tlitter1 window([&firstCanvas] { return firstCanvas.take(); });
    furloom::litter1 = &window;
    window.show();
    // Without a window manager nothing activates a new window, and the set-up waits for it.
    window.activateWindow();
    window.raise();
    const int result = application.exec();
    furloom::litter1 = nullptr;
    return result;
}
