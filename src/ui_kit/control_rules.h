#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqml.h>
#include <optional>

namespace tovik {

// A toolbar button is enabled as told, else when it has an action.
bool toolbarButtonEnabled(std::optional<bool> enabled, bool hasAction);
// Hot (lifted and brighter) only while hovered and enabled.
bool toolbarButtonHot(bool hovered, bool enabled);

// The text of a section tab's count chip; "" when the tab shows no chip.
QString countChipText(int count);

// The poster settings a poster card follows.
struct PosterCardSettings {
    bool showRatingBadge = true;
    bool showPosterTitle = true;
    bool showFavoriteOnPoster = true;
    int posterTitleLines = 2;
};

// What a poster card shows of its item.
struct PosterCardLook {
    Q_GADGET
    QML_VALUE_TYPE(posterCardLook)
    Q_PROPERTY(bool showShade MEMBER showShade CONSTANT)
    Q_PROPERTY(bool showTitle MEMBER showTitle CONSTANT)
    Q_PROPERTY(int titleLines MEMBER titleLines CONSTANT)
    Q_PROPERTY(bool showRating MEMBER showRating CONSTANT)
    Q_PROPERTY(QString ratingText MEMBER ratingText CONSTANT)
    Q_PROPERTY(bool showFavorite MEMBER showFavorite CONSTANT)
    Q_PROPERTY(bool showRemove MEMBER showRemove CONSTANT)
    Q_PROPERTY(int removeTop MEMBER removeTop CONSTANT)

public:
    bool showShade = false;
    bool showTitle = false;
    int titleLines = 2;
    bool showRating = false;
    QString ratingText;
    bool showFavorite = false;
    bool showRemove = false;
    int removeTop = 58;  // px from the top, with or without the favourite button
};

PosterCardLook posterCardLook(const PosterCardSettings &settings, const QString &rating, bool hasRemove);

// The rules above for QML.
class ControlRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `enabled` undefined when the caller gives none.
    Q_INVOKABLE bool toolbarButtonEnabled(const QVariant &enabled, bool hasAction) const;
    Q_INVOKABLE bool toolbarButtonHot(bool hovered, bool enabled) const;
    Q_INVOKABLE QString countChipText(int count) const;
    Q_INVOKABLE tovik::PosterCardLook posterCardLook(const QString &rating, bool hasRemove, bool showPosterTitle,
                                                     int posterTitleLines, bool showRatingBadge,
                                                     bool showFavoriteOnPoster) const;
};

}  // namespace tovik
