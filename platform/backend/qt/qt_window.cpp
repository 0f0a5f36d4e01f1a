#include "qt_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QInputMethodEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/menu.h"
#include "core/queue.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/window.h"
#include "qt_keys.h"

namespace win32::qt {

namespace {

QString toQString(const std::u16string& text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

std::string hex(unsigned value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%02X", value);
    return buffer;
}

// Menu bars and pop-ups are filled alike; '&' marks a mnemonic in both worlds.
template <typename Container>
void addItems(Container* container, const std::vector<MenuItem>& items, HWND hwnd) {
    for (const MenuItem& item : items) {
        if (item.flags & MF_SEPARATOR) {
            container->addSeparator();
            continue;
        }
        bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        if (item.flags & MF_POPUP) {
            QMenu* popup = container->addMenu(toQString(item.caption));
            popup->setEnabled(enabled);
            addItems(popup, item.items, hwnd);
            continue;
        }
        QAction* action = container->addAction(toQString(item.caption));
        action->setEnabled(enabled);
        if (item.flags & MF_CHECKED) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action, [hwnd, id] {
            if (!findWindow(hwnd)) return;
            trace("menu " + std::to_string(id));
            postMessage(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        });
    }
}

}  // namespace

ClientWidget::ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
    // Every pixel comes from the surface: no background fill before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Input methods (Korean among them) hand their finished text to the widget.
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ClientWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    Window* window = findWindow(hwnd_);
    QRect covered;
    if (window && window->surface.width > 0 && window->surface.height > 0) {
        const PixelBuffer& s = window->surface;
        // Wraps the surface without copying; drawn 1:1 (device pixel ratio 1, no scaling).
        QImage image(reinterpret_cast<const uchar*>(s.pixels.data()), s.width, s.height, qsizetype(s.width) * 4,
                     QImage::Format_ARGB32_Premultiplied);
        covered = QRect(0, 0, s.width, s.height);
        QRect part = event->rect() & covered;
        if (!part.isEmpty()) painter.drawImage(part.topLeft(), image, part);
    }
    // Outside the surface (a window wider than the largest surface, or already destroyed).
    QRegion rest = QRegion(event->rect()) - QRegion(covered);
    for (const QRect& r : rest) painter.fillRect(r, Qt::white);
}

void ClientWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (Window* window = findWindow(hwnd_)) resizeClient(*window, width(), height());
}

void ClientWidget::key(QKeyEvent* event, bool down) {
    int vk = virtualKey(event->key(), event->modifiers());
    if (!vk || !findWindow(hwnd_)) {
        event->ignore();
        return;
    }
    // X delivers a held key as release-press pairs flagged as repeats: only the presses count,
    // as repeated downs with the previous-state bit set.
    if (!down && event->isAutoRepeat()) return;
    bool wasDown = keysDown_[size_t(vk)] || event->isAutoRepeat();
    keysDown_[size_t(vk)] = down;
    // On X11 the native scan code is the X key code, the kernel's scan code plus 8.
    unsigned scan = event->nativeScanCode() > 8 ? event->nativeScanCode() - 8 : 0;
    KeyMessage m = keyMessage(vk, down, wasDown, event->modifiers(), scan);
    bool system = m.message == WM_SYSKEYDOWN || m.message == WM_SYSKEYUP;
    trace(std::string(system ? "syskey " : "key ") + (down ? "down " : "up ") + hex(unsigned(vk)) +
          (down && wasDown ? " repeat" : ""));
    postMessage(hwnd_, m.message, WPARAM(vk), m.lParam);
    // The characters the press makes on this keyboard layout, for TranslateMessage; control
    // characters other than the ones Windows makes (Backspace, Tab, Enter, Escape) are left out.
    if (down && (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN)) {
        std::u16string text;
        for (char16_t c : event->text().toStdU16String())
            if ((c >= 0x20 && c != 0x7F) || c == u'\b' || c == u'\t' || c == u'\r' || c == 0x1B) text += c;
        if (!text.empty() && !(event->modifiers() & Qt::ControlModifier)) noteKeyText(hwnd_, WPARAM(vk), std::move(text));
    }
}

// Text an input method finished (a Hangul syllable, say) arrives as WM_CHAR, one per UTF-16 unit,
// as the platform's default handling of WM_IME_CHAR makes it.
void ClientWidget::inputMethodEvent(QInputMethodEvent* event) {
    const std::u16string text = event->commitString().toStdU16String();
    if (!text.empty() && findWindow(hwnd_)) {
        trace("ime " + toUtf8(text));
        for (char16_t c : text) postMessage(hwnd_, WM_CHAR, c, 1);
    }
    event->accept();
}

void ClientWidget::keyPressEvent(QKeyEvent* event) { key(event, true); }
void ClientWidget::keyReleaseEvent(QKeyEvent* event) { key(event, false); }

void ClientWidget::focusOutEvent(QFocusEvent* event) {
    // Keys released elsewhere never reach us; their next press is a fresh one.
    keysDown_.reset();
    QWidget::focusOutEvent(event);
}

void ClientWidget::button(QMouseEvent* event, bool down) {
    UINT message;
    const char* name;
    switch (event->button()) {
        case Qt::LeftButton: message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP, name = "left"; break;
        case Qt::RightButton: message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP, name = "right"; break;
        case Qt::MiddleButton: message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP, name = "middle"; break;
        default: return;
    }
    if (!findWindow(hwnd_)) return;
    int x = int(std::floor(event->position().x())), y = int(std::floor(event->position().y()));
    trace(std::string("button ") + (down ? "down " : "up ") + name + " " + std::to_string(x) + " " + std::to_string(y));
    postMessage(hwnd_, message, mouseKeyFlags(event->buttons(), event->modifiers()), MAKELPARAM(x, y));
}

void ClientWidget::mousePressEvent(QMouseEvent* event) { button(event, true); }
// Our windows get no double-click messages: the second click is a plain press.
void ClientWidget::mouseDoubleClickEvent(QMouseEvent* event) { button(event, true); }
void ClientWidget::mouseReleaseEvent(QMouseEvent* event) { button(event, false); }

void ClientWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!findWindow(hwnd_)) return;
    int x = int(std::floor(event->position().x())), y = int(std::floor(event->position().y()));
    postMessage(hwnd_, WM_MOUSEMOVE, mouseKeyFlags(event->buttons(), event->modifiers()), MAKELPARAM(x, y));
}

// The wheel turns in steps of WHEEL_DELTA (120, one notch: Qt's eighths of a degree agree); the
// position in WM_MOUSEWHEEL is on the screen, not in the client area.
void ClientWidget::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (!delta || !findWindow(hwnd_)) return;
    const QPointF global = event->globalPosition();
    const int x = int(std::floor(global.x())), y = int(std::floor(global.y()));
    trace("wheel " + std::to_string(delta));
    postMessage(hwnd_, WM_MOUSEWHEEL, MAKEWPARAM(mouseKeyFlags(event->buttons(), event->modifiers()), WORD(short(delta))),
                MAKELPARAM(x, y));
}

FrameWidget::FrameWidget(Window& window) : hwnd_(window.handle) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    client_ = new ClientWidget(window.handle, this);
    layout->addWidget(client_);
    client_->setFocus();
    updateTitle(window);
    rebuildMenu(window);
    fitClient(window.width, window.height);
    applyGeometry(window);
}

void FrameWidget::applyGeometry(const Window& window) {
    if (client_->width() != window.width || client_->height() != window.height) fitClient(window.width, window.height);
    const POINT origin = window.clientOrigin();
    const QPoint at(origin.x - client_->x(), origin.y - client_->y());
    if (pos() != at) move(at);
}

void FrameWidget::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window manager (or the user) moved the window: the client area's place on the screen.
    Window* window = findWindow(hwnd_);
    if (!window || !isVisible() || isMinimized()) return;
    const QPoint origin = client_->mapToGlobal(QPoint(0, 0));
    moveClient(*window, origin.x(), origin.y());
}

void FrameWidget::fitClient(int width, int height) {
    int bar = 0;
    if (!menuBar_->isHidden()) {
        bar = menuBar_->heightForWidth(width);
        if (bar < 0) bar = menuBar_->sizeHint().height();
    }
    resize(width, height + bar);
    // Places the menu bar and the client now, so that the client's first resize event, sent when
    // the frame is shown, already carries the final size.
    layout()->activate();
}

void FrameWidget::updateTitle(const Window& window) {
    // "[*]" is Qt's placeholder for the modified mark; doubled, it shows as written.
    setWindowTitle(toQString(window.title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

void FrameWidget::rebuildMenu(const Window& window) {
    menuBar_->clear();
    Menu* menu = window.menu ? findMenu(window.menu) : nullptr;
    if (menu) addItems(menuBar_, menu->items, hwnd_);
    menuBar_->setHidden(!menu || menu->items.empty());
}

void FrameWidget::applyVisibility(const Window& window) {
    if (!window.visible) {
        hide();
        return;
    }
    Qt::WindowStates want = window.minimized ? Qt::WindowMinimized : window.maximized ? Qt::WindowMaximized : Qt::WindowNoState;
    if (isHidden()) {
        setWindowState(want);
        show();
        if (!everShown_ && !window.minimized) activateWindow();
        everShown_ = true;
    } else if ((windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != want) {
        setWindowState(want);
    }
}

void FrameWidget::closeEvent(QCloseEvent* event) {
    // The window manager's close button: the program decides, through its own WM_CLOSE handling
    // (DefWindowProcW destroys the window), as the system menu's Close does.
    event->ignore();
    if (!findWindow(hwnd_)) return;
    trace("close request");
    postMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void FrameWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        // The desktop activated or deactivated the window: WM_ACTIVATE and the focus follow.
        if (!findWindow(hwnd_)) return;
        if (isActiveWindow()) activate(hwnd_);
        else if (activeWindow() == hwnd_) activate(nullptr);
        return;
    }
    if (event->type() != QEvent::WindowStateChange) return;
    Window* window = findWindow(hwnd_);
    if (!window) return;
    window->maximized = isMaximized();
    setMinimized(*window, isMinimized());
}

}  // namespace win32::qt
