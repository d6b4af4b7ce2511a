/*
 * Builds the option sets for the picture-fit and speed menus, and converts speeds to and from
 * text. The chosen option is found by comparing text, so choices and selection must be written
 * alike.
 */
#include "playback/player_menus.h"

#include "core/translator.h"

namespace tovik {

OptionSet fitOptionSet(VideoFit fit)
{
    return {{{QStringLiteral("contain"), tovik::tr(QStringLiteral("common_fit"))},
             {QStringLiteral("cover"), tovik::tr(QStringLiteral("common_cover"))},
             {QStringLiteral("fill"), tovik::tr(QStringLiteral("common_stretch"))}},
            videoFitText(fit)};
}

OptionSet speedOptionSet(double speed)
{
    OptionSet set;
    for (const double choice : {0.75, 1.0, 1.25, 1.5, 2.0})
        set.options.append({speedText(choice), QString::number(choice, 'g', 15) + QLatin1Char('x')});
    // A speed outside the list, such as 1.1, marks no option.
    set.selected = speedText(speed);
    return set;
}

QString speedText(double speed)
{
    QString text = QString::number(speed, 'g', 15);
    // 2 prints as "2" and becomes "2.0"; 1.25 and exponent forms stay as they are.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<double> parseSpeed(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

}  // namespace tovik
