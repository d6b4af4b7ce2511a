#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <simdjson.h>
#include <string_view>

// Lenient readers of JSON values written by outside sources, which give the
// same field as text in one answer and as a number in the next.
namespace tovik::json {

QString toQString(std::string_view utf8);

// The member's value; nothing when the key is missing.
std::optional<simdjson::dom::element> field(simdjson::dom::object object, std::string_view key);

// The value as text: a text as it is, a number in decimal, a boolean as
// "true"/"false", a list or object as compact JSON; nothing for null.
std::optional<QString> textForm(simdjson::dom::element value);
// textForm of the member, "" when it is missing or null.
QString textOf(simdjson::dom::object object, std::string_view key);

// An integer as it is, a real truncated, a text holding a decimal integer
// parsed; anything else 0.
qint64 lenientInt(simdjson::dom::element value);
qint64 lenientIntOf(simdjson::dom::object object, std::string_view key);

// The values of the named members, found in one walk over the object instead
// of one search per name; of repeated keys the first counts, as with a look-up by key.
template <size_t N>
class Members {
public:
    Members(simdjson::dom::object object, const std::array<std::string_view, N> &names)
    {
        for (const simdjson::dom::key_value_pair member : object) {
            for (size_t i = 0; i < N; ++i) {
                if (names[i] == member.key) {
                    if (!m_present[i]) {
                        m_present[i] = true;
                        m_values[i] = member.value;
                    }
                    break;
                }
            }
        }
    }

    // Nothing when the member is missing.
    const simdjson::dom::element *value(size_t index) const { return m_present[index] ? &m_values[index] : nullptr; }

private:
    bool m_present[N] = {};
    simdjson::dom::element m_values[N];
};

// Equal short texts read through one pool share a single QString (categories,
// ratings: few values over many items). It stops taking new texts once full,
// so texts that are all different cost no more than reading them directly.
class SharedTexts {
public:
    QString text(std::string_view utf8);
    // textForm, with texts shared.
    std::optional<QString> textForm(simdjson::dom::element value);

private:
    static constexpr qsizetype kCapacity = 4096;
    QHash<QByteArray, QString> m_texts;
};

}  // namespace tovik::json
