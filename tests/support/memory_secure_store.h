#pragma once

#include "core/secure_store.h"

#include <QHash>

namespace tovik::test {

// In-memory credential store; `failing` makes every call fail.
class MemorySecureStore : public SecureStore {
public:
    SecureRead read(const QString &key) override;
    bool write(const QString &key, const QString &value) override;
    bool remove(const QString &key) override;

    QHash<QString, QString> values;
    bool failing = false;
    bool failWrites = false;
    int reads = 0;
    int writes = 0;
};

}  // namespace tovik::test
