// The desktop backend: each window is a Qt top-level widget showing the window surface, Qt's
// events become posted messages, and message boxes, the open-file dialog and system sounds are
// Qt's (and libcanberra's). Everything Qt stays in this folder.
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef WIN32_WITH_CANBERRA
#include <canberra.h>
#endif
#include <xcb/xcb.h>

#include "backend/backend.h"
#include "core/msgbox.h"
#include "core/queue.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/window.h"
#include "qt_window.h"

namespace win32 {

namespace {

QString toQString(const std::u16string& text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

qt::FrameWidget* frameOf(const Window& window) { return static_cast<qt::FrameWidget*>(window.backendData); }

// A closed modal dialog gives the keyboard back to its owner, as on Windows (without a window
// manager nobody else would). By handle: the owner may be gone by the time the dialog closes.
void reactivate(HWND owner) {
    Window* window = owner ? findWindow(owner) : nullptr;
    qt::FrameWidget* frame = window ? frameOf(*window) : nullptr;
    if (frame && frame->isVisible() && !frame->isMinimized()) frame->activateWindow();
}

// "Images (*.bmp;*.jpg)" with patterns "*.bmp;*.jpg" becomes Qt's "Images (*.bmp *.jpg)". A
// pattern list the name already carries in parentheses is replaced, as Qt would read it as one
// pattern with semicolons.
QString nameFilter(const std::u16string& name, const std::u16string& patterns) {
    QString label = toQString(name).trimmed();
    if (label.endsWith(u')')) {
        if (qsizetype open = label.lastIndexOf(u'('); open >= 0) label = label.left(open).trimmed();
    }
    QStringList list;
    for (const QString& p : toQString(patterns).split(u';', Qt::SkipEmptyParts)) list << p.trimmed();
    return label + QStringLiteral(" (") + list.join(u' ') + u')';
}

// Another client (a window manager, `xdotool windowclose`, the session's end) may destroy one of
// our X windows. Qt does not notice; the window would live on with nothing on screen. The X
// server's DestroyNotify for a frame's window destroys our window as DestroyWindow does, so the
// program gets its WM_DESTROY and ends as it would after a close.
class OutsideDestroyWatch final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
        auto* notify = static_cast<const xcb_destroy_notify_event_t*>(message);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* frame = dynamic_cast<qt::FrameWidget*>(widget);
            if (!frame || frame->nativeGone() || !frame->internalWinId() || frame->internalWinId() != notify->window) continue;
            frame->setNativeGone();
            trace("window destroyed by the display");
            destroyFromOutside(frame->hwnd());
        }
        return false;
    }
};

// Whether a sound can be played at all: a sound server's socket (PulseAudio, or PipeWire with
// its PulseAudio service) or an ALSA playback device. Without one, libcanberra's ALSA driver
// would print the library's error lines on our standard error at every beep.
bool soundOutputPresent() {
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    auto isSocket = [](const std::string& path) {
        struct stat info;
        return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
    };
    std::string runtime;
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) runtime = dir;
    else runtime = "/run/user/" + std::to_string(getuid());
    if (isSocket(runtime + "/pulse/native") || isSocket(runtime + "/pipewire-0")) return true;
    bool playback = false;
    if (DIR* snd = opendir("/dev/snd")) {
        // ALSA names playback devices pcmC<card>D<device>p.
        while (dirent* entry = readdir(snd)) {
            std::string name = entry->d_name;
            if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') playback = true;
        }
        closedir(snd);
    }
    return playback;
}

class QtBackend final : public Backend {
public:
    const char* name() const override { return "qt"; }
    int initialShowCommand() override;
    bool realTimeTimers() const override { return timersRun_; }
    void windowCreated(Window& window) override;
    void windowDestroyed(Window& window) override;
    void titleChanged(Window& window) override;
    void visibilityChanged(Window& window) override;
    void menuChanged(Window& window) override;
    void geometryChanged(Window& window) override;
    void screenSize(int& width, int& height) override;
    void present(Window& window) override;
    void wait(int timeoutMs) override;
    void poll() override;
    int messageBox(Window* owner, const std::u16string& text, const std::u16string& caption, UINT type) override;
    std::optional<std::u16string> openFileDialog(const FileDialogRequest& request) override;
    void beep(UINT type) override;

private:
    void startQt(const std::u16string* programName);
    bool playSound(const char* eventId);

    // WIN32_TIMERS=stopped: the window timers never fire, so a program driven by a timer holds
    // the picture it painted before its first tick (what a headless run shows before any "tick").
    bool timersRun_ = !timersStopped();
    static bool timersStopped() {
        const char* timers = std::getenv("WIN32_TIMERS");
        return timers && std::strcmp(timers, "stopped") == 0;
    }

    QApplication* app_ = nullptr;  // never destroyed: windows may be torn down while the process exits
    int argc_ = 1;
    std::string argv0_;
    char* argv_[2] = {nullptr, nullptr};
    bool named_ = false;
    QElapsedTimer sincePaint_;
#ifdef WIN32_WITH_CANBERRA
    ca_context* sound_ = nullptr;
    bool soundTried_ = false;
#endif
};

// There is no show state on a Linux command line: WIN32_SHOW=minimized (or maximized) in the
// environment stands in for the nCmdShow a Windows shortcut would pass.
int QtBackend::initialShowCommand() {
    const char* show = std::getenv("WIN32_SHOW");
    if (show && std::strcmp(show, "minimized") == 0) return SW_SHOWMINIMIZED;
    if (show && std::strcmp(show, "maximized") == 0) return SW_SHOWMAXIMIZED;
    return SW_SHOWNORMAL;
}

// Qt starts on first need: the first window (then argv[0], and so the X11 WM_CLASS, is the
// program's name, "Firstoval"), or a message box shown before any window.
void QtBackend::startQt(const std::u16string* programName) {
    if (app_) return;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "qt: no display (DISPLAY is not set); use WIN32_BACKEND=headless\n");
        std::exit(2);
    }
    // One surface pixel is one screen pixel: the programs draw in device pixels.
    if (!std::getenv("QT_ENABLE_HIGHDPI_SCALING")) setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    if (programName && !programName->empty()) {
        argv0_ = toUtf8(*programName);
    } else {
        char path[4096];
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        argv0_ = n > 0 ? std::string(path, size_t(n)) : std::string("win32");
    }
    argv_[0] = argv0_.data();
    // QApplication sets the C locale from the environment; our formatting expects it unchanged.
    std::string locale = std::setlocale(LC_ALL, nullptr);
    app_ = new QApplication(argc_, argv_);
    std::setlocale(LC_ALL, locale.c_str());
    app_->setQuitOnLastWindowClosed(false);
    app_->installNativeEventFilter(new OutsideDestroyWatch());
    sincePaint_.start();
}

void QtBackend::windowCreated(Window& window) {
    startQt(&window.cls.name);
    if (!named_) {
        // Read when the first X window is made: the WM_CLASS class is the application name.
        QApplication::setApplicationName(toQString(window.cls.name));
        // The instance part of WM_CLASS too, though Qt may have started earlier (a program that
        // asks for the screen's size before making its window): X reads it at the first window.
        setenv("RESOURCE_NAME", toUtf8(window.cls.name).c_str(), 0);
        QGuiApplication::setDesktopFileName(toQString(window.cls.name));
        named_ = true;
    }
    window.backendData = new qt::FrameWidget(window);
}

void QtBackend::windowDestroyed(Window& window) {
    qt::FrameWidget* frame = frameOf(window);
    window.backendData = nullptr;
    if (!frame) return;
    frame->hide();
    // Inside a Qt event the frame may be on the call stack: let Qt delete it afterwards.
    if (qt::eventDepth > 0) frame->deleteLater();
    else delete frame;
}

void QtBackend::titleChanged(Window& window) {
    if (qt::FrameWidget* frame = frameOf(window)) frame->updateTitle(window);
}

void QtBackend::visibilityChanged(Window& window) {
    if (qt::FrameWidget* frame = frameOf(window)) frame->applyVisibility(window);
}

void QtBackend::menuChanged(Window& window) {
    qt::FrameWidget* frame = frameOf(window);
    if (!frame) return;
    QSize client = frame->client()->size();
    frame->rebuildMenu(window);
    // The client area keeps its size; the frame grows or shrinks by the menu bar.
    if (!frame->isMaximized()) frame->fitClient(client.width(), client.height());
}

void QtBackend::geometryChanged(Window& window) {
    if (qt::FrameWidget* frame = frameOf(window); frame && !frame->isMaximized() && !frame->isMinimized())
        frame->applyGeometry(window);
}

void QtBackend::screenSize(int& width, int& height) {
    startQt(nullptr);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return Backend::screenSize(width, height);
    width = screen->geometry().width();
    height = screen->geometry().height();
}

void QtBackend::present(Window& window) {
    qt::FrameWidget* frame = frameOf(window);
    if (!frame || !frame->isVisible()) return;
    // Queued and coalesced: shown on the next wait. A program that draws for long without
    // returning to its message loop is still shown every few frames' time, as drawing on a
    // Windows screen DC would be; repaint() paints and flushes at once, which is not allowed
    // from inside Qt's event handling.
    constexpr qint64 kLongestUnshownMs = 50;
    if (qt::eventDepth == 0 && sincePaint_.elapsed() >= kLongestUnshownMs) {
        frame->client()->repaint();
        sincePaint_.restart();
    } else {
        frame->client()->update();
    }
}

void QtBackend::wait(int timeoutMs) {
    startQt(nullptr);
    ++qt::eventDepth;
    if (timeoutMs == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        // A timer with no receiver still wakes the event loop when it fires.
        QTimer timeout;
        if (timeoutMs > 0) {
            timeout.setSingleShot(true);
            timeout.setTimerType(Qt::PreciseTimer);
            timeout.start(timeoutMs);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    --qt::eventDepth;
    sincePaint_.restart();
}

void QtBackend::poll() {
    if (!app_) return;
    ++qt::eventDepth;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    --qt::eventDepth;
}

int QtBackend::messageBox(Window* owner, const std::u16string& text, const std::u16string& caption, UINT type) {
    startQt(nullptr);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & 0xF0) {
        case MB_ICONHAND: icon = QMessageBox::Critical; break;
        case MB_ICONQUESTION: icon = QMessageBox::Question; break;
        case MB_ICONEXCLAMATION: icon = QMessageBox::Warning; break;
        case MB_ICONASTERISK: icon = QMessageBox::Information; break;
        default: break;
    }
    HWND ownerHandle = owner ? owner->handle : nullptr;
    QMessageBox box(icon, toQString(caption), toQString(text), QMessageBox::NoButton, owner ? frameOf(*owner) : nullptr);
    box.setTextFormat(Qt::PlainText);
    // The platform's buttons, in its order, each answering with its ID.
    const std::vector<int> ids = messageBoxButtons(type);
    std::vector<std::pair<QAbstractButton*, int>> answers;
    for (int id : ids) {
        QMessageBox::StandardButton standard = QMessageBox::Ok;
        switch (id) {
            case IDOK: standard = QMessageBox::Ok; break;
            case IDCANCEL: standard = QMessageBox::Cancel; break;
            case IDABORT: standard = QMessageBox::Abort; break;
            case IDRETRY: standard = QMessageBox::Retry; break;
            case IDIGNORE: standard = QMessageBox::Ignore; break;
            case IDYES: standard = QMessageBox::Yes; break;
            case IDNO: standard = QMessageBox::No; break;
            default: break;
        }
        QAbstractButton* button;
        if (id == IDTRYAGAIN) button = box.addButton(QStringLiteral("Try Again"), QMessageBox::AcceptRole);
        else if (id == IDCONTINUE) button = box.addButton(QStringLiteral("Continue"), QMessageBox::AcceptRole);
        else button = box.addButton(standard);
        answers.emplace_back(button, id);
        if (id == messageBoxDefault(type)) box.setDefaultButton(static_cast<QPushButton*>(button));
        if (id == messageBoxEscape(type)) box.setEscapeButton(button);
    }
    ++qt::eventDepth;
    box.exec();
    --qt::eventDepth;
    reactivate(ownerHandle);
    trace("messagebox closed");
    for (const auto& [button, id] : answers)
        if (box.clickedButton() == button) return id;
    return messageBoxEscape(type);
}

std::optional<std::u16string> QtBackend::openFileDialog(const FileDialogRequest& request) {
    startQt(nullptr);
    HWND ownerHandle = request.owner ? request.owner->handle : nullptr;
    QFileDialog dialog(request.owner ? frameOf(*request.owner) : nullptr, toQString(request.title));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (request.save && !request.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const auto& [name, patterns] : request.filters) filters << nameFilter(name, patterns);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex - 1 : 0;
        dialog.selectNameFilter(filters[index]);
    }
    trace("dialog open");
    ++qt::eventDepth;
    bool accepted = dialog.exec() == QDialog::Accepted;
    --qt::eventDepth;
    reactivate(ownerHandle);
    if (!accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdU16String();
}

bool QtBackend::playSound(const char* eventId) {
#ifdef WIN32_WITH_CANBERRA
    if (!soundTried_) {
        soundTried_ = true;
        if (!soundOutputPresent() || ca_context_create(&sound_) != CA_SUCCESS) sound_ = nullptr;
        else ca_context_change_props(sound_, CA_PROP_APPLICATION_NAME, argv0_.c_str(), nullptr);
    }
    return sound_ && ca_context_play(sound_, 0, CA_PROP_EVENT_ID, eventId, nullptr) == CA_SUCCESS;
#else
    (void)eventId;
    return false;
#endif
}

// The sound theme's events for MessageBeep's types; without a sound (no libcanberra, no sound
// device or server, no theme) the display's bell rings.
void QtBackend::beep(UINT type) {
    startQt(nullptr);
    const char* eventId = "bell";
    switch (type) {
        case MB_ICONASTERISK: eventId = "dialog-information"; break;
        case MB_ICONEXCLAMATION: eventId = "dialog-warning"; break;
        case MB_ICONHAND: eventId = "dialog-error"; break;
        default: break;  // MB_OK, MB_ICONQUESTION, 0xFFFFFFFF (the simple beep)
    }
    if (!playSound(eventId)) QApplication::beep();
}

}  // namespace

std::unique_ptr<Backend> createQtBackend() { return std::make_unique<QtBackend>(); }

}  // namespace win32
