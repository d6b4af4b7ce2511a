#pragma once

#include <QObject>
#include <QPointer>

namespace tovik {

// Takes the holder of a page's services as its route hands it on, once: the
// same holder again changes nothing, another is refused with a warning. True
// when `given` was taken.
template <typename Holder>
bool takeHolderOnce(const QObject &owner, QPointer<Holder> &held, Holder *given, bool alreadyGiven)
{
    if (!given || given == held)
        return false;
    if (alreadyGiven) {
        qWarning("%s: the services are given once", owner.metaObject()->className());
        return false;
    }
    held = given;
    return true;
}

}  // namespace tovik
