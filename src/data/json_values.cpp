#include "data/json_values.h"

#include "core/errors.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace tovik::json {

namespace {

template <typename T> T checked(simdjson::simdjson_result<T> result)
{
    T out;
    if (std::move(result).get(out) != simdjson::SUCCESS)
        throwMalformed();
    return out;
}

QString realText(double number)
{
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

// A list or object in the compact form a parsed document prints, whatever
// spacing or number spelling the source used.
QString compactForm(std::string_view raw)
{
    thread_local simdjson::dom::parser parser;
    simdjson::dom::element element;
    if (parser.parse(raw.data(), raw.size()).get(element) != simdjson::SUCCESS)
        throwMalformed();
    return QString::fromStdString(simdjson::minify(element));
}

std::optional<QString> domTextForm(simdjson::dom::element value)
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
        return realText(value.get_double().value_unsafe());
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

}  // namespace

void throwMalformed()
{
    throw ParseError(QStringLiteral("answer is not UTF-8 JSON"));
}

QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

Value readValue(simdjson::ondemand::value value)
{
    using simdjson::ondemand::json_type;
    Value out;
    switch (checked(value.type())) {
    case json_type::null:
        if (!checked(value.is_null()))
            throwMalformed();
        break;
    case json_type::string:
        out.kind = Value::Kind::text;
        out.text = checked(value.get_string());
        break;
    case json_type::boolean:
        out.kind = Value::Kind::boolean;
        out.boolean = checked(value.get_bool());
        break;
    case json_type::number: {
        simdjson::ondemand::number number = checked(value.get_number());
        switch (number.get_number_type()) {
        case simdjson::ondemand::number_type::signed_integer:
            out.kind = Value::Kind::signedInteger;
            out.signedInteger = number.get_int64();
            break;
        case simdjson::ondemand::number_type::unsigned_integer:
            out.kind = Value::Kind::unsignedInteger;
            out.unsignedInteger = number.get_uint64();
            break;
        case simdjson::ondemand::number_type::floating_point_number:
            out.kind = Value::Kind::real;
            out.real = number.get_double();
            break;
        }
        break;
    }
    case json_type::array:
        out.kind = Value::Kind::composite;
        out.text = checked(checked(value.get_array()).raw_json());
        break;
    case json_type::object:
        out.kind = Value::Kind::composite;
        out.text = checked(checked(value.get_object()).raw_json());
        break;
    }
    return out;
}

std::optional<QString> textForm(const Value &value)
{
    switch (value.kind) {
    case Value::Kind::null:
        return std::nullopt;
    case Value::Kind::text:
        return toQString(value.text);
    case Value::Kind::signedInteger:
        return QString::number(value.signedInteger);
    case Value::Kind::unsignedInteger:
        return QString::number(value.unsignedInteger);
    case Value::Kind::real:
        return realText(value.real);
    case Value::Kind::boolean:
        return QString::fromLatin1(value.boolean ? "true" : "false");
    case Value::Kind::composite:
        return compactForm(value.text);
    }
    return std::nullopt;
}

std::optional<std::string_view> textFormUtf8(const Value &value, std::string &scratch)
{
    switch (value.kind) {
    case Value::Kind::null:
        return std::nullopt;
    case Value::Kind::text:
        return value.text;
    case Value::Kind::signedInteger:
    case Value::Kind::unsignedInteger: {
        scratch.resize(24);
        const auto written = value.kind == Value::Kind::signedInteger
            ? std::to_chars(scratch.data(), scratch.data() + scratch.size(), value.signedInteger)
            : std::to_chars(scratch.data(), scratch.data() + scratch.size(), value.unsignedInteger);
        scratch.resize(size_t(written.ptr - scratch.data()));
        return std::string_view(scratch);
    }
    default:
        break;
    }
    scratch = textForm(value).value_or(QString()).toStdString();
    return std::string_view(scratch);
}

namespace {

// A text of ASCII digits with an optional minus sign, the usual spelling of
// numbers in answers, read without making a QString.
std::optional<qint64> plainDecimal(std::string_view text)
{
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    const size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size())
        return std::nullopt;
    for (size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    }
    qint64 number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

qint64 lenientInt(const Value &value)
{
    switch (value.kind) {
    case Value::Kind::signedInteger:
        return value.signedInteger;
    case Value::Kind::unsignedInteger:
        return value.unsignedInteger <= uint64_t(std::numeric_limits<qint64>::max()) ? qint64(value.unsignedInteger)
                                                                                     : 0;
    case Value::Kind::real: {
        const double number = std::trunc(value.real);
        const bool fits =
            number >= double(std::numeric_limits<qint64>::min()) && number < double(std::numeric_limits<qint64>::max());
        return fits ? qint64(number) : 0;
    }
    case Value::Kind::text: {
        if (const std::optional<qint64> plain = plainDecimal(value.text))
            return *plain;
        bool ok = false;
        const qint64 number = toQString(value.text).trimmed().toLongLong(&ok, 10);
        return ok ? number : 0;
    }
    default:
        return 0;
    }
}

std::optional<QString> firstElementText(const Value &list)
{
    if (list.kind != Value::Kind::composite || !list.text.starts_with('['))
        return std::nullopt;
    thread_local simdjson::dom::parser parser;
    simdjson::dom::array elements;
    if (parser.parse(list.text.data(), list.text.size()).get(elements) != simdjson::SUCCESS)
        throwMalformed();
    if (elements.size() == 0)
        return std::nullopt;
    return domTextForm(elements.at(0).value_unsafe());
}

}  // namespace tovik::json
