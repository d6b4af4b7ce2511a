/*
 * Keeps settings in a hash and mirrors the whole hash to one JSON file. Each value is stored as a
 * small object whose key names its type, written by encode and read by decode, so that the getters
 * can insist on the exact type. Setters change the hash first and then rewrite the entire file
 * through persist. load replaces the hash with the file's content, so it has to come before the
 * first write, which would otherwise leave only the newly set values in the file.
 */
#include "core/preferences_store.h"

#include "core/atomic_file.h"
#include "core/failure_log.h"
#include "core/translator.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tovik {

namespace {

// The value when it is stored with exactly type T (no conversion).
template <typename T> std::optional<T> typedValue(const QVariant &value)
{
    // QVariant would gladly convert, say, the text "1" to a number; comparing types first prevents
    // that. A missing key gives an invalid variant, which matches no T and so reads as nothing.
    if (value.metaType() == QMetaType::fromType<T>())
        return value.value<T>();
    return std::nullopt;
}

// Each value is stored with its type tag; 64-bit integers as text so that no
// digit is lost to JSON's doubles.
QJsonValue encode(const QVariant &value)
{
    QJsonObject o;
    switch (value.typeId()) {
    case QMetaType::Bool:
        o["b"] = value.toBool();
        break;
    case QMetaType::LongLong:
        o["i"] = QString::number(value.toLongLong());
        break;
    case QMetaType::Double:
        o["d"] = value.toDouble();
        break;
    case QMetaType::QStringList:
        o["l"] = QJsonArray::fromStringList(value.toStringList());
        break;
    default:
        // Plain text ends up here; the public setters pass no type beyond these five.
        o["s"] = value.toString();
        break;
    }
    return o;
}

QVariant decode(const QJsonValue &json)
{
    const QJsonObject o = json.toObject();
    if (o.contains("b") && o["b"].isBool())
        return o["b"].toBool();
    if (o.contains("i")) {
        bool ok = false;
        // The number has to be stored as text: a JSON number under "i" gives an empty string here,
        // fails to convert and yields an invalid value.
        const qint64 v = o["i"].toString().toLongLong(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    // A whole value such as 2.0 may be written as 2, but the tag still brings it back as a double.
    if (o.contains("d") && o["d"].isDouble())
        return o["d"].toDouble();
    if (o.contains("l") && o["l"].isArray()) {
        QStringList list;
        for (const QJsonValue &item : o["l"].toArray())
            list << item.toString();
        return list;
    }
    if (o.contains("s") && o["s"].isString())
        return o["s"].toString();
    return {};
}

}  // namespace

PreferencesStore::PreferencesStore(QString filePath) : m_filePath(std::move(filePath)) {}

void PreferencesStore::load()
{
    // Cleared before opening, so that a failed read leaves no values from an earlier load.
    m_values.clear();
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        // An entry that does not decode is skipped alone and the others still load; the next write
        // then leaves it out of the file.
        const QVariant v = decode(it.value());
        if (v.isValid())
            m_values.insert(it.key(), v);
    }
}

std::optional<bool> PreferencesStore::getBool(const QString &key) const
{
    return typedValue<bool>(m_values.value(key));
}

std::optional<qint64> PreferencesStore::getInt(const QString &key) const
{
    return typedValue<qint64>(m_values.value(key));
}

std::optional<double> PreferencesStore::getDouble(const QString &key) const
{
    return typedValue<double>(m_values.value(key));
}

std::optional<QString> PreferencesStore::getString(const QString &key) const
{
    return typedValue<QString>(m_values.value(key));
}

std::optional<QStringList> PreferencesStore::getStringList(const QString &key) const
{
    return typedValue<QStringList>(m_values.value(key));
}

bool PreferencesStore::setBool(const QString &key, bool value)
{
    return set(key, value);
}
bool PreferencesStore::setInt(const QString &key, qint64 value)
{
    // The type must be exactly qint64: getInt compares types, and encode knows integers only as
    // LongLong.
    return set(key, QVariant::fromValue<qint64>(value));
}
bool PreferencesStore::setDouble(const QString &key, double value)
{
    return set(key, value);
}
bool PreferencesStore::setString(const QString &key, const QString &value)
{
    return set(key, value);
}
bool PreferencesStore::setStringList(const QString &key, const QStringList &value)
{
    return set(key, value);
}

bool PreferencesStore::remove(const QString &key)
{
    // Removing an absent key changes nothing, so it counts as success without touching the file.
    if (!m_values.remove(key))
        return true;
    return persist();
}

bool PreferencesStore::set(const QString &key, QVariant value)
{
    m_values.insert(key, std::move(value));
    return persist();
}

bool PreferencesStore::persist() const
{
    // Built from all values, so a change whose own write failed goes out with the next one that
    // succeeds.
    QJsonObject root;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        root.insert(it.key(), encode(it.value()));
    QString error;
    if (writeFileAtomically(m_filePath, QJsonDocument(root).toJson(QJsonDocument::Compact), &error))
        return true;
    // Callers that drop the answer still leave a trace of the lost change.
    FailureLog::instance().recordFailure(tr(QStringLiteral("settings_not_saved")), error);
    return false;
}

}  // namespace tovik
