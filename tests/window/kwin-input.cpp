// Input as a person gives it, for KWin, whose virtual outputs have no input devices: KWin's own
// fake-input protocol, which it offers only to programs it trusts.
// kwin-input ACTION... where an ACTION is
//   key NAME[+NAME...]   presses the keys in order and lets them go in reverse (alt+F4)
//   type DIGITS          presses and lets go of each digit key
//   move X Y             puts the pointer at X,Y on the screen, in logical pixels
//   click                presses and lets go of the left button
//   wait MILLISECONDS    waits, after KWin has taken everything sent so far
// Exits 1 when KWin does not offer the protocol or an action is not understood.
#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

struct KeyName {
    std::string_view name;
    uint32_t code;
};

constexpr KeyName KeyNames[] = {
    {"Return", KEY_ENTER}, {"Tab", KEY_TAB},     {"space", KEY_SPACE},
    {"Escape", KEY_ESC},   {"alt", KEY_LEFTALT}, {"shift", KEY_LEFTSHIFT},
    {"F4", KEY_F4},        {"Left", KEY_LEFT},   {"Right", KEY_RIGHT},
    {"Home", KEY_HOME},    {"End", KEY_END},     {"1", KEY_1},
    {"2", KEY_2},          {"3", KEY_3},         {"4", KEY_4},
    {"5", KEY_5},          {"6", KEY_6},         {"7", KEY_7},
    {"8", KEY_8},          {"9", KEY_9},         {"0", KEY_0},
};

constexpr uint32_t Released = 0;
constexpr uint32_t Pressed = 1;

bool keyCode(std::string_view name, uint32_t& code) {
    for (const KeyName& key : KeyNames)
        if (key.name == name) {
            code = key.code;
            return true;
        }
    return false;
}

struct Globals {
    org_kde_kwin_fake_input* input = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t version) {
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        static_cast<Globals*>(data)->input = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void withdrawn(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener RegistryListener{announced, withdrawn};

class Session {
public:
    Session(wl_display* display, org_kde_kwin_fake_input* input) : display(display), input(input) {}

    // KWin takes the events of one request in order; a round trip after each makes sure that
    // it has, before the next is judged by what it did.
    void key(uint32_t code, uint32_t state) {
        org_kde_kwin_fake_input_keyboard_key(input, code, state);
        wl_display_roundtrip(display);
        // A key that comes and goes within the same instant can reach a client as one event.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A press at once after a move onto another window reaches no window on KWin 5.27; a hand
    // takes a moment between them too.
    void move(double x, double y) {
        org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_double(x),
                                                        wl_fixed_from_double(y));
        wl_display_roundtrip(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    void button(uint32_t state) {
        org_kde_kwin_fake_input_button(input, BTN_LEFT, state);
        wl_display_roundtrip(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    void wait(int milliseconds) {
        wl_display_roundtrip(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }

private:
    wl_display* display;
    org_kde_kwin_fake_input* input;
};

bool chord(Session& session, const std::string& keys) {
    std::vector<uint32_t> codes;
    std::string_view rest = keys;
    while (true) {
        const size_t plus = rest.find('+', 1);
        uint32_t code = 0;
        if (!keyCode(rest.substr(0, plus), code))
            return false;
        codes.push_back(code);
        if (plus == std::string_view::npos)
            break;
        rest.remove_prefix(plus + 1);
    }
    for (uint32_t code : codes)
        session.key(code, Pressed);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        session.key(*code, Released);
    return true;
}

bool run(Session& session, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view action = argv[i];
        const bool hasOne = i + 1 < argc, hasTwo = i + 2 < argc;
        if (action == "key" && hasOne) {
            if (!chord(session, argv[++i]))
                return false;
        } else if (action == "type" && hasOne) {
            for (const char digit : std::string_view(argv[++i]))
                if (!chord(session, std::string(1, digit)))
                    return false;
        } else if (action == "move" && hasTwo) {
            session.move(std::atof(argv[i + 1]), std::atof(argv[i + 2]));
            i += 2;
        } else if (action == "click") {
            session.button(Pressed);
            session.button(Released);
        } else if (action == "wait" && hasOne) {
            session.wait(std::atoi(argv[++i]));
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "kwin-input: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.input) {
        std::fprintf(stderr, "kwin-input: the compositor offers no org_kde_kwin_fake_input 4\n");
        wl_display_disconnect(display);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(globals.input, "Furloom tests", "to type and click");
    Session session(display, globals.input);
    const bool understood = run(session, argc, argv);
    wl_display_roundtrip(display);
    org_kde_kwin_fake_input_destroy(globals.input);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!understood) {
        std::fprintf(stderr, "kwin-input: an action was not understood\n");
        return 1;
    }
    return 0;
}
