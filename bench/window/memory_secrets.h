/*
 * Keeps credentials in a hash that lives and dies with the object, so each new store starts empty.
 */
#pragma once

#include "core/secure_store.h"

#include <QHash>

// The credential store of a window program: in memory, for this process only.
class MemorySecrets : public tovik::SecureStore {
public:
    tovik::SecureRead read(const QString &key) override
    {
        // An unknown key gives a default-built SecureRead, while a stored empty string still comes
        // back as Found.
        const auto found = m_values.find(key);
        return found == m_values.end() ? tovik::SecureRead{}
                                       : tovik::SecureRead{tovik::SecureRead::Status::Found, *found};
    }
    bool write(const QString &key, const QString &value) override
    {
        m_values.insert(key, value);
        return true;
    }
    bool remove(const QString &key) override
    {
        m_values.remove(key);
        return true;
    }

private:
    QHash<QString, QString> m_values;
};
