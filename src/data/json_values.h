#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <bit>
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

// The names a reader looks for, with the names of each length listed, so a
// key is compared only with the few names it could be.
template <size_t N> class MemberNames {
    static_assert(N <= 32);

public:
    constexpr MemberNames(const std::array<std::string_view, N> &names) : m_names(names)
    {
        for (size_t i = 0; i < N; ++i)
            m_ofLength[std::min(names[i].size(), kLongest)] |= uint32_t(1) << i;
    }

    // The index of the name `key` is, or N.
    size_t find(std::string_view key) const
    {
        for (uint32_t candidates = m_ofLength[std::min(key.size(), kLongest)]; candidates != 0;
             candidates &= candidates - 1) {
            const auto i = size_t(std::countr_zero(candidates));
            if (m_names[i] == key)
                return i;
        }
        return N;
    }

private:
    static constexpr size_t kLongest = 31;  // longer names share the last list
    std::array<std::string_view, N> m_names;
    std::array<uint32_t, kLongest + 1> m_ofLength{};
};

// The values of the named members, found in one walk over the object instead
// of one search per name; of repeated keys the first counts, as with a look-up
// by key. Throws ParseError for a malformed object.
template <size_t N> class Members {
public:
    Members(simdjson::ondemand::object object, const MemberNames<N> &names)
    {
        for (auto member : object) {
            std::string_view key;
            if (member.unescaped_key().get(key) != simdjson::SUCCESS)
                throwMalformed();
            const size_t i = names.find(key);
            if (i < N && !m_present[i]) {
                m_present[i] = true;
                m_values[i] = readValue(member.value());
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
