// Starts a program on the X display and watches the screen as the player would:
//   bench_first_frame COMMAND...
// prints "map_ms M frame_ms F cpu_ms C max_rss_kib R": the milliseconds from launch
// until its first window is mapped (under a window manager, the window's frame), until
// the screen first shows the picture that it still shows a second later (the first
// complete frame), the CPU time the program had used by then, all its threads
// together, and its peak memory. The window's area of the screen is read about every
// millisecond through MIT-SHM; nothing is timed inside the program. The CPU time
// hardly depends on how busy the machine is, the times on the clock do.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto SampleInterval = std::chrono::milliseconds(1);
constexpr auto StillFor = std::chrono::seconds(1);
constexpr auto GiveUpAfter = std::chrono::seconds(30);

pid_t child = 0;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_first_frame: %s\n", what);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

double millisecondsSince(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The CPU time in milliseconds that the process has used so far, all its threads
// together: the first field of each thread's schedstat, in nanoseconds.
double cpuMilliseconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* directory = opendir(tasks.c_str());
    if (!directory)
        return 0;
    double nanoseconds = 0;
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (stat >> onCpu)
            nanoseconds += onCpu;
    }
    closedir(directory);
    return nanoseconds / 1e6;
}

// The first window mapped on the root that is not a pop-up: with a window manager, the
// frame it put around the program's window. Its area of the screen is `area`.
void waitForMap(Display* display, XRectangle& area)
{
    const Clock::time_point deadline = Clock::now() + GiveUpAfter;
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(display)
                || event.xmap.override_redirect)
                continue;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, event.xmap.window, &attributes))
                continue;
            // Only what lies on the screen can be read from it.
            const int screenWidth = DisplayWidth(display, DefaultScreen(display));
            const int screenHeight = DisplayHeight(display, DefaultScreen(display));
            const int left = std::max(attributes.x, 0);
            const int top = std::max(attributes.y, 0);
            const int right = std::min(attributes.x + attributes.width + 2 * attributes.border_width, screenWidth);
            const int bottom = std::min(attributes.y + attributes.height + 2 * attributes.border_width, screenHeight);
            if (right <= left || bottom <= top)
                fail("the program's window lies off the screen");
            area = {short(left), short(top), static_cast<unsigned short>(right - left),
                    static_cast<unsigned short>(bottom - top)};
            return;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            child = 0;
            fail("the program ended without mapping a window");
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 10);
    }
    fail("the program mapped no window");
}

// The root window's pixels in one rectangle, copied by the X server into memory shared
// with us: one round trip and one copy per sample, however large the window.
class ScreenArea {
public:
    ScreenArea(Display* display, XRectangle area) : display_(display), area_(area)
    {
        const int screen = DefaultScreen(display);
        image_ = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                 ZPixmap, nullptr, &segment_, area.width, area.height);
        if (!image_)
            fail("cannot make a shared-memory image");
        segment_.shmid = shmget(IPC_PRIVATE, size_t(image_->bytes_per_line) * image_->height,
                                IPC_CREAT | 0600);
        if (segment_.shmid < 0)
            fail("cannot get shared memory");
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        // Removed now, freed once both sides have let go of it, however we end.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (segment_.shmaddr == reinterpret_cast<char*>(-1))
            fail("cannot attach shared memory");
        segment_.readOnly = False;
        if (!XShmAttach(display, &segment_))
            fail("the X server cannot attach the shared memory");
        XSync(display, False);
    }

    ~ScreenArea()
    {
        XShmDetach(display_, &segment_);
        XSync(display_, False);
        XDestroyImage(image_);
        shmdt(segment_.shmaddr);
    }

    ScreenArea(const ScreenArea&) = delete;
    ScreenArea& operator=(const ScreenArea&) = delete;

    // Reads the area; true if it differs from what `last` holds, which then takes it.
    bool readChanged(std::vector<char>& last)
    {
        if (!XShmGetImage(display_, DefaultRootWindow(display_), image_, area_.x, area_.y, AllPlanes))
            fail("cannot read the screen");
        const size_t size = size_t(image_->bytes_per_line) * image_->height;
        if (last.size() == size && std::memcmp(last.data(), image_->data, size) == 0)
            return false;
        last.assign(image_->data, image_->data + size);
        return true;
    }

private:
    Display* display_;
    XRectangle area_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        fail("usage: bench_first_frame COMMAND...");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    if (!XShmQueryExtension(display))
        fail("the X server has no MIT-SHM");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point launched = Clock::now();
    child = fork();
    if (child < 0)
        fail("cannot fork");
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    XRectangle area{};
    waitForMap(display, area);
    const double mapMs = millisecondsSince(launched, Clock::now());

    // The first sample of the picture that is still there a second later.
    double frameMs = 0;
    double cpuMs = 0;
    {
        ScreenArea screen(display, area);
        std::vector<char> last;
        Clock::time_point shown = Clock::now();
        for (;;) {
            const Clock::time_point now = Clock::now();
            if (screen.readChanged(last)) {
                shown = now;
                cpuMs = cpuMilliseconds(child);
            } else if (now - shown >= StillFor)
                break;
            if (now - launched > GiveUpAfter)
                fail("the screen never stood still");
            std::this_thread::sleep_for(SampleInterval);
        }
        frameMs = millisecondsSince(launched, shown);
    }

    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        fail("lost the program");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        fail("cannot start the program");
    std::printf("map_ms %.1f frame_ms %.1f cpu_ms %.1f max_rss_kib %ld\n", mapMs, frameMs, cpuMs,
                usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}
