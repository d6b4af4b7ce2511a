#pragma once

#include <QString>
#include <memory>

namespace tovik {

struct SecureRead {
    enum class Status { Found, Missing, Failed };
    Status status = Status::Missing;
    QString value;

    bool found() const { return status == Status::Found; }
};

// The user's credential store (Credential Manager, Secret Service). Calls are
// synchronous and never throw; callers decide what a failure means.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    virtual SecureRead read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &value) = 0;
    virtual bool remove(const QString &key) = 0;  // true also when the key was absent
};

// The platform store through QtKeychain; never its plain-text fallback.
std::unique_ptr<SecureStore> makeSystemSecureStore();

}  // namespace tovik
