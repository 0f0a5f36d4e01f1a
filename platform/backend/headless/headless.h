// The headless backend: windows exist only as surfaces, and a script (WIN32_SCRIPT) stands in
// for the user. It is played one step each time the message loop, or a modal wait, would wait.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "backend/backend.h"

namespace win32 {

struct ScriptStep {
    int line = 0;
    std::vector<std::string> words;
};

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
