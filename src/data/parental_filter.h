#pragma once

#include "core/parental_lock.h"
#include "data/catalog_model.h"
#include "data/utf8_text_set.h"

#include <QByteArray>
#include <QSet>
#include <QString>

namespace tovik {

class SettingsService;

// Hides or locks the categories blocked on the parental control page while
// parental control is on and has not been unlocked in this run. The blocked
// ids are turned into a set once per filterRevisionKey, so the checks below are
// cheap enough to run on every item.
class ParentalFilter {
public:
    // The process-wide filter over the application's settings.
    static ParentalFilter &instance();
    // `lock` is the run's PIN unlock flag; tests give their own.
    explicit ParentalFilter(const SettingsService &settings, ParentalLock &lock = ParentalLock::instance());

    // Set by a correct PIN, cleared when parental control is switched on; never stored.
    bool parentalUnlocked() const { return m_lock.unlocked(); }
    void setParentalUnlocked(bool unlocked) { m_lock.setUnlocked(unlocked); }

    bool parentalEnabled() const;
    bool parentalFilterActive() const;
    bool isCategoryBlocked(const QString &categoryId) const;
    bool isLockMode() const;

    // Changes with every settings change and every change of the unlocked flag;
    // whatever is built from the filter is kept for one key.
    qint64 filterRevisionKey() const;
    const QSet<QString> &blockedCategorySet() const;
    // The same ids in UTF-8, to test the stored category ids of whole sections against.
    const Utf8TextSet &blockedCategoryUtf8Set() const;

    // While the filter is active: the items of blocked categories left out, and
    // in mode "hide" the blocked categories too ("lock" lists them, empty).
    // Otherwise the input as it is.
    CatalogSection visibleSection(const CatalogSection &section) const;
    QList<CatalogItemPtr> visibleItems(const QList<CatalogItemPtr> &items) const;

private:
    void refreshBlocked() const;

    const SettingsService &m_settings;
    ParentalLock &m_lock;
    mutable QSet<QString> m_blocked;
    mutable Utf8TextSet m_blockedUtf8;
    mutable qint64 m_blockedKey = -1;
};

}  // namespace tovik
