#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tovik {

// Typed key-value store kept in memory and persisted as one file, written
// atomically on every change. A value reads back with the type it was written
// with (bool, 64-bit int, double, text, text list), also after a restart.
class PreferencesStore {
public:
    explicit PreferencesStore(QString filePath);

    // Reads the file; a missing or damaged file gives an empty store.
    void load();
    const QString &filePath() const { return m_filePath; }

    bool contains(const QString &key) const { return m_values.contains(key); }
    QStringList keys() const { return m_values.keys(); }
    QVariant value(const QString &key) const { return m_values.value(key); }
    std::optional<bool> getBool(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    std::optional<QString> getString(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;

    // Each setter changes the in-memory value at once, then persists; false when
    // the file could not be written: the old file stays, the failure is
    // recorded, and the in-memory value stays changed until a later write
    // stores it.
    bool setBool(const QString &key, bool value);
    bool setInt(const QString &key, qint64 value);
    bool setDouble(const QString &key, double value);
    bool setString(const QString &key, const QString &value);
    bool setStringList(const QString &key, const QStringList &value);
    bool remove(const QString &key);

private:
    bool set(const QString &key, QVariant value);
    bool persist() const;

    QString m_filePath;
    QHash<QString, QVariant> m_values;
};

}  // namespace tovik
