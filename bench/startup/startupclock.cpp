// startup-clock: how long a program takes to show its window, seen from the X server.
//
//   startup-clock [--runs N] PROGRAM BASELINE
//
// Starts PROGRAM and BASELINE in turn, N times each (15 unless told) after one warm-up run of
// each that is not counted, and for every run takes the time from starting the process to
//   mapped:  the server's MapNotify for its top-level window, and
//   painted: the DAMAGE extension's reports having covered every pixel of that window.
// Each run's figures come from the X server's events, so they include what the program does
// before its first request and what the server does to show the result. Beside these wall
// times it reads the CPU time the program's threads have used at each of the two moments,
// which a busy machine disturbs far less, and the CPU time used until it was stopped. Prints
// the median, minimum and maximum of each figure and PROGRAM's medians over BASELINE's. Needs a
// server without a window manager (a fresh Xvfb): a top-level window is then a child of the root
// window and never reparented.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto RunTimeout = std::chrono::seconds(30);

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "startup-clock: %s\n", message.c_str());
    std::exit(1);
}

// The figures of one run, in milliseconds, in the order of FigureNames.
constexpr std::array<const char*, 5> FigureNames{"mapped", "painted", "cpu@mapped", "cpu@painted",
                                                 "cpu total"};
using RunResult = std::array<double, FigureNames.size()>;

// CPU time all threads of process have used so far, from the scheduler's own accounting.
double cpuMillisecondsOf(pid_t process) {
    const std::string tasks = "/proc/" + std::to_string(process) + "/task";
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(tasks.c_str()), closedir);
    if (!folder)
        return 0;
    double total = 0;
    while (const dirent* task = readdir(folder.get())) {
        if (task->d_name[0] == '.')
            continue;
        const std::string path = tasks + "/" + task->d_name + "/schedstat";
        if (FILE* file = std::fopen(path.c_str(), "r")) {
            unsigned long long nanoseconds = 0;
            if (std::fscanf(file, "%llu", &nanoseconds) == 1)
                total += double(nanoseconds) / 1e6;
            std::fclose(file);
        }
    }
    return total;
}

// Which pixels of a window the damage reports have covered so far.
class Coverage {
public:
    void reset(int width, int height) {
        w = width;
        h = height;
        covered.assign(std::size_t(w) * std::size_t(h), 0);
        count = 0;
    }
    void add(int x, int y, int width, int height) {
        const int left = std::max(0, x);
        const int top = std::max(0, y);
        const int right = std::min(w, x + width);
        const int bottom = std::min(h, y + height);
        for (int row = top; row < bottom; ++row)
            for (int column = left; column < right; ++column) {
                std::uint8_t& pixel = covered[std::size_t(row) * std::size_t(w) + column];
                count += pixel == 0;
                pixel = 1;
            }
    }
    [[nodiscard]] int width() const { return w; }
    [[nodiscard]] int height() const { return h; }
    [[nodiscard]] bool complete() const { return w > 0 && count == std::size_t(w) * h; }

private:
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> covered;
    std::size_t count = 0;
};

class Observer {
public:
    Observer() {
        connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection))
            die("cannot open the display named by DISPLAY");
        const xcb_setup_t* setup = xcb_get_setup(connection);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        root = screens.data->root;

        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection, &xcb_damage_id);
        if (!damage || !damage->present)
            die("the X server has no DAMAGE extension");
        damageEventBase = damage->first_event;
        std::free(xcb_damage_query_version_reply(
            connection, xcb_damage_query_version(connection, 1, 1), nullptr));

        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
    }
    ~Observer() { xcb_disconnect(connection); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    RunResult run(const char* program) {
        windows.clear();
        target = XCB_NONE;
        drainEvents();

        const Clock::time_point start = Clock::now();
        pid_t child = 0;
        char* const arguments[] = {const_cast<char*>(program), nullptr};
        if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0)
            die(std::string("cannot start ") + program);

        std::optional<Clock::time_point> mapped;
        std::optional<Clock::time_point> painted;
        double mappedCpu = 0;
        while (!painted) {
            xcb_generic_event_t* event = nextEvent(start + RunTimeout);
            if (!event) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
                die(std::string(program) +
                    (mapped ? " never painted its whole window" : " never mapped a window"));
            }
            const Clock::time_point now = Clock::now();
            const bool wasMapped = mapped.has_value();
            handle(event, now, mapped, painted);
            std::free(event);
            if (mapped && !wasMapped)
                mappedCpu = cpuMillisecondsOf(child);
        }
        const double paintedCpu = cpuMillisecondsOf(child);

        const xcb_window_t shown = target;
        kill(child, SIGTERM);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        waitForDestruction(shown);
        const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
        return {millisecondsBetween(start, *mapped), millisecondsBetween(start, *painted),
                mappedCpu, paintedCpu, cpu};
    }

private:
    struct Tracked {
        xcb_damage_damage_t damage;
        Coverage coverage;
    };

    void handle(xcb_generic_event_t* event, Clock::time_point now,
                std::optional<Clock::time_point>& mapped,
                std::optional<Clock::time_point>& painted) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent != root || created->override_redirect)
                return;
            // Watched from its creation, before it can be mapped and painted.
            Tracked tracked{xcb_generate_id(connection), {}};
            xcb_damage_create(connection, tracked.damage, created->window,
                              XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            tracked.coverage.reset(created->width, created->height);
            windows[created->window] = std::move(tracked);
            xcb_flush(connection);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* shown = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (shown->event == root && !shown->override_redirect && !mapped &&
                windows.contains(shown->window)) {
                mapped = now;
                target = shown->window;
                if (windows[target].coverage.complete())
                    painted = now;
            }
        } else if (type == std::uint8_t(damageEventBase + XCB_DAMAGE_NOTIFY)) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            auto found = windows.find(damaged->drawable);
            if (found == windows.end())
                return;
            Coverage& coverage = found->second.coverage;
            if (coverage.width() != damaged->geometry.width ||
                coverage.height() != damaged->geometry.height)
                coverage.reset(damaged->geometry.width, damaged->geometry.height);
            coverage.add(damaged->area.x, damaged->area.y, damaged->area.width,
                         damaged->area.height);
            if (damaged->drawable == target && coverage.complete())
                painted = now;
        }
    }

    // The next event, or none once deadline has passed.
    xcb_generic_event_t* nextEvent(Clock::time_point deadline) {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
                return event;
            if (xcb_connection_has_error(connection))
                die("lost the connection to the X server");
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return nullptr;
            pollfd wait{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&wait, 1, int(left.count()));
        }
    }

    void drainEvents() {
        xcb_flush(connection);
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            std::free(event);
    }

    // The server reuses a gone client's resource ids, so the next run starts only after this
    // run's window is gone.
    void waitForDestruction(xcb_window_t window) {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
        while (xcb_generic_event_t* event = nextEvent(deadline)) {
            const bool gone =
                (event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
                reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window;
            std::free(event);
            if (gone)
                return;
        }
        die("the window of a stopped program was not destroyed");
    }

    xcb_connection_t* connection = nullptr;
    int screenNumber = 0;
    xcb_window_t root = XCB_NONE;
    std::uint8_t damageEventBase = 0;
    std::map<xcb_window_t, Tracked> windows;
    xcb_window_t target = XCB_NONE;
};

struct Spread {
    double median;
    double min;
    double max;
};

Spread spreadOf(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

struct Series {
    std::string name;
    std::array<std::vector<double>, FigureNames.size()> figures;
};

std::string baseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void printTable(const std::vector<Series>& series) {
    std::printf("%-20s", "");
    for (const Series& each : series)
        std::printf(" %-24s", each.name.c_str());
    std::printf(" %s\n", "ratio");
    for (std::size_t f = 0; f < FigureNames.size(); ++f) {
        std::printf("%-20s", FigureNames[f]);
        for (const Series& each : series) {
            const Spread spread = spreadOf(each.figures[f]);
            std::printf(" %7.1f (%6.1f-%6.1f)", spread.median, spread.min, spread.max);
        }
        std::printf(" %6.2fx\n",
                    spreadOf(series[0].figures[f]).median / spreadOf(series[1].figures[f]).median);
    }
}

} // namespace

int main(int argc, char** argv) {
    int runs = 15;
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else
            programs.push_back(argv[i]);
    }
    if (programs.size() != 2 || runs < 1) {
        std::fprintf(stderr, "usage: startup-clock [--runs N] PROGRAM BASELINE\n");
        return 2;
    }

    Observer observer;
    std::vector<Series> series;
    for (const char* program : programs) {
        series.push_back({baseName(program), {}});
        observer.run(program); // warm-up: file cache, font cache
    }
    // Alternating, so that a slow stretch of a shared machine hits both alike.
    for (int round = 0; round < runs; ++round)
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const RunResult result = observer.run(programs[p]);
            for (std::size_t f = 0; f < result.size(); ++f)
                series[p].figures[f].push_back(result[f]);
        }

    std::printf("%d runs each, alternating; ms from the start, median (min-max); ratio of the "
                "medians\n",
                runs);
    printTable(series);
    return 0;
}
