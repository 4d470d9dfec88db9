// Project_Furloom: the program entry.
#include "furloom.h"
#include "furloomapplication.h"

int main(int argc, char** argv) {
    furloom::prepareApplicationEnvironment();
    furloom::FurloomApplication application(argc, argv);
    int result = 0;
    {
        furloom::Tlitter1 window;
        furloom::litter1 = &window;
        window.show();
        // Without a window manager nothing activates a new window, and the set-up waits for it.
        window.activateWindow();
        window.raise();
        result = application.exec();
        furloom::litter1 = nullptr;
    }
    return furloom::finishApplication(result);
}
