#pragma once

#include "data/profile.h"

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace tovik {

class CatalogRepository;
class FailureLog;
class SettingsService;

// Everything a feedback report says.
struct FeedbackReport {
    QDateTime now;  // local time
    QString subjectLabel;
    QString message;
    bool includeDetails = true;
    // The details, used only when includeDetails is true.
    QString appVersion;
    QString buildNumber;
    QString systemName;
    QString systemVersion;
    QSizeF window;
    ProfileKind accountKind = ProfileKind::xtream;
    QString server;  // as typed
    std::optional<int> liveCount, movieCount, seriesCount;  // none: not loaded
    bool hardwareAcceleration = false;
    QString bufferSize;
    qint64 bufferBytes = 0;
    qint64 requestTimeout = 0;
    qint64 retryCount = 0;
    bool dataSaver = false;
    bool outsideGuide = true;
    QStringList failures;  // formatted, earlier runs first
};

// The subjects' keys in display order, and each one's label.
QStringList feedbackSubjects();
QString feedbackSubjectLabel(const QString &subject);

// The host of the server address, or empty when it has none.
QString reportHost(const QString &server);

// The report text, each line ending in "\n". The lines taken from the
// settings and the failure log are masked as the failure log masks.
QString buildFeedbackReport(const FeedbackReport &report);

// The details of the report from the running application.
void fillReportDetails(FeedbackReport &report, const SettingsService &settings, const FailureLog &log,
                       CatalogRepository *repository);

// "geri-bildirim-YYYYMMDD-HHMM.txt".
QString feedbackFileName(const QDateTime &now);
// Writes the report into the folder (replacing a file of the same name); the
// full path, or none when the folder or the write failed.
std::optional<QString> saveFeedbackFile(const QString &folder, const QDateTime &now, const QString &text);

}  // namespace tovik
