/*
 * Converts settings to and from the text of a choice, and works out column counts and widths for
 * the pages. The two conversions look up the key's type and must stay in step, so that a choice's
 * text reads back as the same value. The layout functions depend on their arguments alone.
 */
#include "settings_pages/setting_text.h"

#include "core/setting_keys.h"

#include <QLocale>
#include <cmath>

namespace tovik {

QString shortestRealText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A whole number gets a decimal part, so 2 becomes "2.0"; 0.5, exponent forms, infinity and
    // NaN stay as they are.
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

QString settingChoiceText(const QString &key, const QVariant &value)
{
    const SettingKey *entry = findSettingKey(key);
    if (!entry)
        return {};
    switch (entry->type) {
    case SettingKey::Type::Bool:
        // The only flag offered as a choice is the clock's.
        return value.toBool() ? QStringLiteral("24") : QStringLiteral("12");
    case SettingKey::Type::Int:
        return QString::number(value.toLongLong());
    case SettingKey::Type::Double:
        return shortestRealText(value.toDouble());
    case SettingKey::Type::Text:
        return value.toString();
    case SettingKey::Type::TextList:
        break;
    }
    return {};
}

QVariant settingFromChoiceText(const QString &key, const QString &text)
{
    const SettingKey *entry = findSettingKey(key);
    if (!entry)
        return {};
    bool ok = false;
    switch (entry->type) {
    case SettingKey::Type::Bool:
        // Any text but "24" gives false, whereas bad number text gives an invalid value.
        return text == QLatin1String("24");
    case SettingKey::Type::Int: {
        const qint64 number = text.toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case SettingKey::Type::Double: {
        const double number = text.toDouble(&ok);
        return ok && std::isfinite(number) ? QVariant(number) : QVariant();
    }
    case SettingKey::Type::Text:
        return text;
    case SettingKey::Type::TextList:
        break;
    }
    return {};
}

int choiceColumns(double width, int requested)
{
    // With 4 requested, a width of 459 gives 1 column, 699 gives 2 and 700 gives 4.
    if (requested <= 1 || width < 460)
        return 1;
    if (width < 700)
        return 2;
    return requested;
}

int cardGridColumns(double width)
{
    return width >= 620 ? 2 : 1;
}

double hubSideInset(double pageWidth)
{
    // A 1400 wide page gets 160 a side, leaving 1080; at 1000 the formula goes negative and 24
    // holds.
    return std::max(24.0, (pageWidth - 1080) / 2);
}

int hubColumns(double gridWidth)
{
    // Rounds up, so 800 / 264 gives 4 columns. The minimum of 1 keeps hubTileWidth from dividing
    // by zero at width 0.
    return std::max(1, int(std::ceil(gridWidth / (250 + 14))));
}

double hubTileWidth(double gridWidth)
{
    const int columns = hubColumns(gridWidth);
    // Four columns have three gaps: (800 - 42) / 4 = 189.5.
    return (gridWidth - 14.0 * (columns - 1)) / columns;
}

}  // namespace tovik
