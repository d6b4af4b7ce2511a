#include "one_input.h"

#include "core/failure_log.h"

#include <QFileInfo>

void tovik::fuzz::readInput(const QByteArray &bytes)
{
    FailureLog log;
    log.setFolder(QFileInfo(inputFile(bytes, QStringLiteral("failures.log"))).absolutePath());
    log.loadFile();
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0));
    for (const FailureEntry &entry : log.loadedFailures())
        formatFailureEntry(entry, now);
    maskSecrets(QString::fromUtf8(bytes));
}
