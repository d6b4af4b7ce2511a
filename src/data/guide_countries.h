#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tovik {

// A country (or the worldwide sport entry) whose guide files the guide-file
// service offers. `name` is shown as it stands, untranslated.
struct GuideCountry {
    QString id;  // the value stored in the setting guideCountry
    QString name;
    QStringList files;  // in the order they are loaded
    int channels = 0;
};

// Every entry, sorted by name.
const QList<GuideCountry> &guideCountries();

std::optional<GuideCountry> guideCountryById(const QString &id);
// The code is trimmed and upper-cased; an unknown code gives nothing.
std::optional<GuideCountry> guideCountryForRegion(const QString &code);

QString guideCountrySetting();
// The entry of a stored choice, else the one of the region; either may be none.
std::optional<GuideCountry> chosenGuideCountryFor(const QString &setting, const QString &regionCode);
// chosenGuideCountryFor of the setting and the system locale's country.
std::optional<GuideCountry> chosenGuideCountry();

}  // namespace tovik
