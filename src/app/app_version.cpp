/*
 * Turns dotted version texts into lists of numbers and compares them piece by piece to tell
 * whether a release is newer than the running program. A text that cannot be parsed, on either
 * side, counts as not newer.
 */
#include "app/app_version.h"

#include <algorithm>

namespace tovik {

namespace {

// More digits would not fit a 64-bit number.
constexpr qsizetype kMaxPieceDigits = 18;

bool isDecimal(const QString &piece)
{
    return !piece.isEmpty() && piece.size() <= kMaxPieceDigits
        && std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

QString appVersion()
{
    return QStringLiteral(TOVIK_VERSION);
}

QList<qint64> parseVersion(const QString &text)
{
    const QString trimmed = text.trimmed();
    const auto end =
        std::find_if(trimmed.begin(), trimmed.end(), [](QChar c) { return c == u'+' || c == u'-' || c.isSpace(); });
    const QString core = trimmed.left(end - trimmed.begin());
    if (core.isEmpty())
        return {};
    QList<qint64> numbers;
    // An empty piece fails as well, so "1..2" gives an empty list rather than {1, 2}.
    for (const QString &piece : core.split(u'.')) {
        if (!isDecimal(piece))
            return {};
        numbers.append(piece.toLongLong());
    }
    return numbers;
}

bool isNewerVersion(const QString &a, const QString &b)
{
    const QList<qint64> pa = parseVersion(a);
    const QList<qint64> pb = parseVersion(b);
    if (pa.isEmpty() || pb.isEmpty())
        return false;
    // Missing pieces count as 0: "1.2" equals "1.2.0", and "1.10" beats "1.9" because 10 > 9 is
    // compared as numbers.
    for (qsizetype i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        const qint64 x = pa.value(i, 0);
        const qint64 y = pb.value(i, 0);
        if (x != y)
            return x > y;
    }
    return false;
}

std::optional<QString> newerAppVersion(const std::optional<QString> &latest)
{
    if (latest && isNewerVersion(*latest, appVersion()))
        return latest;
    return std::nullopt;
}

}  // namespace tovik
