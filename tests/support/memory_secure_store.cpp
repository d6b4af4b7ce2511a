/*
 * Answers from a plain hash that tests fill and inspect directly; reads and writes are counted
 * before the failure switches are looked at, so refused calls count too.
 */
#include "support/memory_secure_store.h"

namespace tovik::test {

SecureRead MemorySecureStore::read(const QString &key)
{
    ++reads;
    if (failing)
        return {SecureRead::Status::Failed, {}};
    if (!values.contains(key))
        return {SecureRead::Status::Missing, {}};
    return {SecureRead::Status::Found, values.value(key)};
}

bool MemorySecureStore::write(const QString &key, const QString &value)
{
    ++writes;
    if (failing || failWrites)
        return false;
    values.insert(key, value);
    return true;
}

bool MemorySecureStore::remove(const QString &key)
{
    if (failing)
        return false;
    // Removing an absent key succeeds too.
    values.remove(key);
    return true;
}

}  // namespace tovik::test
