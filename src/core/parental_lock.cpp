/*
 * Holds one process-wide flag and signals only when a call really changes its value.
 */
#include "core/parental_lock.h"

namespace tovik {

ParentalLock &ParentalLock::instance()
{
    static ParentalLock lock;
    return lock;
}

void ParentalLock::setUnlocked(bool unlocked)
{
    if (unlocked == m_unlocked)
        return;
    m_unlocked = unlocked;
    emit unlockedChanged(unlocked);
}

}  // namespace tovik
