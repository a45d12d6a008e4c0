// Benchmarks that read the screen from outside the program, as a camera pointed at a monitor would:
// a few pixels of a private Xvfb screen fetched with XGetImage about 2000 times a second. They see
// what reaches the screen, not what the program thinks it painted.
//
//   screen_camera startup  --game PVext --anchor "PROGRAM [ARG...]" --content DIR [--runs 20] [--load]
//                          [--each] [-- COMMAND...]
//       Launch to the start screen's first frame, the game and an anchor taken by turns: the first
//       frame as the anchor shows it (the girl's medallion on green), and for the game also the
//       whole start screen (both medallions and the exit button) and how long after the first frame
//       it came; resident memory at the start screen; the shared libraries mapped at the game's
//       first frame. A COMMAND after -- is run as the game instead of --game (bench/under_wine.sh
//       PVext.exe: the Windows edition). Both run in a copy of DIR, which also holds
//       start-screen.bmp, a picture of the settled start screen. --load keeps both cores busy.
//   screen_camera exposure --content DIR [--rounds 20] [--exposures 2,4,6] [--load] [--soak N]
//                          [--each] -- COMMAND...
//       Plays rounds of level one in the real program (COMMAND, run in a copy of DIR) by xdotool
//       clicks and times the words on the screen: from the frame they appear in to the frame they
//       are gone, less the exposure chosen. --load keeps both cores busy with a spin loop per core
//       for the whole run; --soak N plays N more rounds and prints the resident memory as it goes;
//       --each prints every round's error too.
//
//   screen_camera words --content DIR [--runs 20] [--bare bare_window] -- PVext --words
//       Launch to the first frame of the grown-ups' words-and-pictures window, settled, with every
//       word of the list and its thumbnail (a copy of DIR filled up to 135 words, each with a
//       picture); resident memory once it is shown. With --bare, interleaved with a bare Qt window
//       showing a picture of it, as startup does.
//
// Needs Xvfb and xdotool. The screen is 1366 × 768, where every control is at its design place.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1366, kHeight = 768;
constexpr unsigned kGreen = 0x008000;
constexpr auto kPollPeriod = std::chrono::microseconds(500);

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void sleepMs(double ms) {
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(ms * 1000)));
}

[[noreturn]] void die(const std::string& why) {
    std::fprintf(stderr, "screen_camera: %s\n", why.c_str());
    if (getenv("DISPLAY") && std::system("xwd -root -silent | convert xwd:- screen-camera-failure.png") == 0)
        std::fprintf(stderr, "the screen is in screen-camera-failure.png\n");
    std::exit(1);
}

// A camera does not share the computer's processors: the bench runs at real-time priority where it
// may, so that the load it makes (and others') delays what it watches, not its watching. The
// programs it starts (the game, the X server, the clicks, the load) run at the normal priority.
void raiseCameraPriority() {
    sched_param p{};
    p.sched_priority = 10;
    if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &p) == 0)
        std::printf("the camera runs at real-time priority; the programs it starts at the normal one\n");
    else
        std::printf("the camera runs at the normal priority (no right to raise it): its own delays under "
                    "load are in the figures\n");
}

// ---- Child processes --------------------------------------------------------------------------

std::vector<pid_t> children; // each the leader of its own process group

void endChild(pid_t pid) {
    if (pid <= 0) return;
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    children.erase(std::remove(children.begin(), children.end(), pid), children.end());
}

void endAll() {
    while (!children.empty()) endChild(children.back());
}

void onSignal(int) {
    for (pid_t p : children) kill(-p, SIGKILL);
    _exit(130);
}

pid_t launch(const std::vector<std::string>& argv, const std::string& dir = {}, int stdoutFd = -1) {
    const pid_t pid = fork();
    if (pid < 0) die("fork failed");
    if (pid == 0) {
        setpgid(0, 0);
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        const int null = open("/dev/null", O_RDWR);
        dup2(stdoutFd >= 0 ? stdoutFd : null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    setpgid(pid, pid);
    children.push_back(pid);
    return pid;
}

// Spin loops, one per core, that keep the machine busy until ended.
std::vector<pid_t> startLoad() {
    std::vector<pid_t> spinners;
    const long cores = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    for (long i = 0; i < cores; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            setpgid(0, 0);
            volatile unsigned long n = 0;
            for (;;) n = n + 1;
        }
        setpgid(pid, pid);
        children.push_back(pid);
        spinners.push_back(pid);
    }
    return spinners;
}

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The processor time all of a process's threads have run, ms (the scheduler's own count, in ns): what
// the program spent, whoever else was running.
double processorMs(pid_t pid) {
    double ns = 0;
    std::error_code ignored;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
        std::ifstream stat(task.path() / "schedstat");
        double run = 0;
        if (stat >> run) ns += run;
    }
    return ns / 1e6;
}

std::vector<std::string> mappedLibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libs;
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos) libs.insert(fs::path(path).filename().string());
    }
    return {libs.begin(), libs.end()};
}

// ---- The screen -------------------------------------------------------------------------------

class Screen {
  public:
    Screen() {
        char name[] = "/tmp/screen-camera-XXXXXX";
        if (!mkdtemp(name)) die("no temporary folder");
        work_ = name;
        int fds[2];
        if (pipe(fds) != 0) die("pipe failed");
        xvfb_ = launch({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1366x768x24",
                        "-nolisten", "tcp", "-noreset"});
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) die("Xvfb did not start");
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        if (!getenv("XDG_RUNTIME_DIR")) {
            fs::create_directories(work_ / "runtime");
            fs::permissions(work_ / "runtime", fs::perms::owner_all);
            setenv("XDG_RUNTIME_DIR", (work_ / "runtime").c_str(), 1);
        }
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        for (int i = 0; i < 100 && !dpy_; ++i) {
            dpy_ = XOpenDisplay(display_.c_str());
            if (!dpy_) sleepMs(50);
        }
        if (!dpy_) die("cannot open the Xvfb display");
        root_ = DefaultRootWindow(dpy_);
    }
    ~Screen() {
        if (dpy_) XCloseDisplay(dpy_);
        endChild(xvfb_);
        std::error_code ignored;
        fs::remove_all(work_, ignored);
    }
    const fs::path& work() const { return work_; }

    unsigned pixel(int x, int y) const {
        XImage* image = XGetImage(dpy_, root_, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 0xffffffffu;
        const unsigned value = static_cast<unsigned>(XGetPixel(image, 0, 0)) & 0xffffffu;
        XDestroyImage(image);
        return value;
    }
    std::vector<unsigned> whole() const {
        XImage* image = XGetImage(dpy_, root_, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        std::vector<unsigned> v(static_cast<std::size_t>(kWidth * kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                v[static_cast<std::size_t>(y * kWidth + x)] =
                    static_cast<unsigned>(XGetPixel(image, x, y)) & 0xffffffu;
        XDestroyImage(image);
        return v;
    }

    // Polls until the condition holds; the time of the sample that first showed it, or nullopt.
    // gap: how long before it the sample was that did not show it yet (the time's uncertainty).
    std::optional<double> waitFor(const std::function<bool()>& condition, double timeoutMs,
                                  double* gap = nullptr) const {
        const double start = nowMs();
        double previous = start;
        auto next = std::chrono::steady_clock::now();
        for (;;) {
            const double sampled = nowMs();
            if (condition()) {
                if (gap) *gap = sampled - previous;
                return sampled;
            }
            previous = sampled;
            if (sampled - start > timeoutMs) return std::nullopt;
            next += kPollPeriod;
            std::this_thread::sleep_until(next);
        }
    }

    // xdotool takes about 0.1 s to end after its click: the screen is watched meanwhile and the
    // process reaped later (clickDone).
    pid_t clickAsync(int x, int y) const {
        return launch({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"});
    }
    bool clickDone(pid_t pid) const {
        int status = 0;
        waitpid(pid, &status, 0);
        children.erase(std::remove(children.begin(), children.end(), pid), children.end());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    bool click(int x, int y) const {
        const pid_t pid = clickAsync(x, y);
        int status = 0;
        waitpid(pid, &status, 0);
        children.erase(std::remove(children.begin(), children.end(), pid), children.end());
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

  private:
    fs::path work_;
    pid_t xvfb_ = -1;
    std::string display_;
    Display* dpy_ = nullptr;
    Window root_{};
};

void writeBmp(const fs::path& file, const std::vector<unsigned>& pixels) {
    const int row = kWidth * 3 + (4 - kWidth * 3 % 4) % 4;
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * kHeight);
    std::vector<unsigned char> b(size, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, kWidth);
    put32(22, kHeight);
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const unsigned p = pixels[static_cast<std::size_t>(y * kWidth + x)];
            const std::size_t at = 54 + static_cast<std::size_t>((kHeight - 1 - y) * row + x * 3);
            b[at] = static_cast<unsigned char>(p);
            b[at + 1] = static_cast<unsigned char>(p >> 8);
            b[at + 2] = static_cast<unsigned char>(p >> 16);
        }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
}

// ---- Figures ----------------------------------------------------------------------------------

struct Figures {
    double median, p95, worst;
};

Figures figures(std::vector<double> v) {
    if (v.empty()) return {0, 0, 0};
    std::vector<double> byMagnitude = v;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    // p95 and worst of the magnitude, kept with their sign.
    std::sort(byMagnitude.begin(), byMagnitude.end(),
              [](double a, double b) { return std::abs(a) < std::abs(b); });
    const std::size_t rank = static_cast<std::size_t>(std::ceil(0.95 * double(n))) - 1;
    return {median, byMagnitude[rank], byMagnitude.back()};
}

struct Options {
    std::map<std::string, std::string> values;
    std::set<std::string> flags;
    std::vector<std::string> command;
    std::string get(const std::string& key, const std::string& fallback = {}) const {
        const auto found = values.find(key);
        return found == values.end() ? fallback : found->second;
    }
};

Options parse(int argc, char** argv, const std::set<std::string>& flagNames) {
    Options o;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            o.command.assign(argv + i + 1, argv + argc);
            break;
        }
        if (a.rfind("--", 0) != 0) die("unexpected argument " + a);
        if (flagNames.count(a.substr(2)))
            o.flags.insert(a.substr(2));
        else if (i + 1 < argc)
            o.values[a.substr(2)] = argv[++i];
        else
            die(a + " needs a value");
    }
    return o;
}

fs::path gameFolder(const Screen& screen, const std::string& content) {
    const fs::path dir = screen.work() / "game";
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    fs::copy(content, dir, fs::copy_options::recursive);
    return dir;
}

// ---- Start-up ---------------------------------------------------------------------------------

// Points of the start screen. Its first frame as the anchor shows it: inside the girl's medallion and
// the green around it. The whole start screen adds the boy's medallion and the exit button.
const std::vector<std::pair<int, int>> kFirstFramePoints = {{516, 280}, {470, 230}, {560, 330}, {450, 320},
                                                            {683, 600}, {5, 760},   {1360, 5},  {683, 100}};
const std::vector<std::pair<int, int>> kRestOfStartPoints = {
    {936, 280}, {890, 230}, {980, 330}, {900, 330}, {32, 13}};

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

int startup(const Options& o) {
    // The game: --game PROGRAM, or any command after -- (the Windows edition under Wine).
    std::vector<std::string> game = o.command;
    if (game.empty()) game = {o.get("game")};
    if (game[0].empty()) die("give the game with --game or after --");
    if (fs::exists(game[0])) game[0] = fs::absolute(game[0]).string();
    std::vector<std::string> anchor = splitWords(o.get("anchor"));
    if (anchor.empty()) die("give the anchor with --anchor");
    for (std::string& word : anchor)
        if (fs::exists(word)) word = fs::absolute(word).string();
    const int runs = std::stoi(o.get("runs", "20"));
    Screen screen;
    const fs::path folder = gameFolder(screen, o.get("content"));

    // The start screen as it settles; a picture of it in the game folder, for an anchor that
    // paints it whole (bench/start_anchor_win32.cpp).
    const pid_t first = launch(game, folder.string());
    if (!screen.waitFor([&] { return screen.pixel(516, 280) != kGreen && screen.pixel(683, 600) == kGreen; },
                        20000))
        die("the game did not show its start screen");
    sleepMs(2000);
    const std::vector<unsigned> settled = screen.whole();
    endChild(first);
    auto shown = [&](const std::vector<std::pair<int, int>>& points) {
        for (auto [x, y] : points)
            if (screen.pixel(x, y) != settled[static_cast<std::size_t>(y * kWidth + x)]) return false;
        return true;
    };
    if (settled[280 * kWidth + 516] == kGreen || settled[280 * kWidth + 936] == kGreen ||
        settled[600 * kWidth + 683] != kGreen)
        die("the game did not show its start screen");
    writeBmp(folder / "start-screen.bmp", settled);
    auto firstFrame = [&] { return shown(kFirstFramePoints); };
    auto screenClear = [&] {
        return screen.pixel(516, 280) != settled[280 * kWidth + 516] && screen.pixel(683, 600) != kGreen;
    };

    // An untimed run that reads the game's memory map at every sample: the libraries it had mapped
    // at the last sample before its first frame was on the screen.
    std::vector<std::string> libsAtFirstFrame;
    {
        const pid_t pid = launch(game, folder.string());
        std::vector<std::string> libs;
        if (!screen.waitFor(
                [&] {
                    if (firstFrame()) return true;
                    libs = mappedLibraries(pid);
                    return false;
                },
                10000))
            die("the game's start screen did not come");
        libsAtFirstFrame = libs;
        endChild(pid);
    }
    std::vector<pid_t> load;
    if (o.flags.count("load")) load = startLoad();
    std::vector<double> gameMs, wholeMs, anchorMs, laterMs;
    std::vector<double> gameKb, anchorKb, gameCpu, anchorCpu;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool isGame = (run + turn) % 2 == 0; // interleaved, each first in every other run
            if (!screen.waitFor(screenClear, 5000)) die("the screen did not clear between runs");
            sleepMs(200);
            const double launched = nowMs();
            const pid_t pid = launch(isGame ? game : anchor, folder.string());
            // Both checks in each sample: the rest of the screen in the same frame reads as the same
            // time (a sample takes long where the X server waits for the processors).
            std::optional<double> seen, whole;
            screen.waitFor(
                [&] {
                    const double sampled = nowMs();
                    if (!seen && firstFrame()) {
                        seen = sampled;
                        (isGame ? gameCpu : anchorCpu).push_back(processorMs(pid));
                    }
                    if (seen && !whole && (!isGame || shown(kRestOfStartPoints))) whole = sampled;
                    return whole.has_value();
                },
                10000);
            if (!seen)
                die(isGame ? "the game's start screen did not come" : "the anchor's picture did not come");
            if (!whole) die("the whole start screen did not come");
            (isGame ? gameMs : anchorMs).push_back(*seen - launched);
            if (isGame) {
                wholeMs.push_back(*whole - launched);
                laterMs.push_back(*whole - *seen);
            }
            sleepMs(1500); // what comes after the first frame settles
            (isGame ? gameKb : anchorKb).push_back(double(residentKb(pid)));
            endChild(pid);
        }
    }
    for (pid_t p : load) endChild(p);
    const Figures g = figures(gameMs), w = figures(wholeMs), a = figures(anchorMs);
    std::printf("launch to the start screen's first frame, %d interleaved runs each, %s (Xvfb 1366x768)\n",
                runs, load.empty() ? "no load of ours" : "both cores busy with spin loops");
    std::printf("%-22s %9s %9s %9s %12s\n", "", "median", "p95", "worst", "resident");
    std::printf("%-22s %6.1f ms %6.1f ms %6.1f ms %9.1f MB\n", "game, first frame", g.median, g.p95, g.worst,
                figures(gameKb).median / 1024);
    std::printf("%-22s %6.1f ms %6.1f ms %6.1f ms\n", "game, whole screen", w.median, w.p95, w.worst);
    std::printf("%-22s %6.1f ms %6.1f ms %6.1f ms %9.1f MB\n", "anchor", a.median, a.p95, a.worst,
                figures(anchorKb).median / 1024);
    std::printf("ratio of medians: first frame %.2f, whole screen %.2f\n", g.median / a.median,
                w.median / a.median);
    const Figures gc = figures(gameCpu), ac = figures(anchorCpu);
    std::printf("processor time by the first frame, median: game %.1f ms, anchor %.1f ms (ratio %.2f)\n",
                gc.median, ac.median, gc.median / ac.median);
    std::printf("the rest of the start screen after the first frame: median %.1f ms, worst %.1f ms\n",
                figures(laterMs).median, figures(laterMs).worst);
    if (o.flags.count("each")) {
        std::printf("each run, game first frame / whole screen / anchor:");
        for (std::size_t i = 0; i < gameMs.size(); ++i)
            std::printf(" %.0f/%.0f/%.0f", gameMs[i], wholeMs[i], i < anchorMs.size() ? anchorMs[i] : 0.0);
        std::printf("\n");
    }
    std::printf("shared libraries mapped before the game's first frame (%zu):", libsAtFirstFrame.size());
    for (const std::string& l : libsAtFirstFrame) std::printf(" %s", l.c_str());
    std::printf("\n");
    return 0;
}

// ---- The words window ---------------------------------------------------------------------------

// A copy of the content with all 135 words, each with a picture: words 117 and on are «слово117»…,
// with the picture of word 1.
void fillUpTo135Words(const fs::path& folder) {
    std::ifstream in(folder / "Word116.str", std::ios::binary);
    std::string list((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int lines = static_cast<int>(std::count(list.begin(), list.end(), '\n'));
    const std::string firstWordUtf8 = "кот";
    std::ofstream out(folder / "Word116.str", std::ios::binary | std::ios::app);
    for (int n = lines + 1; n <= 135; ++n) {
        out << "\xF1\xEB\xEE\xE2\xEE" << n << "\r\n"; // «слово» in Windows-1251
        fs::copy_file(folder / "subjects" / (firstWordUtf8 + ".bmp"),
                      folder / "subjects" / ("слово" + std::to_string(n) + ".bmp"),
                      fs::copy_options::overwrite_existing);
    }
}

int words(const Options& o) {
    const std::vector<std::string> command = o.command;
    if (command.empty()) die("give the program after --, e.g. -- PVext --words");
    std::vector<std::string> program = command;
    if (fs::exists(program[0])) program[0] = fs::absolute(program[0]).string();
    const std::string bare = o.get("bare").empty() ? std::string() : fs::absolute(o.get("bare")).string();
    const int runs = std::stoi(o.get("runs", "20"));
    Screen screen;
    const fs::path folder = gameFolder(screen, o.get("content"));
    fillUpTo135Words(folder);

    // The settled window, sampled on a grid of points; the bare window shows a picture of it.
    const pid_t first = launch(program, folder.string());
    if (!screen.waitFor([&] { return screen.pixel(300, 300) != 0; }, 20000))
        die("the words window did not come");
    sleepMs(2000);
    const std::vector<unsigned> settled = screen.whole();
    endChild(first);
    const fs::path picture = screen.work() / "words-window.bmp";
    writeBmp(picture, settled);
    std::vector<std::pair<int, int>> points;
    std::vector<unsigned> want;
    for (int y = 8; y < kHeight; y += 60)
        for (int x = 8; x < kWidth; x += 90) {
            points.push_back({x, y});
            want.push_back(settled[static_cast<std::size_t>(y * kWidth + x)]);
        }
    auto shownWhole = [&] {
        for (std::size_t i = 0; i < points.size(); ++i)
            if (screen.pixel(points[i].first, points[i].second) != want[i]) return false;
        return true;
    };
    auto gone = [&] { return screen.pixel(300, 300) == 0; };

    // Interleaved with a bare Qt window showing the same picture, when one is given: the machine's
    // own pace at that moment (the cores may be shared).
    std::vector<double> ms, bareMs, kb;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < (bare.empty() ? 1 : 2); ++turn) {
            const bool isWindow = (run + turn) % 2 == 0 || bare.empty();
            if (!screen.waitFor(gone, 5000)) die("the screen did not clear between runs");
            sleepMs(200);
            const double launched = nowMs();
            const pid_t pid = isWindow ? launch(program, folder.string()) : launch({bare, picture.string()});
            const std::optional<double> shown = screen.waitFor(shownWhole, 10000);
            if (!shown)
                die(isWindow ? "the words window did not come as it settled"
                             : "the bare window did not come");
            (isWindow ? ms : bareMs).push_back(*shown - launched);
            sleepMs(500);
            if (isWindow) kb.push_back(double(residentKb(pid)));
            endChild(pid);
        }
    }
    const Figures f = figures(ms);
    std::printf("launch to the settled first frame of the words window, a list of 135 words with pictures, "
                "%d runs (Xvfb 1366x768)\n",
                runs);
    std::printf("words window: median %.1f ms, p95 %.1f ms, worst %.1f ms, resident %.1f MB\n", f.median,
                f.p95, f.worst, figures(kb).median / 1024);
    if (!bare.empty()) {
        const Figures b = figures(bareMs);
        std::printf("bare Qt:      median %.1f ms, p95 %.1f ms, worst %.1f ms; ratio of medians %.2f\n",
                    b.median, b.p95, b.worst, f.median / b.median);
    }
    return 0;
}

// ---- Exposure ---------------------------------------------------------------------------------

constexpr int kGirlX = 516, kGirlY = 280;
constexpr int kLevelOneX = 328, kLevelOneY = 656;
constexpr int kStartX = 910, kStartY = 100; // the part of the start picture the next one leaves free
constexpr int kNextX = 756, kNextY = 95;    // the part of the next picture the start one leaves free
constexpr int kWordsX = 160, kWordsY = 690; // inside the level-one word box, where no picture lies
constexpr std::pair<int, int> kSlotPoints[12] = {{124, 172}, {340, 212},  {556, 172},  {764, 292},
                                                 {972, 260}, {1180, 196}, {140, 388},  {356, 428},
                                                 {556, 380}, {780, 500},  {1012, 468}, {1220, 404}};

struct Round {
    double exposureError = 0;   // words on the screen less the exposure, ms
    double boardAfterWords = 0; // from the words gone to the board up, ms (0: the same frame)
    double uncertainty = 0;     // the camera's sampling gaps at the two changes, ms
};

class Player {
  public:
    explicit Player(const Screen& screen) : screen_(screen) {}

    void startLevelOne() {
        if (!screen_.waitFor(
                [&] { return screen_.pixel(kGirlX, kGirlY) != kGreen && screen_.pixel(683, 600) == kGreen; },
                15000))
            die("no start screen");
        sleepMs(300);
        screen_.click(kGirlX, kGirlY);
        if (!screen_.waitFor([&] { return screen_.pixel(kLevelOneX, kLevelOneY) == 0xffffff; }, 5000))
            die("no level bars");
        screen_.click(kLevelOneX, kLevelOneY);
        startPictureUp();
    }

    void chooseExposure(int seconds) {
        screen_.click(100 + 30 * (seconds / 2 - 1) + 12, 15);
        sleepMs(50);
    }

    Round play(int seconds) {
        const pid_t click = screen_.clickAsync(kStartX, kStartY);
        double upGap = 0, goneGap = 0;
        const auto wordsUp =
            screen_.waitFor([&] { return screen_.pixel(kWordsX, kWordsY) != kGreen; }, 3000, &upGap);
        if (!wordsUp) die("the words did not come");
        std::optional<double> wordsGone, boardUp;
        double previous = nowMs();
        screen_.waitFor(
            [&] {
                const double t = nowMs();
                if (!wordsGone && screen_.pixel(kWordsX, kWordsY) == kGreen) {
                    wordsGone = t;
                    goneGap = t - previous;
                }
                previous = t;
                if (!boardUp && screen_.pixel(kSlotPoints[0].first, kSlotPoints[0].second) != kGreen)
                    boardUp = t;
                return wordsGone && boardUp;
            },
            seconds * 1000.0 + 3000);
        if (!wordsGone || !boardUp)
            die("the board did not come (words gone: " + std::to_string(wordsGone.has_value()) +
                ", board up: " + std::to_string(boardUp.has_value()) + ")");
        Round r{*wordsGone - *wordsUp - seconds * 1000.0, *boardUp - *wordsGone, upGap + goneGap};
        screen_.clickDone(click);
        finishRound();
        return r;
    }

  private:
    void startPictureUp() {
        if (!screen_.waitFor(
                [&] {
                    return screen_.pixel(kStartX, kStartY) != kGreen &&
                           screen_.pixel(kNextX, kNextY) == kGreen &&
                           screen_.pixel(kSlotPoints[0].first, kSlotPoints[0].second) == kGreen;
                },
                5000))
            die("the start picture did not come back");
    }

    // Picks the pictures in turn until the round is over (a wrong pick only costs the point).
    void finishRound() {
        for (auto [x, y] : kSlotPoints) {
            const pid_t click = screen_.clickAsync(x, y);
            const bool over =
                screen_.waitFor([&] { return screen_.pixel(kNextX, kNextY) != kGreen; }, 150).has_value();
            screen_.clickDone(click);
            if (over) break;
        }
        if (!screen_.waitFor([&] { return screen_.pixel(kNextX, kNextY) != kGreen; }, 3000))
            die("the round did not end");
        // A card shown every 32 stickers lies over the board; a click puts it away.
        screen_.click(kNextX, kNextY);
        startPictureUp();
    }

    const Screen& screen_;
};

int exposure(const Options& o) {
    if (o.command.empty()) die("give the program to run after --");
    const int rounds = std::stoi(o.get("rounds", "20"));
    const int soak = std::stoi(o.get("soak", "0"));
    std::vector<int> settings;
    {
        std::stringstream list(o.get("exposures", "2,4,6"));
        for (std::string s; std::getline(list, s, ',');) settings.push_back(std::stoi(s));
    }
    Screen screen;
    const fs::path folder = gameFolder(screen, o.get("content"));
    // The girl's progress: no points, and the first exposure (its buttons show only between rounds).
    std::ofstream(folder / "Ki.txt", std::ios::binary) << "0\r\n" << settings.front() << "\r\n";
    std::vector<std::string> command = o.command;
    if (fs::exists(command[0])) command[0] = fs::absolute(command[0]).string();
    const pid_t game = launch(command, folder.string());
    std::vector<pid_t> load;
    if (o.flags.count("load")) load = startLoad();
    Player player(screen);
    player.startLevelOne();

    std::printf("words on the screen less the exposure chosen, %d rounds each, %s (Xvfb 1366x768)\n", rounds,
                load.empty() ? "no load of ours" : "both cores busy with spin loops");
    std::printf("%-9s %9s %9s %9s   %s\n", "exposure", "median", "p95", "worst",
                "board after words: median, worst");
    for (int seconds : settings) {
        if (seconds != settings.front()) player.chooseExposure(seconds);
        std::vector<double> errors, board;
        double uncertainty = 0;
        for (int r = 0; r < rounds; ++r) {
            const Round round = player.play(seconds);
            errors.push_back(round.exposureError);
            board.push_back(round.boardAfterWords);
            uncertainty = std::max(uncertainty, round.uncertainty);
        }
        const Figures e = figures(errors), b = figures(board);
        std::printf("%6d s %+7.1f ms %+7.1f ms %+7.1f ms   %.1f ms, %.1f ms\n", seconds, e.median, e.p95,
                    e.worst, b.median, b.worst);
        std::printf("  the camera's widest sampling gaps at a round's two changes: %.1f ms\n", uncertainty);
        if (o.flags.count("each")) {
            std::printf("  each round:");
            for (double v : errors) std::printf(" %+.1f", v);
            std::printf("\n");
        }
        std::fflush(stdout);
    }
    if (soak > 0) {
        player.chooseExposure(2);
        std::printf("resident memory over %d more rounds of 2 s:", soak);
        for (int r = 0; r <= soak; ++r) {
            if (r % 50 == 0) {
                std::printf(" %d:%.1f", r, double(residentKb(game)) / 1024);
                std::fflush(stdout);
            }
            if (r < soak) player.play(2);
        }
        std::printf(" (round:MB)\n");
    }
    for (pid_t p : load) endChild(p);
    endChild(game);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::atexit(endAll);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "startup" || mode == "exposure" || mode == "words") raiseCameraPriority();
    if (mode == "words") return words(parse(argc, argv, {}));
    if (mode == "startup") return startup(parse(argc, argv, {"load", "each"}));
    if (mode == "exposure") return exposure(parse(argc, argv, {"load", "each"}));
    std::fprintf(
        stderr,
        "usage: screen_camera startup --game PVext --anchor start_anchor --content DIR [--runs N]"
        " [--load] [--each] [-- COMMAND...]\n"
        "       screen_camera exposure --content DIR [--rounds N] [--exposures 2,4,6] [--load]"
        " [--soak N] [--each] -- COMMAND...\n"
        "       screen_camera words --content DIR [--runs N] [--bare bare_window] -- PVext --words\n");
    return 2;
}
