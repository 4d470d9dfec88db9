// Project_Furloom: the program entry.
#include "furloom.h"
#include "furloomapplication.h"
#include "platformstart.h"

#include <optional>

int main(int argc, char** argv) {
    // The program reads no command line, and Qt's own options (-stylesheet, -reverse,
    // -geometry, -platform, ...) would restyle or move the window: Qt gets the program's name
    // alone. Qt's environment variables still choose the platform and the scale.
    char fallbackName[] = "furloom";
    char* name = argc > 0 && argv[0] ? argv[0] : fallbackName;
    int qtArgc = 1;
    char* qtArgv[] = {name, nullptr};
    furloom::prepareApplicationEnvironment();
    std::optional<furloom::PlatformStartGuard> platformStart(std::in_place, name);
    furloom::FurloomApplication application(qtArgc, qtArgv);
    platformStart.reset();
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
