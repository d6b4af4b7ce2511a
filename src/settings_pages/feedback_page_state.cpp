/*
 * Holds what the viewer enters for a feedback report and turns it into text to show, copy or save.
 * The setters write into one FeedbackReport and emit changed, upon which the page reads the report
 * again. Each reading refreshes the time, the subject label and, once settings are given, the
 * details. Copying and saving go through the same report() call.
 */
#include "settings_pages/feedback_page_state.h"

#include "core/clock.h"
#include "core/failure_log.h"
#include "core/translator.h"
#include "data/catalog_repository.h"
#include "playback/download_naming.h"
#include "settings_pages/settings_rows.h"
#include "settings_pages/system_facts.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tovik {

namespace {

QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("—") : text;
}

}  // namespace

// The application and system facts are read once, here; the other details are filled in by
// report().
FeedbackPageState::FeedbackPageState(QObject *parent) : SettingsPageServicesUser(parent), m_clock(&Clock::system())
{
    m_report.appVersion = orDash(appVersionText());
    m_report.buildNumber = orDash(appBuildText());
    m_report.systemName = systemName();
    m_report.systemVersion = systemVersionText();
    connect(this, &SettingsPageServicesUser::servicesChanged, this, &FeedbackPageState::changed);
}

void FeedbackPageState::setRepository(CatalogRepository *repository)
{
    m_repository = repository;
    emit changed();
}

void FeedbackPageState::setMessage(const QString &message)
{
    m_report.message = message;
    emit changed();
}

void FeedbackPageState::setSubject(const QString &subject)
{
    // An unknown key leaves the subject as it was. changed is still emitted, so a bound control
    // reads the kept value back.
    if (feedbackSubjects().contains(subject))
        m_subject = subject;
    emit changed();
}

void FeedbackPageState::setIncludeDetails(bool include)
{
    m_report.includeDetails = include;
    emit changed();
}

void FeedbackPageState::setShowReport(bool show)
{
    m_showReport = show;
    emit changed();
}

void FeedbackPageState::setWindowSize(QSizeF size)
{
    m_report.window = size;
    emit changed();
}

QString FeedbackPageState::report()
{
    // The time must be set before fillReportDetails, which formats the failures against it. This
    // method must not emit changed: it is the reader of a property that changed notifies.
    m_report.now = m_clock->now();
    m_report.subjectLabel = feedbackSubjectLabel(m_subject);
    if (settings())
        fillReportDetails(m_report, *settings(), FailureLog::instance(), m_repository.data());
    return buildFeedbackReport(m_report);
}

void FeedbackPageState::copyFeedbackReport()
{
    QGuiApplication::clipboard()->setText(report());
    emit notice(tovik::tr(QStringLiteral("feedback_feedback_copied")));
}

void FeedbackPageState::saveFeedbackReport()
{
    if (!settings())
        return;
    // report() comes first because it sets m_report.now, which then names the file. The date line
    // and the file name thus share one moment.
    const QString text = report();
    const std::optional<QString> path = saveFeedbackFile(downloadsFolder(*settings()), m_report.now, text);
    emit notice(path ? trArgs(QStringLiteral("feedback_saved_0"), {*path})
                     : tovik::tr(QStringLiteral("feedback_file_could_not_written_check")));
}

}  // namespace tovik
