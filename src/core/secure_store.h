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

// Keeps values longer than one entry of the inner store may hold (2,560 bytes
// on Windows) as numbered parts under "<key>.<generation>.<n>", with a head
// entry under the key itself naming them. A new value is written in the other
// generation before the head moves to it, so a failed write keeps the old value.
class SplittingSecureStore : public SecureStore {
public:
    static constexpr int kWindowsEntryBytes = 2560;

    explicit SplittingSecureStore(std::unique_ptr<SecureStore> inner, int maxEntryBytes = kWindowsEntryBytes);

    SecureRead read(const QString &key) override;
    bool write(const QString &key, const QString &value) override;
    bool remove(const QString &key) override;

private:
    struct Head {
        char generation = 0;  // 0: the value is stored whole
        int parts = 0;
    };
    Head headOf(const SecureRead &stored) const;
    void removeParts(const QString &key, const Head &head);

    std::unique_ptr<SecureStore> m_inner;
    int m_maxEntryBytes;
};

// The platform store through QtKeychain; never its plain-text fallback.
std::unique_ptr<SecureStore> makeSystemSecureStore();

}  // namespace tovik
