#include "data/json_values.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace tovik::json {

QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::optional<simdjson::dom::element> field(simdjson::dom::object object, std::string_view key)
{
    simdjson::dom::element value;
    if (object.at_key(key).get(value) != simdjson::SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<QString> textForm(simdjson::dom::element value)
{
    using simdjson::dom::element_type;
    switch (value.type()) {
    case element_type::STRING:
        return toQString(value.get_string().value_unsafe());
    case element_type::INT64:
        return QString::number(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return QString::number(value.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return QString::number(value.get_double().value_unsafe(), 'g', QLocale::FloatingPointShortest);
    case element_type::BOOL:
        return QString::fromLatin1(value.get_bool().value_unsafe() ? "true" : "false");
    case element_type::NULL_VALUE:
        return std::nullopt;
    case element_type::ARRAY:
    case element_type::OBJECT:
        return QString::fromStdString(simdjson::minify(value));
    }
    return std::nullopt;
}

QString textOf(simdjson::dom::object object, std::string_view key)
{
    const auto value = field(object, key);
    return value ? textForm(*value).value_or(QString()) : QString();
}

QString SharedTexts::text(std::string_view utf8)
{
    const QByteArray key = QByteArray::fromRawData(utf8.data(), qsizetype(utf8.size()));
    const auto found = m_texts.constFind(key);
    if (found != m_texts.constEnd())
        return *found;
    QString text = toQString(utf8);
    if (m_texts.size() < kCapacity)
        m_texts.insert(QByteArray(utf8.data(), qsizetype(utf8.size())), text);
    return text;
}

std::optional<QString> SharedTexts::textForm(simdjson::dom::element value)
{
    std::string_view utf8;
    if (value.get_string().get(utf8) == simdjson::SUCCESS)
        return text(utf8);
    return json::textForm(value);
}

qint64 lenientInt(simdjson::dom::element value)
{
    using simdjson::dom::element_type;
    switch (value.type()) {
    case element_type::INT64:
        return value.get_int64().value_unsafe();
    case element_type::UINT64: {
        const uint64_t number = value.get_uint64().value_unsafe();
        return number <= uint64_t(std::numeric_limits<qint64>::max()) ? qint64(number) : 0;
    }
    case element_type::DOUBLE: {
        const double number = std::trunc(value.get_double().value_unsafe());
        const bool fits = number >= double(std::numeric_limits<qint64>::min())
            && number < double(std::numeric_limits<qint64>::max());
        return fits ? qint64(number) : 0;
    }
    case element_type::STRING: {
        bool ok = false;
        const qint64 number = toQString(value.get_string().value_unsafe()).trimmed().toLongLong(&ok, 10);
        return ok ? number : 0;
    }
    default:
        return 0;
    }
}

qint64 lenientIntOf(simdjson::dom::object object, std::string_view key)
{
    const auto value = field(object, key);
    return value ? lenientInt(*value) : 0;
}

}  // namespace tovik::json
