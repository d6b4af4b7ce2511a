#include "core/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace tovik {

QString appSupportFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder;
}

QString appSupportPath(const QString &name)
{
    return QDir(appSupportFolder()).filePath(name);
}

}  // namespace tovik
