#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>

// Lenient readers of JSON values written by outside sources, which give the
// same field as text in one answer and as a number in the next. Values come
// from simdjson On-Demand documents.
namespace tovik::json {

QString toQString(std::string_view utf8);

// Throws ParseError: the text is no UTF-8 JSON, or not of the shape it must have.
[[noreturn]] void throwMalformed();

// One member's value, read while its document is walked. Texts and composite
// values point into the parser's and the document's buffers, so a Value
// lives only as long as the batch it came from.
struct Value {
    enum class Kind { null, text, signedInteger, unsignedInteger, real, boolean, composite };
    Kind kind = Kind::null;
    std::string_view text;  // a text, or a list or object as written
    int64_t signedInteger = 0;
    uint64_t unsignedInteger = 0;
    double real = 0;
    bool boolean = false;

    bool isNull() const { return kind == Kind::null; }
};

// Throws ParseError when the value is not valid JSON.
Value readValue(simdjson::ondemand::value value);

// The value as text: a text as it is, a number in decimal, a boolean as
// "true"/"false", a list or object as compact JSON; nothing for null.
std::optional<QString> textForm(const Value &value);

// textForm as UTF-8: a text as it is, other values written into `scratch`,
// which the result may point into.
std::optional<std::string_view> textFormUtf8(const Value &value, std::string &scratch);

// An integer as it is, a real truncated, a text holding a decimal integer
// parsed; anything else 0.
qint64 lenientInt(const Value &value);

// The text form of the first element of a list; nothing for an empty list or
// a value that is no list.
std::optional<QString> firstElementText(const Value &list);

// The values of the named members, found in one walk over the object instead
// of one search per name; of repeated keys the first counts, as with a look-up
// by key. Throws ParseError for a malformed object.
template <size_t N>
class Members {
public:
    Members(simdjson::ondemand::object object, const std::array<std::string_view, N> &names)
    {
        for (auto member : object) {
            std::string_view key;
            if (member.unescaped_key().get(key) != simdjson::SUCCESS)
                throwMalformed();
            for (size_t i = 0; i < N; ++i) {
                // Length and first letter rule out most names without a call to compare them.
                if (names[i].size() == key.size() && (key.empty() || names[i][0] == key[0]) && names[i] == key) {
                    if (!m_present[i]) {
                        m_present[i] = true;
                        m_values[i] = readValue(member.value());
                    }
                    break;
                }
            }
        }
    }

    // Nothing when the member is missing.
    const Value *value(size_t index) const { return m_present[index] ? &m_values[index] : nullptr; }

private:
    bool m_present[N] = {};
    Value m_values[N];
};

}  // namespace tovik::json
