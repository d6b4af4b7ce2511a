/*
 * Reads the names and versions of the system and the application from Qt and the build, as texts
 * ready to show.
 */
#include "settings_pages/system_facts.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace tovik {

QString systemName()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1StringView("winnt"))
        return QStringLiteral("Windows");
    if (kernel == QLatin1StringView("darwin"))
        return QStringLiteral("macOS");
    // Must come before the last line, which reads the first character. There "linux" becomes
    // "Linux".
    if (kernel.isEmpty())
        return QSysInfo::productType();
    return kernel.at(0).toUpper() + kernel.mid(1);
}

QString systemVersionText()
{
    return QStringLiteral("%1 (%2 %3)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
}

QString appVersionText()
{
    return QCoreApplication::applicationVersion();
}

QString appBuildText()
{
    // The build has to define this macro as a quoted string literal, or the line does not compile.
    return QStringLiteral(TOVIK_BUILD_NUMBER);
}

}  // namespace tovik
