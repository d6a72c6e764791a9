// Starts a program on the X display and measures from outside the work it does while
// nobody touches it:
//   bench_launch idle COMMAND...    the CPU time (ms) and the wake-ups (voluntary
//                                   context switches) it uses over ten idle seconds
// Prints one line of "name value" pairs. The ten seconds start two seconds after the
// first window is mapped on the root, the program's own or the frame a window
// manager puts around it. Start-up is bench_first_frame's.

#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto SettleTime = std::chrono::seconds(2);
constexpr auto IdleTime = std::chrono::seconds(10);

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_launch: %s\n", what);
    std::exit(1);
}

// Waits for the first MapNotify of a child of the root window; false if none comes
// within half a minute.
bool waitForMap(Display* display)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == DefaultRootWindow(display))
                return true;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 100);
    }
    return false;
}

// The CPU time in milliseconds (user + system, from /proc/<pid>/stat) and the
// voluntary context switches (from /proc/<pid>/status) of a process so far.
struct Usage {
    long cpuMs = 0;
    long wakeUps = 0;
};

Usage usageOf(pid_t pid)
{
    Usage usage;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's name, which is in parentheses and may hold spaces.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    usage.cpuMs = (utime + stime) * 1000 / sysconf(_SC_CLK_TCK);

    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            usage.wakeUps = std::stol(line.substr(line.find(':') + 1));
    return usage;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3 || std::strcmp(argv[1], "idle") != 0)
        fail("usage: bench_launch idle COMMAND...");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const pid_t pid = fork();
    if (pid < 0)
        fail("cannot fork");
    if (pid == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (!waitForMap(display)) {
        kill(pid, SIGKILL);
        fail("the program mapped no window");
    }

    // Painting and whatever else follows the first map is not idle.
    std::this_thread::sleep_for(SettleTime);
    const Usage before = usageOf(pid);
    std::this_thread::sleep_for(IdleTime);
    const Usage after = usageOf(pid);

    kill(pid, SIGTERM);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        fail("lost the program");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        fail("cannot start the program");
    std::printf("idle_cpu_ms %ld idle_wakeups %ld\n", after.cpuMs - before.cpuMs,
                after.wakeUps - before.wakeUps);
    XCloseDisplay(display);
    return 0;
}
