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
    furloom::Tlitter1 window([&firstCanvas] { return firstCanvas.take(); });
    furloom::litter1 = &window;
    // Building the canvas holds Qt's font tables, which the window's controls need while they
    // are made; it runs while the window is shown instead, and the first paint takes it.
    firstCanvas.start();
    window.show();
    // Without a window manager nothing activates a new window, and the set-up waits for it.
    window.activateWindow();
    window.raise();
    const int result = application.exec();
    furloom::litter1 = nullptr;
    return result;
}
