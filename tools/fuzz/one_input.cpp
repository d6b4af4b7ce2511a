#include "one_input.h"

#include "core/errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace tovik::fuzz {

QString inputFile(const QByteArray &bytes, const QString &name)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();  // the harness itself failed, not the reader
    return path;
}

}  // namespace tovik::fuzz

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Readers use Qt's event-free services (time zones, paths); none may touch the user's files.
    QStandardPaths::setTestModeEnabled(true);
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Without a copy, so a read past the end of the input is caught.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        tovik::fuzz::readInput(bytes);
    } catch (const tovik::AppError &) {
        // a refusal the reader is allowed to give
    }
    return 0;
}
