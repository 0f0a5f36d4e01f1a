// Runs a program of the suite headless with a script, and reads back what it left: the exit
// code, the trace lines and the snapshots.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace suite {

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // straight 0xAARRGGBB

    bool valid() const { return width > 0 && height > 0; }
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    // The pixel with the alpha byte dropped, as 0xRRGGBB.
    uint32_t rgb(int x, int y) const { return at(x, y) & 0xFFFFFF; }
};

Image readPng(const std::string& path);

struct Run {
    int exitCode = -1;
    std::vector<std::string> trace;
    std::string stderrText;
    std::map<std::string, Image> snapshots;  // by the name used in the script

    bool traced(const std::string& line) const;
    // Index of the first trace line equal to `line`, or -1.
    int traceIndex(const std::string& line) const;
};

struct RunOptions {
    std::map<std::string, std::string> env;
    // Files copied into the program's working folder before it starts: name there -> source path.
    std::map<std::string, std::string> files;
    int timeoutSeconds = 120;
};

// Runs the named program (its binary name, e.g. "firstoval") with the script text. Snapshot
// steps name files relative to a fresh temporary folder; they are read back into the result.
Run runProgram(const std::string& program, const std::string& script, const RunOptions& options = {});

// A program's scenes, as tests/scenes/PROGRAM.scenes lists them: the same steps drive its tests
// and the gallery.
struct Scene {
    std::string id;    // the snapshot is ID.png
    std::string how;   // the keys or commands that lead there
    std::string what;  // one line on what it shows
    bool blank = false;  // "| blank" after the text: the scene shows only the background
};

struct SceneFile {
    std::vector<Scene> scenes;
    std::string script;  // the whole run: header, then each scene's steps and its snapshot
};

// Reads tests/scenes/PROGRAM.scenes; an unreadable or malformed file gives no scenes.
SceneFile loadScenes(const std::string& program);
// Plays every scene of the program in one run; the snapshots are keyed "ID.png".
Run runScenes(const std::string& program, const RunOptions& options = {});

}  // namespace suite
