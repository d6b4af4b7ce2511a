#pragma once

#include <QString>
#include <QStringList>

namespace tovik {

class CatalogItem;
class SettingsService;

// The setting downloadFolder when it names an existing folder, else
// "Downloads/Tovik Player" under USERPROFILE, HOME or the working folder,
// created when missing.
QString downloadsFolder(const SettingsService &settings);

// A title made safe as a Windows and Unix file name (without extension), at
// most 160 UTF-16 units and 240 UTF-8 bytes, cut between whole characters.
QString sanitizeFileName(const QString &title);
// The address's own extension when it is a plain one of 2 to 5 letters or digits, else "mp4".
QString fileExtensionFor(const QString &url);
// The sanitised name, or the sanitised id when the name gives nothing, plus the extension.
QString downloadFileName(const CatalogItem &item);

// The path for `fileName` in `folder`: " (2)", " (3)" ... before the extension
// while the path is among `taken` or a file already exists there; empty when
// the result would not lie inside the folder.
QString freeDownloadPath(const QString &folder, const QString &fileName, const QStringList &taken);

}  // namespace tovik
