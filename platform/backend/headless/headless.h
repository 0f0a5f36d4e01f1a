// The headless backend: windows exist only as surfaces, and a script (WIN32_SCRIPT) stands in
// for the user. It is played one step each time the message loop, or a modal wait, would wait.
#pragma once

#include <deque>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "backend/backend.h"

namespace win32 {

struct ScriptStep {
    int line = 0;
    std::vector<std::string> words;
};

// A script as read: the header's settings and the steps to play.
struct Script {
    int width = 1024;
    int height = 768;
    bool startMinimized = false;
    std::deque<ScriptStep> steps;
};

// The first bad line of a script: its number and words, and what is wrong with it.
struct ScriptError {
    ScriptStep step;
    std::string why;
};

// Reads a script from `in` into `script`. A bad header line (size, show) or a line holding a NUL
// or another control character stops the reading with the error; the steps themselves are
// checked as they are played. Reads nothing but `in`, so it can be given any bytes.
std::optional<ScriptError> readScript(std::istream& in, Script& script);

class HeadlessBackend final : public Backend {
public:
    HeadlessBackend();
    const char* name() const override { return "headless"; }
    void defaultClientSize(int& width, int& height) override;
    int initialShowCommand() override;
    bool realTimeTimers() const override { return false; }
    // A 1920 x 1080 screen, larger when the script's window would not fit on it.
    void screenSize(int& width, int& height) override;
    void wait(int timeoutMs) override;
    int messageBox(Window* owner, const std::u16string& text, const std::u16string& caption, UINT type) override;
    std::optional<std::u16string> openFileDialog(const FileDialogRequest& request) override;
    void beep(UINT) override {}

private:
    void load(const std::string& path);
    void run(const ScriptStep& step);
    [[noreturn]] void fail(const ScriptStep& step, const std::string& why);
    void snapshot(const ScriptStep& step);
    HWND mainWindow() const;
    std::string resolve(const std::string& path) const;

    int width_ = 1024;
    int height_ = 768;
    bool startMinimized_ = false;
    std::deque<ScriptStep> steps_;
    // Input messages of the current step, posted one per wait so that each is handled, paints
    // included, before the next arrives (as a held key's repeats are).
    std::deque<MSG> inputs_;
    int ticks_ = 0;
    bool closeSent_ = false;
    std::string scriptDir_;
};

}  // namespace win32
