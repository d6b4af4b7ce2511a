#include "one_input.h"

#include "core/preferences_store.h"

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    PreferencesStore store(inputFile(bytes, QStringLiteral("preferences.json")));
    store.load();
    for (const QString &key : store.keys())
        store.value(key).toString();
}
