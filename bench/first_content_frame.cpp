// first-content-frame: starts a program on an Xvfb display and times, from just before the
// program is started to the first frame in which its window shows what it keeps showing, by
// reading the server's frame buffer (Xvfb -fbdir maps it to a file in XWD form). Then, that
// many seconds after the frame, it reads the program's memory, stops it and prints one line:
//
//   first-content-frame [--idle S] [--timeout S] [--tolerance PIXELS] [--save FILE.ppm]
//                       [--frames] FRAMEBUFFER_FILE -- PROGRAM [ARGUMENTS...]
//
//   first_content_ms=38.2 rss_kb=35100 pss_kb=29000 frames=3 box=760x620+0+0
//
// A frame is the window's content when it differs from the empty screen and every later frame
// stays within PIXELS of it (a blinking text cursor, not a new layout). --save writes that
// frame, cut to the pixels that differ from the empty screen, as a PPM picture; --frames lists
// every change of the screen on standard error. Linux only:
// reads /proc. bench/startup-vs-peers runs it; it measures, it never judges.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Options {
    double idleSeconds = 3.0;
    double timeoutSeconds = 20.0;
    long tolerance = 256;
    std::string save;
    bool listFrames = false;
    std::string framebuffer;
    std::vector<char*> program;
};

struct Screen {
    const std::uint8_t* pixels = nullptr;
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t stride = 0; // bytes a row
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0;
    std::size_t bytes() const { return stride * height; }
};

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::uint32_t bigEndian(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

bool usage(const char* why) {
    std::fprintf(stderr,
                 "first-content-frame: %s\nusage: first-content-frame [--idle S] [--timeout S] "
                 "[--tolerance PIXELS] [--save FILE.ppm] [--frames] FRAMEBUFFER_FILE -- PROGRAM "
                 "[ARGS...]\n",
                 why);
    return false;
}

bool parse(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string flag = argv[i];
        const bool valued =
            flag == "--idle" || flag == "--timeout" || flag == "--tolerance" || flag == "--save";
        if (valued && i + 1 >= argc)
            return usage("a flag without its value");
        if (flag == "--idle")
            options.idleSeconds = std::atof(argv[++i]);
        else if (flag == "--timeout")
            options.timeoutSeconds = std::atof(argv[++i]);
        else if (flag == "--tolerance")
            options.tolerance = std::atol(argv[++i]);
        else if (flag == "--save")
            options.save = argv[++i];
        else if (flag == "--frames")
            options.listFrames = true;
        else if (options.framebuffer.empty())
            options.framebuffer = flag;
        else
            return usage("more than one frame buffer file");
    }
    if (options.framebuffer.empty() || i + 1 >= argc)
        return usage("the frame buffer file and the program are needed");
    for (++i; i < argc; ++i)
        options.program.push_back(argv[i]);
    options.program.push_back(nullptr);
    return true;
}

// Xvfb writes the XWD header in big-endian order; the pixels follow the header (with the
// window's name) and the colour map.
bool mapScreen(const std::string& path, Screen& screen) {
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        std::fprintf(stderr, "first-content-frame: cannot open %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    struct stat info {};
    fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = size >= 100 ? mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    close(fd);
    if (mapped == MAP_FAILED) {
        std::fprintf(stderr, "first-content-frame: cannot map %s\n", path.c_str());
        return false;
    }
    const auto* base = static_cast<const std::uint8_t*>(mapped);
    const auto field = [base](int index) { return bigEndian(base + 4 * index); };
    const std::size_t headerSize = field(0);
    const std::size_t colours = field(19);
    screen.width = field(4);
    screen.height = field(5);
    screen.stride = field(12);
    screen.redMask = field(14);
    screen.greenMask = field(15);
    screen.blueMask = field(16);
    const std::size_t offset = headerSize + 12 * colours;
    if (field(11) != 32 || offset + screen.bytes() > size) {
        std::fprintf(stderr, "first-content-frame: %s is not a 32-bit XWD frame buffer\n",
                     path.c_str());
        return false;
    }
    screen.pixels = base + offset;
    return true;
}

// Rows are compared as they lie in the map; only a changed screen is copied.
bool changedSince(const Screen& screen, const std::vector<std::uint32_t>& last) {
    for (std::size_t row = 0; row < screen.height; ++row)
        if (std::memcmp(screen.pixels + row * screen.stride, last.data() + row * screen.width,
                        screen.width * 4) != 0)
            return true;
    return false;
}

// The number of pixels in which two frames differ, counted up to `enough` at most: a frame just
// read is judged within a fraction of a millisecond, before the next one is missed.
long differingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                     long enough = -1) {
    long count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        count += static_cast<long>((a[i] & 0xffffffu) != (b[i] & 0xffffffu));
        if (count == enough)
            break;
    }
    return count;
}

void copyFrame(const Screen& screen, std::vector<std::uint32_t>& into) {
    into.resize(screen.width * screen.height);
    for (std::size_t row = 0; row < screen.height; ++row)
        std::memcpy(into.data() + row * screen.width, screen.pixels + row * screen.stride,
                    screen.width * 4);
}

long kilobytes(pid_t pid, const char* file, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    const std::size_t length = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, length, key) == 0)
            return std::atol(line.c_str() + length);
    return -1;
}

struct Box {
    std::size_t left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    bool empty() const { return right <= left || bottom <= top; }
};

Box changedBox(const Screen& screen, const std::vector<std::uint32_t>& frame,
               const std::vector<std::uint32_t>& empty) {
    Box box{screen.width, screen.height, 0, 0};
    for (std::size_t y = 0; y < screen.height; ++y)
        for (std::size_t x = 0; x < screen.width; ++x)
            if ((frame[y * screen.width + x] & 0xffffffu) !=
                (empty[y * screen.width + x] & 0xffffffu)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

int channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    return static_cast<int>((pixel & mask) >> shift);
}

void savePicture(const std::string& path, const Screen& screen,
                 const std::vector<std::uint32_t>& frame, const Box& box) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << box.right - box.left << " " << box.bottom - box.top << "\n255\n";
    for (std::size_t y = box.top; y < box.bottom; ++y)
        for (std::size_t x = box.left; x < box.right; ++x) {
            const std::uint32_t pixel = frame[y * screen.width + x];
            const char rgb[3] = {static_cast<char>(channel(pixel, screen.redMask)),
                                 static_cast<char>(channel(pixel, screen.greenMask)),
                                 static_cast<char>(channel(pixel, screen.blueMask))};
            out.write(rgb, 3);
        }
}

void stop(pid_t pid) {
    kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            kill(-pid, SIGKILL); // helpers left in the group
            return;
        }
        usleep(10000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    Screen screen;
    if (!parse(argc, argv, options) || !mapScreen(options.framebuffer, screen))
        return 2;
    std::vector<std::uint32_t> empty, last, current, candidate;
    // The empty screen is taken once nothing has changed on it for a tenth of a second, so a
    // window of the program before is gone.
    copyFrame(screen, empty);
    for (double still = now(), waited = still; now() - still < 0.1 && now() - waited < 5;) {
        usleep(5000);
        if (changedSince(screen, empty)) {
            copyFrame(screen, empty);
            still = now();
        }
    }
    last = empty;
    const long minimumContent = 1000; // pixels that differ from the empty screen

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const double start = now();
    if (const int failed = posix_spawnp(&pid, options.program[0], nullptr, &attributes,
                                        options.program.data(), environ)) {
        std::printf("failed=cannot start %s: %s\n", options.program[0], std::strerror(failed));
        return 1;
    }
    double candidateTime = -1;
    int frames = 0;
    const timespec pause{0, 250000};
    for (;;) {
        const double t = now();
        if (changedSince(screen, last)) {
            copyFrame(screen, current);
            ++frames;
            const bool content = differingPixels(current, empty, minimumContent) >= minimumContent;
            if (options.listFrames)
                std::fprintf(stderr, "frame %d at %.1f ms: %ld pixels not empty, %ld changed\n",
                             frames, (t - start) * 1e3, differingPixels(current, empty),
                             differingPixels(current, last));
            if (!content) {
                candidateTime = -1;
            } else if (candidateTime < 0 ||
                       differingPixels(current, candidate, options.tolerance + 1) >
                           options.tolerance) {
                candidate = current;
                candidateTime = t;
            }
            last.swap(current);
        }
        if (candidateTime >= 0 && t - candidateTime >= options.idleSeconds)
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::printf("failed=%s ended (status %d) before its window settled\n",
                        options.program[0], status);
            return 1;
        }
        if (t - start > options.timeoutSeconds) {
            std::printf("failed=no settled window within %.0f s (%d frames, %s)\n",
                        options.timeoutSeconds, frames,
                        candidateTime < 0 ? "none with content" : "still changing");
            stop(pid);
            return 1;
        }
        nanosleep(&pause, nullptr);
    }
    const long rss = kilobytes(pid, "status", "VmRSS:");
    const long pss = kilobytes(pid, "smaps_rollup", "Pss:");
    const Box box = changedBox(screen, candidate, empty);
    std::printf("first_content_ms=%.1f rss_kb=%ld pss_kb=%ld frames=%d box=%zux%zu+%zu+%zu\n",
                (candidateTime - start) * 1e3, rss, pss, frames, box.right - box.left,
                box.bottom - box.top, box.left, box.top);
    std::fflush(stdout);
    if (!options.save.empty() && !box.empty())
        savePicture(options.save, screen, candidate, box);
    stop(pid);
    return 0;
}
