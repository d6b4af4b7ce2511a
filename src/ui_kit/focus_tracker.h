#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>
#include <functional>
#include <optional>

namespace tovik {

class Clock;

// What the tracker needs of a text field's focus.
class FocusNode {
public:
    virtual ~FocusNode() = default;
    virtual bool canRequestFocus() const = 0;
    virtual bool hasFocus() const = 0;
    virtual void requestFocus() = 0;
};

// Gives keyboard focus back to the text field that lost it because the viewer
// switched to another program: only when the field lost focus and the window
// lost activation at most a second apart.
class WindowFocusTracker : public QObject {
    Q_OBJECT

public:
    using FrameScheduler = std::function<void(std::function<void()>)>;

    explicit WindowFocusTracker(const Clock &clock);
    static WindowFocusTracker &instance();

    // Runs a call after the window's next frame; without one, at the next
    // turn of the event loop.
    void setFrameScheduler(FrameScheduler scheduler) { m_afterNextFrame = std::move(scheduler); }

    void nodeFocusChanged(FocusNode *node, bool focused);
    void nodeDisposed(FocusNode *node);
    void windowBlurred();
    void windowFocused();

    FocusNode *trackedNode() const { return m_trackedNode; }

private:
    void refocus(FocusNode *node);

    const Clock &m_clock;
    FrameScheduler m_afterNextFrame;
    FocusNode *m_trackedNode = nullptr;
    std::optional<qint64> m_lostFocusAt;
    std::optional<qint64> m_blurredAt;
};

// The focus node of a text field; it reports its focus changes to the
// process-wide tracker:  TextField { id: field; TrackedFocusNode { item: field } }
class TrackedFocusNode : public QObject, public FocusNode {
    Q_OBJECT
    Q_PROPERTY(QQuickItem *item READ item WRITE setItem NOTIFY itemChanged)
    QML_ELEMENT

public:
    explicit TrackedFocusNode(QObject *parent = nullptr);
    // Tests hand in their own tracker.
    TrackedFocusNode(WindowFocusTracker &tracker, QObject *parent = nullptr);
    ~TrackedFocusNode() override;

    QQuickItem *item() const { return m_item; }
    void setItem(QQuickItem *item);

    bool canRequestFocus() const override;
    bool hasFocus() const override;
    void requestFocus() override;

signals:
    void itemChanged();

private:
    WindowFocusTracker &m_tracker;
    QPointer<QQuickItem> m_item;
    QMetaObject::Connection m_focusConnection;
};

}  // namespace tovik
