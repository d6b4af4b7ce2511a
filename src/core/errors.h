#pragma once

#include <QException>
#include <QFuture>
#include <QString>
#include <exception>

namespace tovik {

// Base of every failure the application raises itself. The message of the
// user-facing kinds is already translated; the others carry a key-less detail
// that never holds an address with credentials.
class AppError : public QException {
public:
    explicit AppError(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }
    virtual const char *typeName() const = 0;
    const char *what() const noexcept override { return typeName(); }

private:
    QString m_message;
};

#define TOVIK_ERROR_TYPE(Name)                                                                                         \
    const char *typeName() const override                                                                              \
    {                                                                                                                  \
        return #Name;                                                                                                  \
    }                                                                                                                  \
    void raise() const override                                                                                        \
    {                                                                                                                  \
        throw *this;                                                                                                   \
    }                                                                                                                  \
    Name *clone() const override                                                                                       \
    {                                                                                                                  \
        return new Name(*this);                                                                                        \
    }

// Kinds whose message is shown to the viewer unchanged.
class UserFacingError : public AppError {
public:
    using AppError::AppError;
};

class ProviderError : public UserFacingError {
public:
    using UserFacingError::UserFacingError;
    TOVIK_ERROR_TYPE(ProviderError)
};

class ProviderRateLimitError : public ProviderError {
public:
    using ProviderError::ProviderError;
    TOVIK_ERROR_TYPE(ProviderRateLimitError)
};

class SportsListingError : public UserFacingError {
public:
    using UserFacingError::UserFacingError;
    TOVIK_ERROR_TYPE(SportsListingError)
};

class PlaylistError : public UserFacingError {
public:
    using UserFacingError::UserFacingError;
    TOVIK_ERROR_TYPE(PlaylistError)
};

// Transport and system failures; errorMessageFor maps each kind to its text key.
// Their message is a developer detail (never Qt's error string, which embeds the
// address with the password).
class TimeoutError : public AppError {
public:
    using AppError::AppError;
    TOVIK_ERROR_TYPE(TimeoutError)
};

class ConnectionError : public AppError {  // no socket, broken socket, TLS handshake
public:
    using AppError::AppError;
    TOVIK_ERROR_TYPE(ConnectionError)
};

class HttpExchangeError : public AppError {  // malformed or refused HTTP answer, failed redirect
public:
    using AppError::AppError;
    TOVIK_ERROR_TYPE(HttpExchangeError)
};

class FileSystemError : public AppError {
public:
    using AppError::AppError;
    TOVIK_ERROR_TYPE(FileSystemError)
};

class SecureStoreError : public AppError {  // the system's password store refused or is missing
public:
    using AppError::AppError;
    TOVIK_ERROR_TYPE(SecureStoreError)
};

class ParseError : public AppError {  // malformed JSON, number or media type
public:
    using AppError::AppError;
    TOVIK_ERROR_TYPE(ParseError)
};

#undef TOVIK_ERROR_TYPE

// The message for the viewer, by the kind of failure (translated).
QString errorMessageFor(const std::exception_ptr &failure);
QString errorMessageFor(const std::exception &failure);

// errorMessageFor, and records the failure in the FailureLog with the type name as detail.
QString reportError(const std::exception_ptr &failure);
QString reportError(const std::exception &failure);

// The type name recorded as a failure's detail.
QString failureTypeName(const std::exception &failure);

// The failure's own text: an application error's message (its type name when it
// has none), else what().
QString failureText(const std::exception &failure);

// Records a failure nothing else caught (an event-loop boundary calls it) with
// its text as message and its type name as detail.
void recordUncaught(const std::exception_ptr &failure);

// Where a future that nobody waits for ends: a failure left in it is recorded
// as uncaught instead of vanishing with the future.
template <typename T> void endUnwatched(QFuture<T> future)
{
    future.then([](QFuture<T> done) {
        try {
            done.waitForFinished();  // rethrows what the future holds
        } catch (...) {
            recordUncaught(std::current_exception());
        }
    });
}

}  // namespace tovik
