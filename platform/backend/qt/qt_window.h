// The Qt side of one of our windows: a top-level frame with an optional menu bar above the
// client widget. The client widget shows the window surface pixel for pixel and turns Qt's
// input events into posted messages; its size is the Win32 client size.
#pragma once

#include <windows.h>

#include <QWidget>
#include <bitset>

class QMenuBar;

namespace win32 {
struct Window;
}

namespace win32::qt {

// How many Qt event loops (waits, modal dialogs) are running. Code reached from inside one, as
// a program's WM_SIZE is, must not delete widgets or paint synchronously.
inline int eventDepth = 0;

class ClientWidget final : public QWidget {
public:
    ClientWidget(HWND hwnd, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab is a key for the program, not a focus move.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void key(QKeyEvent* event, bool down);
    void button(QMouseEvent* event, bool down);

    HWND hwnd_;
    std::bitset<256> keysDown_;  // by virtual key: a press of a key already down is a repeat
};

class FrameWidget final : public QWidget {
public:
    explicit FrameWidget(Window& window);

    ClientWidget* client() const { return client_; }
    HWND hwnd() const { return hwnd_; }
    // The display destroyed the frame's native window: nothing may be sent to it any more.
    bool nativeGone() const { return nativeGone_; }
    void setNativeGone() { nativeGone_ = true; }
    // Sizes the frame so that the client widget gets the window's client size.
    void fitClient(int width, int height);
    void updateTitle(const Window& window);
    // Builds the menu bar from the window's menu (hidden when it has none).
    void rebuildMenu(const Window& window);
    // Shows, hides, minimises or restores the frame as the window's flags say.
    void applyVisibility(const Window& window);
    // Places the frame so that the client area is where the window's rectangle says.
    void applyGeometry(const Window& window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    HWND hwnd_;
    QMenuBar* menuBar_;
    ClientWidget* client_;
    bool everShown_ = false;
    bool nativeGone_ = false;
};

}  // namespace win32::qt
