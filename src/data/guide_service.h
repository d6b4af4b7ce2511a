#pragma once

#include "data/catalog_model.h"
#include "data/guide_countries.h"
#include "data/profile.h"
#include "data/programme.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QUrl>
#include <optional>

namespace tovik {

class Clock;

// The one programme guide of the run: the XMLTV guide of each Xtream account
// and the country guide from the guide-file service, parsed on workers and kept
// for three hours. No call fails: an unusable download leaves an empty guide.
class GuideService : public QObject {
    Q_OBJECT

public:
    static GuideService &instance();
    explicit GuideService(const Clock &clock, QObject *parent = nullptr);

    QFuture<void> ensureAccountGuide(const Profile &profile);
    QFuture<void> ensureCountryGuide();
    ProgrammeList programmesFor(const Profile &profile, const CatalogItem &item) const;
    // Drops the loaded guides; running loads go on, but a country load started
    // before the reset no longer fills the guide.
    void reset();

    static QString accountGuideKey(const Profile &profile);
    static QList<QUrl> countryGuideUrls(const GuideCountry &country);

private:
    struct CountryLoad {
        QFuture<void> done;
        int generation = 0;
    };

    QFuture<ParsedGuide> fetchAccountGuide(const Profile &profile);
    QFuture<ParsedGuide> fetchCountryGuide(const GuideCountry &country);
    bool isFresh(const ParsedGuide &guide) const;

    const Clock &m_clock;
    QHash<QString, ParsedGuide> m_accountGuides;
    QHash<QString, QFuture<void>> m_pendingAccounts;
    std::optional<ParsedGuide> m_countryGuide;
    QString m_countryId;
    std::optional<CountryLoad> m_pendingCountry;
    int m_generation = 0;
};

}  // namespace tovik
