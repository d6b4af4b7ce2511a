/*
 * Decides what toolbar buttons, count chips and poster cards show, from the arguments alone and
 * without any state. The free functions hold the rules; the ControlRules methods only adapt QML's
 * arguments and forward to them.
 */
#include "ui_kit/control_rules.h"

namespace tovik {

bool toolbarButtonEnabled(std::optional<bool> enabled, bool hasAction)
{
    // An explicit false wins over an existing action.
    return enabled.value_or(hasAction);
}

bool toolbarButtonHot(bool hovered, bool enabled)
{
    return hovered && enabled;
}

QString countChipText(int count)
{
    return count > 0 ? QString::number(count) : QString();
}

PosterCardLook posterCardLook(const PosterCardSettings &settings, const QString &rating, bool hasRemove)
{
    PosterCardLook look;
    look.showShade = settings.showPosterTitle;
    look.showTitle = settings.showPosterTitle;
    // Zero or negative settings still give one line.
    look.titleLines = std::max(1, settings.posterTitleLines);
    look.ratingText = rating.trimmed();
    // Tested after trimming, so a rating of blanks shows no badge.
    look.showRating = settings.showRatingBadge && !look.ratingText.isEmpty();
    look.showFavorite = settings.showFavoriteOnPoster;
    look.showRemove = hasRemove;
    return look;
}

bool ControlRules::toolbarButtonEnabled(const QVariant &enabled, bool hasAction) const
{
    // toBool() would turn undefined or null into false and disable a button that has an action.
    const bool given = enabled.isValid() && !enabled.isNull();
    return tovik::toolbarButtonEnabled(given ? std::optional<bool>(enabled.toBool()) : std::nullopt, hasAction);
}

bool ControlRules::toolbarButtonHot(bool hovered, bool enabled) const
{
    return tovik::toolbarButtonHot(hovered, enabled);
}

QString ControlRules::countChipText(int count) const
{
    return tovik::countChipText(count);
}

PosterCardLook ControlRules::posterCardLook(const QString &rating, bool hasRemove, bool showPosterTitle,
                                            int posterTitleLines, bool showRatingBadge, bool showFavoriteOnPoster) const
{
    // The braces follow the struct's field order, not the parameter order; swapped bools would
    // still compile.
    return tovik::posterCardLook({showRatingBadge, showPosterTitle, showFavoriteOnPoster, posterTitleLines}, rating,
                                 hasRemove);
}

}  // namespace tovik
