#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace tovik {

struct FailureEntry {
    QDateTime at;
    QString message;
    std::optional<QString> detail;
    int count = 1;
};

// Hides account names, passwords and keys in a text before it is kept.
QString maskSecrets(const QString &text);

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

    // Reads the file and hooks Qt's message handler (errors and fatal messages);
    // the hook is installed once per process and records into this log.
    void installFailureHooks();
    void loadFile();

    // Masks both texts first; a call from another thread is handed to the log's thread.
    void recordFailure(const QString &message, const std::optional<QString> &detail = std::nullopt);
    QList<FailureEntry> runFailures() const { return m_newEntries; }
    QList<FailureEntry> loadedFailures() const { return m_loadedEntries; }

    // Writes at once; used by tests and before the process ends.
    void flush();

private:
    void scheduleSave();
    void writeFailureLog();

    QString m_folder;
    QList<FailureEntry> m_newEntries;
    QList<FailureEntry> m_loadedEntries;
    bool m_saveScheduled = false;
};

}  // namespace tovik
