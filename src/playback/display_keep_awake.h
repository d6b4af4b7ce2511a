#pragma once

#include <QObject>
#include <optional>

namespace tovik {

// Keeps the display from sleeping while held: SetThreadExecutionState on
// Windows, the freedesktop screen-saver inhibit over D-Bus elsewhere. A
// platform that refuses is ignored.
class DisplayKeepAwake : public QObject {
    Q_OBJECT

public:
    explicit DisplayKeepAwake(QObject *parent = nullptr);
    ~DisplayKeepAwake() override;

    void setHeld(bool held);
    bool isHeld() const { return m_held; }

private:
    void acquire();
    void release();

    bool m_held = false;
#ifndef Q_OS_WIN
    bool m_requestRunning = false;
    std::optional<uint> m_cookie;
#endif
};

}  // namespace tovik
