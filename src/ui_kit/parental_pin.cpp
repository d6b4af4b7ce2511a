/*
 * Compares typed PINs with the stored one, takes a new PIN typed twice, and shows the dialog for
 * each. openDialog() creates a QML dialog and ties it to a DialogRelay, whose single answer
 * completes a promise; askParentalPin() and showSetPinDialog() return that promise's future. The
 * two state classes stand apart from this path: they react to edits and report success through
 * accepted() or chosen(). ParentalPin wraps the free functions for QML and turns each future into
 * a callback.
 */
#include "ui_kit/parental_pin.h"

#include "core/errors.h"
#include "core/settings_service.h"
#include "core/translator.h"

#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <memory>

namespace tovik {

namespace {

constexpr int kPinLength = 4;

// Passes a dialog's `done` value on, once.
class DialogRelay : public QObject {
    Q_OBJECT

public:
    DialogRelay(QObject *dialog, std::function<void(const QVariant &)> finish)
        : QObject(dialog), m_finish(std::move(finish))
    {}
    // Answers for a dialog destroyed before its `done`, for instance with its screen; after
    // answer() there is nothing left to call.
    ~DialogRelay() override { finish(QVariant()); }

public slots:
    void answer(const QVariant &value)
    {
        finish(value);
        parent()->deleteLater();
    }

private:
    void finish(const QVariant &value)
    {
        // m_finish is emptied before the call, so a finish that leads back here, or the destructor
        // later, finds it empty.
        if (m_finish)
            std::exchange(m_finish, nullptr)(value);
    }

    std::function<void(const QVariant &)> m_finish;
};

// Opens a dialog of the module over `screen` and hands its `done` value to
// `finish` once: when it closes, or an invalid value when the screen takes it away.
void openDialog(QQuickItem *screen, const char *file, const QVariantMap &properties,
                std::function<void(const QVariant &)> finish)
{
    QQmlEngine *engine = screen ? qmlEngine(screen) : nullptr;
    // Without an engine or a window the answer comes at once, before openDialog() returns.
    if (!engine || !screen->window()) {
        finish(QVariant());
        return;
    }
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Tovik/UiKit/") + QLatin1String(file)));
    if (component.isError()) {
        qWarning() << "dialog could not be loaded" << component.errors();
        finish(QVariant());
        return;
    }
    QVariantMap initial = properties;
    // The `parent` property places the dialog visually; setParent() below makes the screen own it,
    // so the dialog is destroyed with the screen.
    initial.insert(QStringLiteral("parent"), QVariant::fromValue(screen));
    QObject *dialog = component.createWithInitialProperties(initial, qmlContext(screen));
    if (!dialog) {
        qWarning() << "dialog could not be created" << component.errors();
        finish(QVariant());
        return;
    }
    dialog->setParent(screen);
    auto *relay = new DialogRelay(dialog, std::move(finish));
    // The dialog is known here only as a QObject, so its signal has to be connected by name.
    QObject::connect(dialog, SIGNAL(done(QVariant)), relay, SLOT(answer(QVariant)));
    QMetaObject::invokeMethod(dialog, "open");
}

// Shared because std::function needs a copyable callable and a QPromise can only be moved.
template <typename T> std::shared_ptr<QPromise<T>> startedPromise()
{
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

template <typename T> void fulfil(QPromise<T> &promise, T value)
{
    promise.addResult(std::move(value));
    promise.finish();
}

}  // namespace

bool pinMatches(const SettingsService &settings, const QString &entry)
{
    if (settings.parentalPinUnknown())
        return false;
    const QString stored = settings.getString(setting::parentalPin, QString());
    return !stored.isEmpty() && stored == entry;
}

bool pinMatches(const QString &entry)
{
    return pinMatches(SettingsService::instance(), entry);
}

void ParentalPinState::edited(const QString &text)
{
    if (text != m_text) {
        m_text = text;
        emit textChanged();
    }
    // A wrong PIN empties m_text in check(); an edit echoing that back is equal and has size 0, so
    // nothing loops.
    if (m_text.size() == kPinLength)
        check();
}

void ParentalPinState::check()
{
    if (pinMatches(m_text)) {
        if (m_unlocksRun)
            setParentalUnlocked(true);
        emit accepted();
        return;
    }
    // pinMatches() gives false for an unknown PIN and for a wrong one, so the cause is asked for
    // again to choose the message.
    const bool unknown = SettingsService::instance().parentalPinUnknown();
    m_error = tovik::tr(unknown ? QStringLiteral("pin_cannot_be_checked") : QStringLiteral("pin_wrong_pin"));
    m_text.clear();
    emit errorChanged();
    emit textChanged();
}

void SetPinState::editedFirst(const QString &text)
{
    if (text == m_first)
        return;
    m_first = text;
    emit firstChanged();
}

void SetPinState::editedRepeat(const QString &text)
{
    if (text != m_repeat) {
        m_repeat = text;
        emit repeatChanged();
    }
    if (m_repeat.size() == kPinLength)
        check();
}

void SetPinState::check()
{
    // With 3 characters in the first field the repeat is kept; a mismatch further down clears the
    // repeat and keeps the first.
    if (m_first.size() != kPinLength) {
        setError(tovik::tr(QStringLiteral("pin_pin_must_four_digits")));
        return;
    }
    if (m_repeat == m_first) {
        emit chosen(m_first);
        return;
    }
    setError(tovik::tr(QStringLiteral("pin_two_pins_do_not_match")));
    m_repeat.clear();
    emit repeatChanged();
}

void SetPinState::setError(const QString &error)
{
    m_error = error;
    emit errorChanged();
}

QFuture<bool> askParentalPin(QQuickItem *screen, const QString &title, PinEntry entry)
{
    auto promise = startedPromise<bool>();
    // openDialog() may fulfil the promise before future() is taken; the shared state keeps the
    // result. An invalid value converts to false.
    openDialog(screen, "ParentalPinDialog.qml",
               {{QStringLiteral("title"), title}, {QStringLiteral("unlocksRun"), entry == PinEntry::unlocksRun}},
               [promise](const QVariant &result) { fulfil(*promise, result.toBool()); });
    return promise->future();
}

QFuture<std::optional<QString>> showSetPinDialog(QQuickItem *screen)
{
    auto promise = startedPromise<std::optional<QString>>();
    // An invalid value converts to an empty string, which becomes "no PIN".
    openDialog(screen, "SetPinDialog.qml", {}, [promise](const QVariant &result) {
        const QString pin = result.toString();
        fulfil(*promise, pin.isEmpty() ? std::nullopt : std::optional<QString>(pin));
    });
    return promise->future();
}

ParentalPin::ParentalPin(QObject *parent) : QObject(parent)
{
    connect(&ParentalLock::instance(), &ParentalLock::unlockedChanged, this, &ParentalPin::parentalUnlockedChanged);
}

bool ParentalPin::parentalUnlocked() const
{
    // The member hides the free function of the same name; without `tovik::` this would call
    // itself.
    return tovik::parentalUnlocked();
}

void ParentalPin::setParentalUnlocked(bool unlocked)
{
    tovik::setParentalUnlocked(unlocked);
}

bool ParentalPin::pinMatches(const QString &entry) const
{
    return tovik::pinMatches(entry);
}

void ParentalPin::askParentalPin(QQuickItem *screen, const QString &title, QJSValue callback)
{
    // Tied to `this`: the continuation runs in its thread and is dropped if it is destroyed first.
    endUnwatched(tovik::askParentalPin(screen, title, PinEntry::unlocksRun).then(this, [callback](bool ok) mutable {
        if (callback.isCallable())
            callback.call({QJSValue(ok)});
    }));
}

void ParentalPin::showSetPinDialog(QQuickItem *screen, QJSValue callback)
{
    endUnwatched(tovik::showSetPinDialog(screen).then(this, [callback](const std::optional<QString> &pin) mutable {
        if (callback.isCallable())
            callback.call({pin ? QJSValue(*pin) : QJSValue(QJSValue::NullValue)});
    }));
}

}  // namespace tovik

#include "parental_pin.moc"
