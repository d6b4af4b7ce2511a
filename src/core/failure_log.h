#pragma once

#include "core/secret_finder.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <optional>

namespace tovik {

struct FailureEntry {
    QDateTime at;
    QString message;
    std::optional<QString> detail;
    int count = 1;
};

// Hides account names, passwords and keys in a text before it is kept: the
// secrets of every account remembered wherever they stand, then the values
// that stand where addresses carry credentials.
QString maskSecrets(const QString &text);
// The account's secrets hidden by maskSecrets from now on (replacing those
// remembered before for the same id); any thread.
void rememberAccountSecrets(const QString &accountId, const AccountSecrets &secrets);

QString formatFailureEntry(const FailureEntry &entry, const QDateTime &now);

// The failures of this run (at most 20) and those read from "failures.log" at
// start (at most 40); every change is saved to the file, last 40 entries.
class FailureLog : public QObject {
    Q_OBJECT
public:
    static FailureLog &instance();
    explicit FailureLog(QObject *parent = nullptr);
    ~FailureLog() override;

    // Folder of "failures.log"; the app-support folder unless a test sets another.
    void setFolder(const QString &folder);
    QString filePath() const;

    // Reads the file and hooks Qt's message handler (errors, fatal messages and
    // QML script errors) and the terminate handler; the hooks are installed once
    // per process and record into this log.
    void installFailureHooks();
    void loadFile();

    // Masks both texts first. Any thread may record and flush: a failure that
    // ends the process is written from the thread it happened on.
    void recordFailure(const QString &message, const std::optional<QString> &detail = std::nullopt);
    QList<FailureEntry> runFailures() const;
    QList<FailureEntry> loadedFailures() const;

    // Writes at once; used by tests and before the process ends. False when the
    // file could not be written (the old file stays).
    bool flush();

private:
    void scheduleSave();
    bool writeFailureLog();

    mutable QRecursiveMutex m_mutex;  // a flush may run inside a queued save
    QString m_folder;
    QList<FailureEntry> m_newEntries;
    QList<FailureEntry> m_loadedEntries;
    bool m_saveScheduled = false;
};

}  // namespace tovik
