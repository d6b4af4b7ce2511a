#include "core/errors.h"

#include "core/failure_log.h"
#include "core/translator.h"

#include <typeinfo>
#if defined(__GNUG__)
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#endif

namespace tovik {

namespace {

QString demangled(const char *name)
{
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    if (status == 0 && readable)
        return QString::fromUtf8(readable.get());
#endif
    return QString::fromUtf8(name);
}

// Runs `known` with the failure when it is a std::exception, else `unknown`.
template <typename Known, typename Unknown>
auto withFailure(const std::exception_ptr &failure, Known known, Unknown unknown)
{
    if (!failure)
        return unknown();
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return known(e);
    } catch (...) {
        return unknown();
    }
}

}  // namespace

QString errorMessageFor(const std::exception &failure)
{
    if (const auto *own = dynamic_cast<const UserFacingError *>(&failure))
        return own->message();
    if (dynamic_cast<const TimeoutError *>(&failure))
        return tr(QStringLiteral("server_timed_out"));
    if (dynamic_cast<const ConnectionError *>(&failure))
        return tr(QStringLiteral("no_connection"));
    if (dynamic_cast<const HttpExchangeError *>(&failure))
        return tr(QStringLiteral("server_refused"));
    if (dynamic_cast<const FileSystemError *>(&failure))
        return tr(QStringLiteral("file_unreachable"));
    if (dynamic_cast<const SecureStoreError *>(&failure))
        return tr(QStringLiteral("password_store_unavailable"));
    if (dynamic_cast<const ParseError *>(&failure))
        return tr(QStringLiteral("unexpected_answer"));
    return tr(QStringLiteral("something_went_wrong"));
}

QString errorMessageFor(const std::exception_ptr &failure)
{
    return withFailure(
        failure, [](const std::exception &e) { return errorMessageFor(e); },
        [] { return tr(QStringLiteral("something_went_wrong")); });
}

QString reportError(const std::exception &failure)
{
    const QString message = errorMessageFor(failure);
    FailureLog::instance().recordFailure(message, failureTypeName(failure));
    return message;
}

QString reportError(const std::exception_ptr &failure)
{
    return withFailure(
        failure, [](const std::exception &e) { return reportError(e); },
        [] {
            const QString message = tr(QStringLiteral("something_went_wrong"));
            FailureLog::instance().recordFailure(message);
            return message;
        });
}

QString failureTypeName(const std::exception &failure)
{
    if (const auto *own = dynamic_cast<const AppError *>(&failure))
        return QString::fromLatin1(own->typeName());
    return demangled(typeid(failure).name());
}

QString failureText(const std::exception &failure)
{
    if (const auto *own = dynamic_cast<const AppError *>(&failure))
        return own->message().isEmpty() ? QString::fromLatin1(own->typeName()) : own->message();
    return QString::fromUtf8(failure.what());
}

void recordUncaught(const std::exception_ptr &failure)
{
    withFailure(
        failure,
        [](const std::exception &e) { FailureLog::instance().recordFailure(failureText(e), failureTypeName(e)); },
        [] { FailureLog::instance().recordFailure(QStringLiteral("unknown exception")); });
}

}  // namespace tovik
