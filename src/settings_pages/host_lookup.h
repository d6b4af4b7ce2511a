#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

namespace tovik {

// Resolves a host name; `done` gets its addresses, empty on failure. May
// never answer: callers give it a time limit of their own.
using HostResolver =
    std::function<void(const QString &host, QObject *context, std::function<void(const QList<QHostAddress> &)> done)>;

// The system's resolver.
HostResolver systemHostResolver();

// Looks `host` up and calls `done` exactly once: with the addresses, or with
// none on failure, for an empty host, or when `limit` passes first. Nothing is
// called once `context` is gone.
void lookUpHost(const HostResolver &resolver, const QString &host, std::chrono::milliseconds limit, QObject *context,
                std::function<void(const QList<QHostAddress> &)> done);

}  // namespace tovik
