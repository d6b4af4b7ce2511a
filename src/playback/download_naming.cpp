/*
 * Turns catalogue titles and addresses into file names and paths meant for both Windows and Unix.
 * downloadFileName cleans the title with sanitizeFileName and adds the extension from
 * fileExtensionFor; freeDownloadPath then places that name in a folder and numbers it until it is
 * free. The length limits cover the name alone, so the number and the extension come on top. No
 * state is kept between calls, but freeDownloadPath looks at the disk and downloadsFolder may
 * create a folder.
 */
#include "playback/download_naming.h"

#include "core/settings_service.h"
#include "data/catalog_model.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace tovik {

namespace {

constexpr qsizetype kMaxNameLength = 160;
// Unix file names hold 255 bytes; this leaves room for " (99)" and the extension.
constexpr qsizetype kMaxNameBytes = 240;

qsizetype utf8Length(QStringView text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else {
            // A surrogate pair takes 4 bytes for its two units; a lone surrogate lands here and
            // counts as 3.
            bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
    }
    return bytes;
}

// The longest start of `name` within both limits that ends between two
// whole characters as the viewer sees them (an emoji is never split).
QString cutToLimits(const QString &name)
{
    if (name.size() <= kMaxNameLength && utf8Length(name) <= kMaxNameBytes)
        return name;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    // 130 Cyrillic letters are within 160 units but take 260 bytes; the loop stops at the 121st,
    // which would make 242, and keeps 120. If even the first character is too long, the result is
    // empty.
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        bytes += utf8Length(QStringView(name).mid(kept, next - kept));
        if (next > kMaxNameLength || bytes > kMaxNameBytes)
            break;
        kept = next;
    }
    return name.left(kept);
}

bool isReservedDeviceName(const QString &name)
{
    static const QRegularExpression reserved(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

// Windows treats "NUL.mp4" like "NUL": the part before the first dot counts.
QString avoidDeviceName(const QString &name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    if (!isReservedDeviceName(stem))
        return name;
    return stem + QStringLiteral(" file") + (dot < 0 ? QString() : name.mid(dot));
}

bool samePath(const QString &a, const QString &b)
{
    // Windows folders ignore letter case; two names differing only by it are one file there.
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString sanitizeFileName(const QString &title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        // Forbidden characters become spaces so that words stay apart, while control characters
        // vanish: "A/B: C?" ends as "A B C".
        if (QStringView(u"\\/:*?\"<>|").contains(c))
            name += QLatin1Char(' ');
        else if (c.unicode() >= 0x20)
            name += c;
    }
    name = name.simplified();
    name = cutToLimits(name).trimmed();
    // Windows drops dots and spaces at the end of a name. They go after the cut, which may expose
    // new ones, and before the device check, so that "NUL." is recognised.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return avoidDeviceName(name);
}

QString fileExtensionFor(const QString &url)
{
    // The query and fragment go first, since they may hold slashes and dots of their own:
    // "/movie/12.MKV?x=1.5" gives "mkv".
    QString segment = url.section(QLatin1Char('?'), 0, 0).section(QLatin1Char('#'), 0, 0);
    segment = segment.mid(segment.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = segment.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == segment.size() - 1)
        return QStringLiteral("mp4");
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9]{2,5}$"));
    const QString extension = segment.mid(dot + 1).toLower();
    return plain.match(extension).hasMatch() ? extension : QStringLiteral("mp4");
}

QString downloadFileName(const CatalogItem &item)
{
    QString name = sanitizeFileName(item.name());
    if (name.isEmpty())
        name = sanitizeFileName(item.id());
    if (name.isEmpty())
        name = QStringLiteral("download");
    return name + QLatin1Char('.') + fileExtensionFor(item.url());
}

QString freeDownloadPath(const QString &folder, const QString &fileName, const QStringList &taken)
{
    const QDir dir(folder);
    const QFileInfo file(fileName);
    // Only the last suffix is split off, so "film.part1.mp4" becomes "film.part1 (2).mp4".
    const QString stem = file.completeBaseName();
    const QString suffix = file.suffix().isEmpty() ? QString() : QString(QLatin1Char('.') + file.suffix());
    QString path = dir.absoluteFilePath(fileName);
    for (int n = 2; QFileInfo::exists(path)
         || std::any_of(taken.cbegin(), taken.cend(), [&](const QString &other) { return samePath(other, path); });
         ++n)
        path = dir.absoluteFilePath(stem + QStringLiteral(" (%1)").arg(n) + suffix);
    path = QDir::cleanPath(path);
    // A name such as "../x.mp4" or an absolute path would lead out of the folder; it shows only
    // once the path is cleaned.
    if (QFileInfo(path).absolutePath() != QDir::cleanPath(dir.absolutePath()))
        return {};
    return path;
}

QString downloadsFolder(const SettingsService &settings)
{
    const QString chosen = settings.downloadFolderSetting();
    // A chosen folder that is gone, such as one on an unplugged drive, is passed over and not
    // created.
    if (!chosen.isEmpty() && QFileInfo(chosen).isDir())
        return QDir::cleanPath(QDir(chosen).absolutePath());
    QString base = qEnvironmentVariable("USERPROFILE");
    if (base.isEmpty())
        base = qEnvironmentVariable("HOME");
    if (base.isEmpty())
        base = QDir::currentPath();
    const QString folder = QDir::cleanPath(QDir(base).absoluteFilePath(QStringLiteral("Downloads/Tovik Player")));
    QDir().mkpath(folder);
    return folder;
}

}  // namespace tovik
