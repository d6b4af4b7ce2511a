/*
 * Supplies the consent texts in the current language and unlocks acceptance once the list has been
 * seen at its end. Setting the list connects its scroll and size signals to checkScrolledToEnd,
 * which does nothing until a first frame has been drawn. Reaching the end is remembered for the
 * object's lifetime, and acceptConsent depends on it.
 */
#include "app/consent_screen.h"

#include "app/frame_hook.h"
#include "core/clock.h"
#include "core/settings_service.h"
#include "core/translator.h"

#include <QQuickWindow>
#include <QVariantMap>

namespace tovik {

namespace {

struct ConsentBlock {
    bool heading;
    const char *key;
};

// Array order is display order. Only keys are kept here; blocks() translates them at each call, so
// a language change takes effect.
constexpr ConsentBlock kBlocks[] = {
    {true, "consent_what_app"},
    {false, "consent_player_does_not_provide_host"},
    {false, "consent_works_xtream_codes_sign_m3u"},
    {true, "consent_information"},
    {false, "consent_app_collects_nothing_about_no"},
    {false, "consent_sign_details_stay_computer_passwords"},
    {false, "consent_app_connects_provider_name_nowhere"},
    {true, "consent_responsibility"},
    {false, "consent_subscription_yours_using_follows_law"},
    {false, "consent_what_streams_carry_whether_they"},
    {false, "consent_app_provided_as_nobody_promises"},
    {false, "consent_parental_control_works_by_reading"},
    {true, "consent_can_read_again_later"},
    {false, "consent_all_stays_under_settings_about"},
};

}  // namespace

// A text that fits has no scroll range and passes at once. With a range of 400 and a slack of 12,
// offset 388 passes and 387 does not.
bool consentScrolledToEnd(double offset, double maxOffset)
{
    return maxOffset <= 0 || offset >= maxOffset - kConsentEndSlack;
}

ConsentScreenState::ConsentScreenState(QObject *parent) : QObject(parent)
{
    connect(&Translator::instance(), &Translator::languageChanged, this, &ConsentScreenState::textsChanged);
    // The hint has its own signal because it also changes when the end is reached.
    connect(&Translator::instance(), &Translator::languageChanged, this, &ConsentScreenState::hintChanged);
}

QString ConsentScreenState::title() const
{
    return tovik::tr(QStringLiteral("consent_before_start"));
}

QString ConsentScreenState::shownOnce() const
{
    return tovik::tr(QStringLiteral("consent_shown_once"));
}

QString ConsentScreenState::hint() const
{
    return tovik::tr(m_reachedEnd ? QStringLiteral("consent_have_read_carry")
                                  : QStringLiteral("consent_scroll_end_text_carry"));
}

QString ConsentScreenState::acceptLabel() const
{
    return tovik::tr(QStringLiteral("consent_i_have_read_accept"));
}

QVariantList ConsentScreenState::blocks() const
{
    QVariantList list;
    for (const ConsentBlock &block : kBlocks)
        list.append(QVariantMap{{QStringLiteral("heading"), block.heading},
                                {QStringLiteral("text"), tovik::tr(QLatin1String(block.key))}});
    return list;
}

void ConsentScreenState::setList(QQuickItem *list)
{
    if (list == m_list)
        return;
    // Without this, signals from the former list would go on triggering checks of the new one.
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    // A new list must be drawn before it is judged, even if the former one already was.
    m_positioned = false;
    if (list) {
        // The string form finds the signal at run time, as QQuickItem itself declares no contentY;
        // the receiver must therefore be a declared slot.
        connect(list, SIGNAL(contentYChanged()), this, SLOT(checkScrolledToEnd()));
        // A window made taller, or a text laid out again, may show the end
        // without a scroll.
        connect(list, SIGNAL(contentHeightChanged()), this, SLOT(checkScrolledToEnd()));
        connect(list, &QQuickItem::heightChanged, this, &ConsentScreenState::checkScrolledToEnd);
        awaitFirstFrame();
    }
    emit listChanged();
}

void ConsentScreenState::awaitFirstFrame()
{
    QQuickWindow *window = m_list->window();
    if (!window) {
        // The list may be set before it is in a window. The connection waits for a non-null
        // window, removes itself and starts over.
        m_windowConnection = connect(m_list, &QQuickItem::windowChanged, this, [this](QQuickWindow *shown) {
            if (shown) {
                disconnect(m_windowConnection);
                awaitFirstFrame();
            }
        });
        return;
    }
    // Before layout the content height can still be 0, which would look like a text that fits and
    // unlock acceptance unread.
    runAfterNextFrame(*window, this, [this] {
        m_positioned = true;
        checkScrolledToEnd();
    });
}

void ConsentScreenState::checkScrolledToEnd()
{
    if (m_reachedEnd || !m_list || !m_positioned)
        return;
    // A Flickable's content may start at an origin other than 0, so the offset is measured from
    // there.
    const double offset = m_list->property("contentY").toDouble() - m_list->property("originY").toDouble();
    const double maxOffset = m_list->property("contentHeight").toDouble() - m_list->height();
    if (!consentScrolledToEnd(offset, maxOffset))
        return;
    // Set once and never cleared: scrolling back up does not lock acceptance again.
    m_reachedEnd = true;
    emit reachedEndChanged();
    emit hintChanged();
}

void ConsentScreenState::acceptConsent()
{
    if (!m_reachedEnd)
        return;
    SettingsService &settings = SettingsService::instance();
    // Both values are set before the signal, so its receivers already find the consent in the
    // settings.
    settings.setValue(setting::consentVersion, QVariant::fromValue<qint64>(1));
    settings.setValue(setting::consentAcceptedAt, isoLocalTime(Clock::system().now()));
    emit accepted();
}

}  // namespace tovik
