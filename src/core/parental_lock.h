#pragma once

#include <QObject>

namespace tovik {

// Process-wide: a correct PIN unlocks the parental filter for the rest of the
// run; the parental control page locks it again. Never stored.
class ParentalLock : public QObject {
    Q_OBJECT

public:
    static ParentalLock &instance();
    using QObject::QObject;

    bool unlocked() const { return m_unlocked; }
    void setUnlocked(bool unlocked);

signals:
    void unlockedChanged(bool unlocked);

private:
    bool m_unlocked = false;
};

inline bool parentalUnlocked()
{
    return ParentalLock::instance().unlocked();
}
inline void setParentalUnlocked(bool unlocked)
{
    ParentalLock::instance().setUnlocked(unlocked);
}

}  // namespace tovik
