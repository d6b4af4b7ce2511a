#pragma once

#include <QFuture>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWindow;

namespace tovik {

// What the window modes need from the window manager. Each call reports
// whether the window manager accepted it; the real one works on a QWindow,
// tests use a fake.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    virtual QRect geometry() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual bool isMaximized() const = 0;
    // The visible area (without task bar) of the display under the pointer,
    // else of the primary display; empty when there is no display.
    virtual QRect availableArea() const = 0;

    // Settles once the window manager has answered, with whether the window is
    // full screen then.
    virtual QFuture<bool> setFullScreen(bool on) = 0;
    virtual bool setMinimumSize(const QSize &size) = 0;
    virtual bool setGeometry(const QRect &geometry) = 0;
    virtual bool setAlwaysOnTop(bool on) = 0;
    // The platform reports its own failures of these three.
    virtual void startSystemMove() = 0;
    virtual void startSystemResize(Qt::Edges edges) = 0;
    virtual void setMaximized(bool on) = 0;
    virtual void minimize() = 0;
    virtual void close() = 0;
};

// The backend of the application window.
class QWindowBackend : public WindowBackend {
public:
    explicit QWindowBackend(QWindow &window);

    QRect geometry() const override;
    bool isFullScreen() const override;
    bool isMaximized() const override;
    QRect availableArea() const override;
    QFuture<bool> setFullScreen(bool on) override;
    bool setMinimumSize(const QSize &size) override;
    bool setGeometry(const QRect &geometry) override;
    bool setAlwaysOnTop(bool on) override;
    void startSystemMove() override;
    void startSystemResize(Qt::Edges edges) override;
    void setMaximized(bool on) override;
    void minimize() override;
    void close() override;

private:
    QPointer<QWindow> m_window;
    bool m_maximizedBeforeFullScreen = false;
};

}  // namespace tovik
