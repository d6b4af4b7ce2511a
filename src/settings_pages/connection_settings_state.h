#pragma once

#include "data/catalog_repository.h"
#include "settings_pages/connection_test.h"
#include "settings_pages/settings_page_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

namespace tovik {

// The connection page: the test of the active account's connection, the
// guide country in effect and the link to the system's network settings.
class ConnectionSettingsState : public tovik::SettingsPageServicesUser {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovik::CatalogRepository *repository READ repository WRITE setRepository NOTIFY repositoryChanged)
    Q_PROPERTY(tovik::ConnectionTest *test READ test CONSTANT)
    Q_PROPERTY(QString guideCountryName READ guideCountryName NOTIFY settingsChanged)

public:
    explicit ConnectionSettingsState(QObject *parent = nullptr);

    CatalogRepository *repository() const { return m_repository; }
    void setRepository(CatalogRepository *repository);
    ConnectionTest *test() { return &m_test; }
    QString guideCountryName() const;

    Q_INVOKABLE void runTest();
    // Shows the failure in a snack bar when the settings could not be opened.
    Q_INVOKABLE void openNetworkSettings();

signals:
    // A short message for the page's snack bar.
    void notice(const QString &text);
    void repositoryChanged();
    void settingsChanged();

private:
    void servicesGiven(const SettingsPageServices &services) override;

    QPointer<CatalogRepository> m_repository;
    ConnectionTest m_test;
};

}  // namespace tovik
