#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <string_view>

namespace tovik {

// Compact JSON text in the order the members are written (QJsonDocument
// sorts keys). The caller keeps the nesting balanced.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    void key(std::string_view name);  // plain ASCII names only
    void value(QStringView text);
    void value(const QString &text) { value(QStringView(text)); }
    void value(QByteArrayView utf8);  // a text already in UTF-8
    // One text given in two pieces, as the catalogue store keeps addresses.
    void value(QByteArrayView head, QByteArrayView tail);
    void value(const char *) = delete;  // write texts as QString
    void value(qint64 number);
    void value(int number) { value(qint64(number)); }
    void value(bool flag);
    void nullValue();

    template <typename T> void member(std::string_view name, const T &v)
    {
        key(name);
        value(v);
    }

    QByteArray take() { return std::move(m_out); }
    const QByteArray &text() const { return m_out; }
    void reserve(qsizetype bytes) { m_out.reserve(bytes); }
    // Drops the text written so far and keeps its room, for a writer whose
    // text goes out in pieces; what is open stays open.
    void clearText() { m_out.resize(0); }

private:
    char *grow(qsizetype bytes);  // the next `bytes` bytes of the text, to be filled
    // The same for a key, value or element, after the comma it needs.
    char *next(qsizetype bytes);
    void appendEscaped(QByteArrayView utf8);

    QByteArray m_out;
    bool m_needsComma = false;
};

}  // namespace tovik
