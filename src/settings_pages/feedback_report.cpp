/*
 * Gathers the facts of a feedback report, formats them as plain text and writes that text to a
 * file. fillReportDetails copies settings, list sizes and failures into the struct, and
 * buildFeedbackReport reads only the struct, so a report can be built without the running
 * services. The caller sets the time first, since the failure lines and the file name both depend
 * on it.
 */
#include "settings_pages/feedback_report.h"

#include "core/atomic_file.h"
#include "core/failure_log.h"
#include "core/settings_service.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "data/xtream_urls.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <cmath>

namespace tovik {

namespace {

QString onOff(bool on)
{
    return tovik::tr(on ? QStringLiteral("feedback_text") : QStringLiteral("feedback_off"));
}

// Keeps a loaded but empty list, shown as 0, apart from one that is not loaded, shown as a word.
QString listCount(const char *labelKey, const std::optional<int> &count)
{
    return tovik::tr(QString::fromLatin1(labelKey)) + u' '
        + (count ? QString::number(*count) : QStringLiteral("yüklenmedi"));
}

// Asks for the loaded section only and gives none when there is no repository or no such section.
std::optional<int> loadedCount(CatalogRepository *repository, CatalogMode mode)
{
    if (!repository)
        return std::nullopt;
    const std::optional<CatalogSection> section = repository->loadedSection(mode);
    return section ? std::optional<int>(int(section->items.size())) : std::nullopt;
}

}  // namespace

// FeedbackPageState::setSubject accepts only these keys, so a new subject needs an entry here and
// a label in feedbackSubjectLabel.
QStringList feedbackSubjects()
{
    return {QStringLiteral("sorun"), QStringLiteral("kanal"), QStringLiteral("oneri"), QStringLiteral("diger")};
}

QString feedbackSubjectLabel(const QString &subject)
{
    // The map is built once and holds translation keys, not finished labels; the translation is
    // looked up on each call.
    static const QHash<QString, QString> keys = {
        {QStringLiteral("sorun"), QStringLiteral("feedback_report_problem")},
        {QStringLiteral("kanal"), QStringLiteral("feedback_channel_title")},
        {QStringLiteral("oneri"), QStringLiteral("feedback_suggestion")},
        {QStringLiteral("diger"), QStringLiteral("feedback_something_else")},
    };
    // An unknown subject reads as a problem report.
    const QString key = keys.value(subject, keys.value(QStringLiteral("sorun")));
    return tovik::tr(key);
}

QString reportHost(const QString &server)
{
    const QString address = normalizeServerUrl(server);
    if (address.isEmpty())
        return {};
    // Strict parsing turns a malformed address into an empty result instead of a repaired guess.
    // Only the host is returned, so a port, path or user name in the address stays out of the
    // report.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() ? url.host() : QString();
}

QString buildFeedbackReport(const FeedbackReport &report)
{
    // An empty string in the list becomes a blank line in the joined text. A message of spaces
    // alone counts as empty; otherwise it goes in trimmed but as written.
    QStringList lines = {
        tovik::tr(QStringLiteral("feedback_tovik_player_feedback")),
        trArgs(QStringLiteral("feedback_date_0"), {report.now.toString(QStringLiteral("yyyy-MM-dd HH:mm"))}),
        trArgs(QStringLiteral("feedback_subject_0"), {report.subjectLabel}),
        QString(),
        tovik::tr(QStringLiteral("feedback_message")),
        report.message.trimmed().isEmpty() ? tovik::tr(QStringLiteral("feedback_empty")) : report.message.trimmed(),
    };
    if (report.includeDetails) {
        const QString host = reportHost(report.server);
        const QString lists =
            QStringList{listCount("common_live_2", report.liveCount), listCount("common_film", report.movieCount),
                        listCount("common_series_2", report.seriesCount)}
                .join(QStringLiteral(" • "));
        // The window size is rounded to whole units, while the buffer is cut down by integer
        // division: 33554432 bytes give 32, and 1572864 give 1.
        const QStringList details = {
            trArgs(QStringLiteral("feedback_app_0_1"), {report.appVersion, report.buildNumber}),
            report.systemName + QStringLiteral(": ") + report.systemVersion,
            trArgs(QStringLiteral("feedback_window_0_x_1"),
                   {qRound64(report.window.width()), qRound64(report.window.height())}),
            trArgs(QStringLiteral("feedback_account_type_0"), {profileKindName(report.accountKind)}),
            trArgs(QStringLiteral("feedback_provider_address_0"),
                   {host.isEmpty() ? tovik::tr(QStringLiteral("feedback_not_set")) : host}),
            trArgs(QStringLiteral("feedback_lists_0"), {lists}),
            trArgs(QStringLiteral("feedback_hardware_acceleration_0"), {onOff(report.hardwareAcceleration)}),
            trArgs(QStringLiteral("feedback_buffer_0_1_mb"), {report.bufferSize, report.bufferBytes / 1048576}),
            trArgs(QStringLiteral("feedback_timeout_0_s"), {report.requestTimeout}),
            trArgs(QStringLiteral("feedback_retries_0"), {report.retryCount}),
            trArgs(QStringLiteral("feedback_data_saver_0"), {onOff(report.dataSaver)}),
            trArgs(QStringLiteral("feedback_open_guide_listings_0"), {onOff(report.outsideGuide)}),
        };
        lines << QString() << tovik::tr(QStringLiteral("feedback_system"));
        // Masking is applied to each finished line, so it also covers the values put into the
        // translated text.
        for (const QString &line : details)
            lines << maskSecrets(line);
        lines << QString() << tovik::tr(QStringLiteral("feedback_recent_failures"));
        if (report.failures.isEmpty())
            lines << tovik::tr(QStringLiteral("feedback_no_failures_session"));
        for (const QString &failure : report.failures)
            lines << maskSecrets(failure);
    }
    // join puts a line break only between lines; the last one gets its own here.
    return lines.join(u'\n') + u'\n';
}

void fillReportDetails(FeedbackReport &report, const SettingsService &settings, const FailureLog &log,
                       CatalogRepository *repository)
{
    // Without a repository the account kind and server keep the values they had, whereas the three
    // counts below become none.
    if (repository) {
        report.accountKind = repository->profile().kind;
        report.server = repository->profile().server;
    }
    report.liveCount = loadedCount(repository, CatalogMode::live);
    report.movieCount = loadedCount(repository, CatalogMode::movies);
    report.seriesCount = loadedCount(repository, CatalogMode::series);
    report.hardwareAcceleration = settings.boolValue(setting::hardwareAcceleration);
    report.bufferSize = settings.stringValue(setting::bufferSize);
    report.bufferBytes = settings.playerBufferBytes();
    report.requestTimeout = settings.intValue(setting::requestTimeout);
    report.retryCount = settings.intValue(setting::retryCount);
    report.dataSaver = settings.boolValue(setting::dataSaver);
    report.outsideGuide = settings.boolValue(setting::outsideGuide);
    // The page fills the same report again on each reading, so without clearing, every failure
    // would be listed once more each time.
    report.failures.clear();
    // Failures loaded from earlier runs go before those of this run, and each list keeps its own
    // order.
    for (const QList<FailureEntry> &entries : {log.loadedFailures(), log.runFailures()}) {
        for (const FailureEntry &entry : entries)
            report.failures << formatFailureEntry(entry, report.now);
    }
}

QString feedbackFileName(const QDateTime &now)
{
    // The quotes mark literal text; without them, letters such as the d and m in the name would be
    // read as parts of the date. At 14:07 the name ends in -1407.txt, so a second report saved in
    // the same minute gets the same name.
    return now.toString(QStringLiteral("'geri-bildirim-'yyyyMMdd-HHmm'.txt'"));
}

std::optional<QString> saveFeedbackFile(const QString &folder, const QDateTime &now, const QString &text)
{
    // The folder must already exist; it is not created here.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    const QString path = QDir(folder).absoluteFilePath(feedbackFileName(now));
    if (!writeFileAtomically(path, text.toUtf8()))
        return std::nullopt;
    // The path is returned with the platform's separators because the page shows it to the viewer.
    return QDir::toNativeSeparators(path);
}

}  // namespace tovik
