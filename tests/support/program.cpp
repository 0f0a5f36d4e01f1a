/*
 * Runs a program in a child process inside a fresh temporary folder and collects what it leaves
 * there. The script goes in as a file whose path is passed through the environment; the trace,
 * error text and PNG files come back out as a Run. A scene file is first flattened into such a
 * script, with a snapshot step closing each scene, so its images are keyed by scene id. Everything
 * must be read before the folder is removed at the end of the run.
 */
#include "program.h"

#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace suite {

namespace fs = std::filesystem;

// Any failure gives the default image, whose size is 0 x 0 and for which valid() is false; the
// size and pixels are filled in only after the whole read has succeeded.
Image readPng(const std::string& path) {
    Image img;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return img;
    image.format = PNG_FORMAT_BGRA;  // little-endian bytes B,G,R,A = 0xAARRGGBB words
    // Widening to size_t before multiplying keeps a large image's pixel count from wrapping in 32
    // bits.
    std::vector<uint32_t> pixels(size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return img;
    }
    img.width = int(image.width);
    img.height = int(image.height);
    img.pixels = std::move(pixels);
    return img;
}

bool Run::traced(const std::string& line) const { return traceIndex(line) >= 0; }

int Run::traceIndex(const std::string& line) const {
    for (size_t i = 0; i < trace.size(); ++i)
        if (trace[i] == line) return int(i);
    return -1;
}

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

Run runProgram(const std::string& program, const std::string& script, const RunOptions& options) {
    Run run;
    // A writable array, because mkdtemp replaces the X's in place.
    char tmpl[] = "/tmp/suite-run-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    fs::path scriptPath = dir / "script.txt", tracePath = dir / "trace.txt", errPath = dir / "stderr.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the child starts.
    std::ofstream(scriptPath) << script;
    for (auto& [name, source] : options.files) fs::copy_file(source, dir / name, fs::copy_options::overwrite_existing);
    // The child changes folder before execl, so this path has to be absolute.
    fs::path exe = fs::path(SUITE_BIN_DIR) / program;

    pid_t pid = fork();
    if (pid == 0) {
        // _exit leaves without running the exit handlers or flushing the stdio buffers copied from
        // the test process.
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("WIN32_BACKEND", "headless", 1);
        setenv("WIN32_SCRIPT", scriptPath.c_str(), 1);
        setenv("WIN32_TRACE", tracePath.c_str(), 1);
        unsetenv("GDIPLUS_FAIL_STARTUP");
        // Applied last, so a caller's variable overrides the defaults set above.
        for (auto& [k, v] : options.env) setenv(k.c_str(), v.c_str(), 1);
        FILE* err = std::freopen(errPath.c_str(), "w", stderr);
        (void)err;
        execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    while (true) {
        // Polling without blocking lets the loop check the deadline, about every 5 ms.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // This wait reaps the killed child and fills status, so a timeout is reported as 128 +
            // 9 = 137.
            waitpid(pid, &status, 0);
            run.stderrText = "timed out\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) run.exitCode = 128 + WTERMSIG(status);

    std::istringstream traceText(readFile(tracePath));
    for (std::string line; std::getline(traceText, line);) run.trace.push_back(line);
    // Appended, so the timeout note stays in front of the program's own text.
    run.stderrText += readFile(errPath);
    // Takes in every PNG at the top of the folder: snapshots, images the program saved itself, and
    // any copied in through options.files.
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") run.snapshots[entry.path().filename().string()] = readPng(entry.path());
    fs::remove_all(dir);
    return run;
}

// Lines before the first scene form the header, later ones that scene's steps; text from a #
// onwards is dropped, as are blank lines.
SceneFile loadScenes(const std::string& program) {
    SceneFile file;
    std::istringstream in(readFile(fs::path(SUITE_SOURCE_DIR) / "tests" / "scenes" / (program + ".scenes")));
    std::string header, body;
    auto trim = [](std::string s) {
        size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    // Closes the scene being read with its snapshot step; before the first scene there is none and
    // it does nothing.
    auto finishScene = [&] {
        if (!file.scenes.empty()) body += "snapshot " + file.scenes.back().id + ".png\n";
    };
    for (std::string line; std::getline(in, line);) {
        std::string code = trim(line.substr(0, line.find('#')));
        if (code.empty()) continue;
        if (code.rfind("scene ", 0) == 0) {
            finishScene();
            std::string rest = code.substr(6);
            // For "a | key 1 | text" the bars are at 2 and 10, so how is the 7 characters from 3,
            // trimmed to "key 1". A missing bar leaves its field empty.
            size_t bar1 = rest.find('|'), bar2 = bar1 == std::string::npos ? bar1 : rest.find('|', bar1 + 1);
            Scene scene;
            scene.id = trim(rest.substr(0, bar1));
            if (bar1 != std::string::npos) scene.how = trim(rest.substr(bar1 + 1, bar2 == std::string::npos ? bar2 : bar2 - bar1 - 1));
            if (bar2 != std::string::npos) {
                size_t bar3 = rest.find('|', bar2 + 1);
                scene.what = trim(rest.substr(bar2 + 1, bar3 == std::string::npos ? bar3 : bar3 - bar2 - 1));
                scene.blank = bar3 != std::string::npos && trim(rest.substr(bar3 + 1)) == "blank";
            }
            file.scenes.push_back(scene);
        } else if (file.scenes.empty()) {
            header += code + "\n";
        } else {
            body += code + "\n";
        }
    }
    // No further scene line follows the last scene, so its snapshot is added here.
    finishScene();
    file.script = header + body;
    return file;
}

Run runScenes(const std::string& program, const RunOptions& options) {
    return runProgram(program, loadScenes(program).script, options);
}

}  // namespace suite
