/*
 * Points the process at a temporary home and moves whole files in and out for tests.
 */
#include "support/test_support.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

namespace tovik::test {

TestHome::TestHome()
{
    qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
    // Neither subfolder is created here.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
    qputenv("XDG_CACHE_HOME", m_dir.filePath("cache").toUtf8());
    if (QCoreApplication::applicationName().isEmpty())
        QCoreApplication::setApplicationName(QStringLiteral("Tovik Player"));
}

QString readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives the same empty text as an empty one, while writeFile aborts the
    // test.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write test file");
    file.write(bytes);
}

}  // namespace tovik::test
