/*
 * Forwards QML calls to the kit's C++ helpers and runs a state change only while its state is
 * mounted.
 */
#include "ui_kit/ui_kit_singleton.h"

#include "ui_kit/lifetime.h"

namespace tovik {

bool UiKit::isMounted(QObject *state) const
{
    return tovik::isMounted(state);
}

bool UiKit::setStateIfMounted(QObject *state, QJSValue change) const
{
    if (!tovik::isMounted(state) || !change.isCallable())
        return false;
    const QJSValue result = change.call();
    // A script error is logged and the result is still true: it tells that the function ran, not
    // that it succeeded.
    if (result.isError())
        qWarning().noquote() << "state change failed:" << result.toString();
    return true;
}

void UiKit::showInfoSnack(QObject *page, const QString &text) const
{
    tovik::showInfoSnack(page, text);
}

}  // namespace tovik
