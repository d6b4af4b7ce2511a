#pragma once

#include "data/catalog_repository.h"
#include "settings_pages/feedback_report.h"
#include "settings_pages/settings_page_state.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

namespace tovik {

class Clock;

// The feedback page: what the viewer writes and chooses, the report it makes,
// and copying or saving it. Nothing here is sent or stored as a setting.
class FeedbackPageState : public tovik::SettingsPageServicesUser {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovik::CatalogRepository *repository READ repository WRITE setRepository NOTIFY changed)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(QString subject READ subject WRITE setSubject NOTIFY changed)
    Q_PROPERTY(bool includeDetails READ includeDetails WRITE setIncludeDetails NOTIFY changed)
    Q_PROPERTY(bool showReport READ showReport WRITE setShowReport NOTIFY changed)
    Q_PROPERTY(QSizeF windowSize READ windowSize WRITE setWindowSize NOTIFY changed)
    Q_PROPERTY(QString appVersion READ appVersion NOTIFY changed)
    Q_PROPERTY(QString buildNumber READ buildNumber NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    // Rebuilt with the page, so it is always what would be copied or saved.
    Q_PROPERTY(QString report READ report NOTIFY changed)

public:
    explicit FeedbackPageState(QObject *parent = nullptr);

    CatalogRepository *repository() const { return m_repository; }
    void setRepository(CatalogRepository *repository);
    QString message() const { return m_report.message; }
    void setMessage(const QString &message);
    QString subject() const { return m_subject; }
    void setSubject(const QString &subject);
    bool includeDetails() const { return m_report.includeDetails; }
    void setIncludeDetails(bool include);
    bool showReport() const { return m_showReport; }
    void setShowReport(bool show);
    QSizeF windowSize() const { return m_report.window; }
    void setWindowSize(QSizeF size);
    QString appVersion() const { return m_report.appVersion; }
    QString buildNumber() const { return m_report.buildNumber; }
    bool canSend() const { return !m_report.message.trimmed().isEmpty(); }
    QString report();

    void setClock(const Clock &clock) { m_clock = &clock; }

    Q_INVOKABLE void copyFeedbackReport();
    Q_INVOKABLE void saveFeedbackReport();

signals:
    // A short message for the page's snack bar.
    void notice(const QString &text);
    void changed();

private:
    const Clock *m_clock;
    QPointer<CatalogRepository> m_repository;
    QString m_subject = QStringLiteral("sorun");
    bool m_showReport = false;
    FeedbackReport m_report;
};

}  // namespace tovik
