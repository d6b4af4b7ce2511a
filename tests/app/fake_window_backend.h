/*
 * Stands in for the window system, so a test can drive window code without a real window. Requests
 * change plain public fields, which the test reads back, and the refuse, hold and fail flags are
 * set beforehand to steer what a request does. Only full screen answers through a future; the size
 * and on-top requests return their result at once.
 */
#pragma once

#include "app/window_backend.h"

#include <QPromise>

namespace tovik::test {

// A window on a 1920 x 1080 display whose task bar takes the bottom 40 px.
// Full-screen answers come when the test says so, or at once.
class FakeWindowBackend : public WindowBackend {
public:
    QRect geometry() const override { return window; }
    bool isFullScreen() const override { return fullScreen; }
    bool isMaximized() const override { return maximized; }
    QRect availableArea() const override { return area; }

    QFuture<bool> setFullScreen(bool on) override
    {
        // A refused request leaves the state as it was, yet its future still finishes.
        if (!refuseFullScreen)
            fullScreen = on;
        m_answer = std::make_shared<QPromise<bool>>();
        m_answer->start();
        QFuture<bool> future = m_answer->future();
        if (!holdAnswers)
            answer();
        return future;
    }
    void answer()
    {
        // Reports the state now in force, not the one asked for: a refused switch to full screen
        // from a normal window answers false. Needs an earlier setFullScreen, and just one call
        // per request.
        m_answer->addResult(fullScreen);
        m_answer->finish();
    }
    bool setMinimumSize(const QSize &size) override
    {
        if (failResize)
            return false;
        minimumSize = size;
        return true;
    }
    bool setGeometry(const QRect &geometry) override
    {
        if (failResize)
            return false;
        // Keeps the asked position but raises each side to the minimum: 800x700 becomes 980x700.
        window = QRect(geometry.topLeft(), geometry.size().expandedTo(minimumSize));
        return true;
    }
    bool setAlwaysOnTop(bool on) override
    {
        if (failAlwaysOnTop)
            return false;
        onTop = on;
        return true;
    }
    void startSystemMove() override { ++moves; }
    void startSystemResize(Qt::Edges edges) override { resizes.append(edges); }
    void setMaximized(bool on) override { maximized = on; }
    void minimize() override { minimized = true; }
    void close() override { closed = true; }

    QRect window{0, 0, 1280, 720};
    QRect area{0, 0, 1920, 1040};
    QSize minimumSize{980, 620};
    bool fullScreen = false;
    bool maximized = false;
    bool onTop = false;
    bool minimized = false;
    bool closed = false;
    bool refuseFullScreen = false;
    bool holdAnswers = false;
    bool failResize = false;
    bool failAlwaysOnTop = false;
    int moves = 0;
    QList<Qt::Edges> resizes;

private:
    std::shared_ptr<QPromise<bool>> m_answer;
};

}  // namespace tovik::test
