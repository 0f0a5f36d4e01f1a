/*
 * Plays a user from a text script: readScript turns lines into steps, load keeps them, and wait
 * feeds them to the program. A step goes to run, which acts at once, posts a message, or fills the
 * input queue or tick count that later waits drain before the next step is taken. The modal calls,
 * messageBox and openFileDialog, take their answers from the same step queue, so a script must
 * list them in the order the program asks. A script error ends the process with code 2, a wait
 * with nothing left to give with code 3.
 */
#include "headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/msgbox.h"
#include "core/png_writer.h"
#include "core/queue.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/window.h"

namespace win32 {

namespace {

struct KeyName {
    const char* name;
    int vk;
};

constexpr KeyName kKeyNames[] = {
    {"VK_BACK", VK_BACK},     {"VK_TAB", VK_TAB},       {"VK_RETURN", VK_RETURN},   {"VK_SHIFT", VK_SHIFT},
    {"VK_CONTROL", VK_CONTROL}, {"VK_MENU", VK_MENU},   {"VK_ESCAPE", VK_ESCAPE},   {"VK_SPACE", VK_SPACE},
    {"VK_PRIOR", VK_PRIOR},   {"VK_NEXT", VK_NEXT},     {"VK_END", VK_END},         {"VK_HOME", VK_HOME},
    {"VK_LEFT", VK_LEFT},     {"VK_UP", VK_UP},         {"VK_RIGHT", VK_RIGHT},     {"VK_DOWN", VK_DOWN},
    {"VK_INSERT", VK_INSERT}, {"VK_DELETE", VK_DELETE}, {"VK_F4", VK_F4},           {"VK_ADD", VK_ADD},
    {"VK_SUBTRACT", VK_SUBTRACT},
};

// Base 0 lets strtol read decimal, 0x hexadecimal and leading-zero octal, so 010 is 8. The whole
// word must be a number: 12x fails, although out is 12 by then. An overflowing number comes back
// as the largest or smallest long, which the callers' range checks turn away.
bool parseInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 0);
    return end && *end == 0;
}

bool parseKey(const std::string& s, int& vk) {
    long v;
    if (s.rfind("0x", 0) == 0 && parseInt(s, v) && v > 0 && v < 256) {
        vk = int(v);
        return true;
    }
    for (const KeyName& k : kKeyNames) {
        if (s == k.name) {
            vk = k.vk;
            return true;
        }
    }
    // VK_0..VK_9, VK_A..VK_Z, VK_NUMPAD0..9, VK_F1..VK_F12.
    if (s.size() == 4 && s.rfind("VK_", 0) == 0 && (std::isdigit(static_cast<unsigned char>(s[3])) || std::isupper(static_cast<unsigned char>(s[3])))) {
        // The virtual key codes of digits and capital letters equal their ASCII codes, so VK_A
        // gives 65.
        vk = s[3];
        return true;
    }
    if (s.rfind("VK_NUMPAD", 0) == 0 && s.size() == 10 && std::isdigit(static_cast<unsigned char>(s[9]))) {
        vk = VK_NUMPAD0 + (s[9] - '0');
        return true;
    }
    // Numbers up to 24 are accepted: VK_F12 gives VK_F1 + 11. A bare VK_F leaves an empty string,
    // which parseInt refuses.
    if (s.rfind("VK_F", 0) == 0 && parseInt(s.substr(4), v) && v >= 1 && v <= 24) {
        vk = VK_F1 + int(v) - 1;
        return true;
    }
    return false;
}

MSG makeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG m{};
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    return m;
}

}  // namespace

HeadlessBackend::HeadlessBackend() {
    if (const char* path = std::getenv("WIN32_SCRIPT"); path && *path) load(path);
}

// With a script at tests/a.txt, out.png becomes tests/out.png; an absolute path stays as it is.
std::string HeadlessBackend::resolve(const std::string& path) const {
    return path.empty() || path[0] == '/' || scriptDir_.empty() ? path : scriptDir_ + "/" + path;
}

void HeadlessBackend::load(const std::string& path) {
    // Paths in the script (snapshots, files to open) are relative to the script's own folder, so
    // a script means the same wherever the program runs.
    if (auto slash = path.find_last_of('/'); slash != std::string::npos) scriptDir_ = path.substr(0, slash);
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "headless: cannot read script %s\n", path.c_str());
        std::exit(2);
    }
    Script script;
    // fail does not return, so settings and steps are taken over only from a script read to its
    // end.
    if (auto error = readScript(in, script)) fail(error->step, error->why);
    width_ = script.width;
    height_ = script.height;
    startMinimized_ = script.startMinimized;
    steps_ = std::move(script.steps);
}

std::optional<ScriptError> readScript(std::istream& in, Script& script) {
    std::string text;
    int lineNo = 0;
    bool header = true;
    while (std::getline(in, text)) {
        ++lineNo;
        ScriptStep step;
        step.line = lineNo;
        // A script is text: a NUL or another control character (a tab apart, and the carriage
        // return of a CRLF line end) would end or split a word unseen, so the line is refused.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Unsigned, because UTF-8 bytes from 0x80 up would be negative where char is signed and
        // count as control characters. The test comes before comments are removed and so covers
        // them too.
        for (unsigned char c : text)
            if ((c < 0x20 && c != '\t') || c == 0x7F) return ScriptError{step, "control character " + std::to_string(c)};
        // A # starts a comment anywhere in the line, so a path cannot contain one.
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        // A path may contain spaces: the rest of a "dialog open" or "snapshot" line is one word.
        std::string w;
        while (words >> w) {
            step.words.push_back(w);
            bool restIsPath = (step.words.size() == 1 && w == "snapshot") ||
                              (step.words.size() == 2 && step.words[0] == "dialog" && w == "open");
            if (restIsPath) {
                std::string rest;
                // For dialog open my cat.png the third word is my cat.png, inner space kept. With
                // nothing after the verb no word is added, and the step fails when it is played.
                std::getline(words >> std::ws, rest);
                while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.pop_back();
                if (!rest.empty()) step.words.push_back(rest);
                break;
            }
        }
        if (step.words.empty()) continue;
        const std::string& verb = step.words[0];
        long a, b;
        if (verb == "size") {
            // The size and show lines may come in either order and repeat, the last size counting,
            // until the first step clears header.
            if (!header || step.words.size() != 3 || !parseInt(step.words[1], a) || !parseInt(step.words[2], b) || a < 0 ||
                b < 0 || a > 16384 || b > 16384)
                return ScriptError{step, "size W H stands at the top of a script, 0..16384"};
            script.width = int(a);
            script.height = int(b);
            continue;
        }
        if (verb == "show") {
            if (!header || step.words.size() != 2 || step.words[1] != "minimized")
                return ScriptError{step, "show minimized stands at the top of a script"};
            script.startMinimized = true;
            continue;
        }
        header = false;
        script.steps.push_back(std::move(step));
    }
    return std::nullopt;
}

void HeadlessBackend::fail(const ScriptStep& step, const std::string& why) {
    std::string words;
    for (auto& w : step.words) words += (words.empty() ? "" : " ") + w;
    std::fprintf(stderr, "headless: script line %d: %s (%s)\n", step.line, words.c_str(), why.c_str());
    trace("script error " + std::to_string(step.line));
    std::exit(2);
}

void HeadlessBackend::defaultClientSize(int& width, int& height) {
    width = width_;
    height = height_;
}

void HeadlessBackend::screenSize(int& width, int& height) {
    width = std::max(1920, width_ + 64);
    height = std::max(1080, height_ + 64);
}

int HeadlessBackend::initialShowCommand() { return startMinimized_ ? SW_SHOWMINIMIZED : SW_SHOWNORMAL; }

HWND HeadlessBackend::mainWindow() const {
    auto all = allWindows();
    return all.empty() ? nullptr : all.front()->handle;
}

// A call hands over one thing and returns, so the message loop can handle and paint it before the
// next. Queued inputs go first, then outstanding ticks, then a new step, so a step's effects are
// delivered before its successor starts. The timeout is ignored, as timers here follow the script
// and not the clock.
void HeadlessBackend::wait(int) {
    if (!inputs_.empty()) {
        MSG m = inputs_.front();
        inputs_.pop_front();
        // The window may have gone since the input was queued; the input is then dropped.
        if (findWindow(m.hwnd)) postMessage(m.hwnd, m.message, m.wParam, m.lParam);
        return;
    }
    if (ticks_ > 0) {
        --ticks_;
        fireAllTimers();
        return;
    }
    if (!steps_.empty()) {
        ScriptStep step = std::move(steps_.front());
        steps_.pop_front();
        run(step);
        return;
    }
    // The script is over: the user closes the window.
    HWND main = mainWindow();
    // Asked only once. If the program still waits after that, or after the script's own close
    // step, or has no window, the process ends below.
    if (main && !closeSent_) {
        closeSent_ = true;
        trace("script end");
        postMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    // Nothing can ever arrive again: a program that keeps waiting would hang forever.
    trace("stuck");
    std::fprintf(stderr, "headless: the program waits for input after its script ended\n");
    std::exit(3);
}

void HeadlessBackend::run(const ScriptStep& step) {
    const auto& w = step.words;
    const std::string& verb = w[0];
    HWND main = mainWindow();
    long a = 0, b = 0;
    if (verb == "key") {
        int vk;
        if (w.size() < 2 || !parseKey(w[1], vk)) fail(step, "key VK [alt] [repeat N]");
        bool alt = false;
        long repeat = 0;
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i] == "alt") alt = true;
            else if (w[i] == "repeat" && i + 1 < w.size() && parseInt(w[i + 1], repeat) && repeat >= 0 && repeat <= 10000) ++i;
            else fail(step, "key VK [alt] [repeat N]");
        }
        // lParam: repeat count 1, bit 29 Alt down, bit 30 key was down, bit 31 key going up.
        LPARAM base = 1 | (alt ? LPARAM(1) << 29 : 0);
        UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN, up = alt ? WM_SYSKEYUP : WM_KEYUP;
        inputs_.push_back(makeMsg(main, down, WPARAM(vk), base));
        // key VK_LEFT repeat 2 queues three downs and one up, delivered over four waits; bit 30
        // marks the two repeats.
        for (long i = 0; i < repeat; ++i) inputs_.push_back(makeMsg(main, down, WPARAM(vk), base | LPARAM(1) << 30));
        inputs_.push_back(makeMsg(main, up, WPARAM(vk), base | LPARAM(3) << 30));
        trace("step key " + w[1]);
    } else if (verb == "click") {
        // X and Y must each fit the signed 16-bit half that MAKELPARAM packs them into: -1 and 5
        // give 0x0005FFFF.
        if (w.size() != 4 || !parseInt(w[2], a) || !parseInt(w[3], b) || a < -32768 || a > 32767 || b < -32768 || b > 32767)
            fail(step, "click left|right|middle X Y");
        UINT downMsg, upMsg;
        WPARAM flag;
        if (w[1] == "left") downMsg = WM_LBUTTONDOWN, upMsg = WM_LBUTTONUP, flag = MK_LBUTTON;
        else if (w[1] == "right") downMsg = WM_RBUTTONDOWN, upMsg = WM_RBUTTONUP, flag = MK_RBUTTON;
        else if (w[1] == "middle") downMsg = WM_MBUTTONDOWN, upMsg = WM_MBUTTONUP, flag = MK_MBUTTON;
        else fail(step, "click left|right|middle X Y");
        LPARAM pos = MAKELPARAM(a, b);
        // The pointer moves there first, as a real mouse would. The release carries no flag, since
        // wParam tells which buttons are still down.
        inputs_.push_back(makeMsg(main, WM_MOUSEMOVE, 0, pos));
        inputs_.push_back(makeMsg(main, downMsg, flag, pos));
        inputs_.push_back(makeMsg(main, upMsg, 0, pos));
        trace("step click " + w[1] + " " + w[2] + " " + w[3]);
    } else if (verb == "tick") {
        if (w.size() > 2 || (w.size() == 2 && (!parseInt(w[1], a) || a < 0 || a > 1000000))) fail(step, "tick [N]");
        // Nothing fires yet: tick 3 makes each of the next three input-free waits fire the timers
        // once, and tick 0 does nothing.
        ticks_ = w.size() == 2 ? int(a) : 1;
    } else if (verb == "menu") {
        if (w.size() != 2 || !parseInt(w[1], a) || a < 0 || a > 0xFFFF) fail(step, "menu ID");
        // The low word is the command ID, hence the 0xFFFF limit; a high word of 0 marks a menu
        // command.
        if (main) postMessage(main, WM_COMMAND, MAKEWPARAM(a, 0), 0);
        trace("step menu " + w[1]);
    } else if (verb == "resize") {
        if (w.size() != 3 || !parseInt(w[1], a) || !parseInt(w[2], b) || a < 0 || b < 0 || a > 16384 || b > 16384)
            fail(step, "resize W H");
        if (Window* win = findWindow(main)) resizeClient(*win, int(a), int(b));
    } else if (verb == "minimize" || verb == "restore" || verb == "close") {
        if (w.size() != 1) fail(step, verb + " takes no arguments");
        // Posted as the system command a title bar button would give, so it passes through the
        // program's own message handling.
        WPARAM cmd = verb == "minimize" ? SC_MINIMIZE : verb == "restore" ? SC_RESTORE : SC_CLOSE;
        if (main) postMessage(main, WM_SYSCOMMAND, cmd, 0);
        // Keeps wait from posting a second close when the steps run out; steps after this one can
        // still play.
        if (verb == "close") closeSent_ = true;
    } else if (verb == "snapshot") {
        snapshot(step);
    } else if (verb == "dialog") {
        // An answer with no dialog to answer.
        fail(step, "no dialog is open");
    } else {
        fail(step, "unknown step");
    }
}

// Writes the main window's surface as it stands; an open dialog is not in the picture.
void HeadlessBackend::snapshot(const ScriptStep& step) {
    if (step.words.size() != 2) fail(step, "snapshot FILE.png");
    Window* win = findWindow(mainWindow());
    if (!win) fail(step, "no window to take a snapshot of");
    if (!writePng(resolve(step.words[1]), win->surface)) fail(step, "cannot write " + step.words[1]);
    trace("snapshot " + step.words[1]);
}

// The answer ok returns the button messageBoxDefault names for the type, cancel the one from
// messageBoxEscape. Any other step except a snapshot fails the script. When the steps run out the
// default button is taken, so the program can go on to its end.
int HeadlessBackend::messageBox(Window*, const std::u16string&, const std::u16string&, UINT type) {
    // A modal wait: the box takes the script's steps until one answers it.
    while (!steps_.empty()) {
        ScriptStep step = std::move(steps_.front());
        steps_.pop_front();
        const auto& w = step.words;
        if (w[0] == "dialog" && w.size() == 2 && (w[1] == "ok" || w[1] == "cancel")) {
            bool ok = w[1] == "ok";
            trace("messagebox closed");
            return ok ? messageBoxDefault(type) : messageBoxEscape(type);
        }
        if (w[0] == "snapshot") {
            snapshot(step);
            continue;
        }
        fail(step, "a message box is open; answer it with dialog ok");
    }
    trace("messagebox closed");
    return messageBoxDefault(type);
}

// Here running out of steps counts as cancelling, as there is no path to give. A dialog open
// without a path has only two words and ends in fail.
std::optional<std::u16string> HeadlessBackend::openFileDialog(const FileDialogRequest&) {
    trace("dialog open");
    while (!steps_.empty()) {
        ScriptStep step = std::move(steps_.front());
        steps_.pop_front();
        const auto& w = step.words;
        if (w[0] == "dialog" && w.size() == 3 && w[1] == "open") return fromUtf8(resolve(w[2]));
        if (w[0] == "dialog" && w.size() == 2 && w[1] == "cancel") return std::nullopt;
        if (w[0] == "snapshot") {
            snapshot(step);
            continue;
        }
        fail(step, "an open-file dialog is open; answer it with dialog open PATH or dialog cancel");
    }
    return std::nullopt;
}

}  // namespace win32
