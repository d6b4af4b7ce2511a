#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace tovik {

// True while the object lives and, when it belongs to an item, that item is
// still shown in a window. State objects that sit inside their view (their
// QObject parent chain reaches a QQuickItem) count as mounted with it.
bool isMounted(const QObject *state);

// Runs the change on the state only while its view is still shown; a result
// that arrives after the page closed does nothing.
template <typename T, typename Change> bool setStateIfMounted(const QPointer<T> &state, Change &&change)
{
    if (!isMounted(state.data()))
        return false;
    change(*state);
    return true;
}

// Shows `text` for four seconds in a snack bar at the bottom of the page that
// `page` belongs to, after the snacks already queued there; nothing when the
// page is no longer shown.
void showInfoSnack(QObject *page, const QString &text);

}  // namespace tovik
