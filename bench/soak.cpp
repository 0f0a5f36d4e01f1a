// The soak benchmark: four programs run headless for a long time through scripts, as a user
// would drive them, and their resident memory is read after a warm-up and at the end. Memory
// that keeps growing after the warm-up is a leak or a cache without a bound.
//
//   soak [BIN_DIR] [--scale=F]
//
// BIN_DIR holds the built programs (default: bin/ beside this tool). --scale multiplies every
// count (0.01 for a quick look). The work, at scale 1:
//   Antmarch   200,000 timer ticks (the dashed rectangle repainted on each)
//   Ovalrace   30 races of 10,000 ellipses, GDI and GDI+ in turn
//   Phototune  500 images opened through the menu and its dialog (PNG, JPEG, GIF, BMP in turn)
//   Typeslate  500 cycles through its nine scenes
//
// How the memory is read at the right moment without any help from the program: each script
// takes a snapshot into a named pipe. Writing the snapshot opens the pipe, which waits for this
// tool to open it for reading; once it has, the program has handled every step before the
// snapshot, and its resident set (VmRSS in /proc) is read there, before the picture is drained.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Soak {
    const char* program;
    const char* header;                                 // size, before any step
    std::function<std::string(long from, long to)> steps;  // the work items [from, to)
    long count;                                         // work items at scale 1
    const char* unit;
};

long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Opens the pipe for reading (which waits for the program's snapshot), reads the program's
// resident set, then drains the picture.
long meetAt(const fs::path& pipe, pid_t pid) {
    const int fd = open(pipe.c_str(), O_RDONLY);
    if (fd < 0) return -1;
    const long kib = residentKiB(pid);
    char buffer[65536];
    while (read(fd, buffer, sizeof buffer) > 0) {
    }
    close(fd);
    return kib;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path bin = fs::path(argv[0]).parent_path();
    double scale = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--scale=", 8) == 0) scale = std::atof(argv[i] + 8);
        else bin = argv[i];
    }
    const fs::path assets = fs::path(SUITE_SOURCE_DIR) / "assets";
    const Soak soaks[] = {
        {"antmarch", "size 320 240\n", [](long from, long to) { return "tick " + std::to_string(to - from) + "\n"; },
         200000, "ticks"},
        {"ovalrace", "size 1024 768\n",
         [](long from, long to) {
             std::string s;
             for (long i = from; i < to; ++i) s += i % 2 ? "click right 400 300\n" : "click left 400 300\n";
             return s;
         },
         30, "races"},
        {"phototune", "size 640 400\n",
         [assets](long from, long to) {
             const char* files[] = {"quadrants.png", "Pride200.jpg", "quadrants.gif", "quadrants.bmp"};
             std::string s;
             for (long i = from; i < to; ++i) s += "menu 40001\ndialog open " + (assets / files[i % 4]).string() + "\n";
             return s;
         },
         500, "images opened"},
        {"typeslate", "size 800 760\n",
         [](long from, long to) {
             std::string s;
             for (long i = from; i < to; ++i)
                 for (int key = 1; key <= 9; ++key) s += "key 0x3" + std::to_string(key) + "\n";
             return s;
         },
         500, "cycles of nine scenes"},
    };
    std::printf("%-10s %22s %12s %12s %10s %8s\n", "program", "work", "warm KiB", "end KiB", "growth", "seconds");
    int failures = 0;
    for (const Soak& soak : soaks) {
        const long total = std::max(2L, std::lround(double(soak.count) * scale));
        const long warm = std::max(1L, total / 10);  // the first tenth warms up
        const fs::path dir = fs::temp_directory_path() / ("soak-" + std::to_string(getpid()) + "-" + soak.program);
        fs::create_directories(dir);
        const fs::path warmPipe = dir / "warm.png", endPipe = dir / "end.png", script = dir / "steps.txt";
        mkfifo(warmPipe.c_str(), 0600);
        mkfifo(endPipe.c_str(), 0600);
        std::ofstream(script) << soak.header << soak.steps(0, warm) << "snapshot " << warmPipe.string() << "\n"
                              << soak.steps(warm, total) << "snapshot " << endPipe.string() << "\n";
        const std::string exe = (bin / soak.program).string();
        std::vector<std::string> env = {"WIN32_BACKEND=headless", "WIN32_SCRIPT=" + script.string()};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "WIN32_", 6) != 0) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        char* args[] = {const_cast<char*>(exe.c_str()), nullptr};
        pid_t pid = 0;
        const auto start = std::chrono::steady_clock::now();
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, args, envp.data()) != 0) {
            std::printf("%-10s cannot start %s\n", soak.program, exe.c_str());
            ++failures;
            continue;
        }
        const long warmKiB = meetAt(warmPipe, pid), endKiB = meetAt(endPipe, pid);
        int status = 0;
        waitpid(pid, &status, 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string work = std::to_string(total) + " " + soak.unit;
        std::printf("%-10s %22s %12ld %12ld %+9.1f%% %8.1f%s\n", soak.program, work.c_str(), warmKiB, endKiB,
                    warmKiB > 0 ? 100.0 * double(endKiB - warmKiB) / double(warmKiB) : 0.0, seconds,
                    WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "  (exited abnormally)");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
        fs::remove_all(dir);
    }
    return failures ? 1 : 0;
}
