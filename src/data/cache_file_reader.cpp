#include "data/cache_file_reader.h"

#include "data/catalog_json.h"

#include <algorithm>

namespace tovik {

namespace {

const QByteArray kItemsKey = QByteArrayLiteral("\"items\"");
const QByteArray kVersionKey = QByteArrayLiteral("\"version\"");
const QByteArray kFormatKey = QByteArrayLiteral("\"format\"");
const QByteArray kSavedAtKey = QByteArrayLiteral("\"savedAt\"");
const QByteArray kCategoriesKey = QByteArrayLiteral("\"categories\"");

// One short member's value, parsed on its own.
simdjson::dom::element parsedMember(simdjson::dom::parser &parser, const QByteArray &raw)
{
    simdjson::dom::element value;
    if (parser.parse(raw.constData(), size_t(raw.size())).get(value) != simdjson::SUCCESS)
        json::throwMalformed();
    return value;
}

}  // namespace

CacheFileReader::CacheFileReader(const CacheReadJob &job)
    : m_job(job), m_mask(job.secrets), m_unmask([this](QByteArrayView url) {
          m_guessedMarks = m_guessedMarks || AddressMask::holdsGuessedMark(url);
          return m_mask.unmasked(url);
      }),
      m_items([this](simdjson::ondemand::value value) { takeItem(value); })
{}

void CacheFileReader::feed(std::string_view bytes)
{
    size_t at = 0;
    while (at < bytes.size())
        at = step(bytes, at);
}

size_t CacheFileReader::step(std::string_view bytes, size_t at)
{
    if (m_state != State::key && m_state != State::member && m_state != State::items) {
        at = json::skipSpace(bytes, at);
        if (at == bytes.size())
            return at;
    }
    const char c = bytes[at];
    switch (m_state) {
    case State::start:
        if (c != '{')
            json::throwMalformed();
        m_state = State::keyOrEnd;
        return at + 1;
    case State::keyOrEnd:
        if (c == '}' && m_firstMember) {
            m_state = State::end;
            return at + 1;
        }
        if (c != '"')
            json::throwMalformed();
        m_key.clear();
        m_scanner = json::ValueScanner();
        m_state = State::key;
        return at;
    case State::key: {
        const size_t used = m_scanner.scan(bytes.substr(at));
        m_key.append(bytes.data() + at, qsizetype(used));
        if (m_scanner.done())
            m_state = State::colon;
        return at + used;
    }
    case State::colon:
        if (c != ':')
            json::throwMalformed();
        m_state = State::value;
        return at + 1;
    case State::value:
        beginValue(c);
        return m_state == State::items ? at + 1 : at;
    case State::member: {
        const size_t used = m_scanner.scan(bytes.substr(at));
        if (m_value)
            m_value->append(bytes.data() + at, qsizetype(used));
        if (m_scanner.done()) {
            if (!m_scanner.started())
                json::throwMalformed();
            m_state = State::separatorOrEnd;
        }
        return at + used;
    }
    case State::items: {
        const size_t used = m_items.feed(bytes.substr(at));
        if (m_items.closed())
            m_state = State::separatorOrEnd;
        return at + used;
    }
    case State::separatorOrEnd:
        m_firstMember = false;
        if (c == ',')
            m_state = State::keyOrEnd;
        else if (c == '}')
            m_state = State::end;
        else
            json::throwMalformed();
        return at + 1;
    case State::end:
        break;
    }
    json::throwMalformed();
}

void CacheFileReader::beginValue(char first)
{
    // Of repeated keys the first counts.
    const bool seen = m_members.contains(m_key) || (m_itemsRead && m_key == kItemsKey);
    if (!seen && first == '[' && m_key == kItemsKey) {
        checkHeader();
        m_itemsRead = true;
        m_state = State::items;
        return;
    }
    m_scanner = json::ValueScanner();
    m_value = seen ? nullptr : &m_members[m_key];
    m_state = State::member;
}

void CacheFileReader::checkHeader() const
{
    simdjson::dom::parser parser;
    if (const auto version = m_members.constFind(kVersionKey); version != m_members.cend()) {
        const simdjson::dom::element value = parsedMember(parser, *version);
        if (!value.is_int64() || value.get_int64().value_unsafe() != kCatalogFileVersion)
            json::throwMalformed();
    }
    if (const auto format = m_members.constFind(kFormatKey); format != m_members.cend()) {
        std::string_view text;
        if (parsedMember(parser, *format).get(text) != simdjson::SUCCESS || json::toQString(text) != m_job.formatKey)
            json::throwMalformed();
    }
    if (const auto savedAt = m_members.constFind(kSavedAtKey); savedAt != m_members.cend()) {
        if (!parsedMember(parser, *savedAt).is_int64())
            json::throwMalformed();
    }
}

void CacheFileReader::takeItem(simdjson::ondemand::value value)
{
    simdjson::ondemand::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return;
    if (!appendItemJson(object, m_store, m_unmask))
        json::throwMalformed();
}

CachedSection CacheFileReader::finish()
{
    const QList<QByteArray> required = {kVersionKey, kFormatKey, kSavedAtKey, kCategoriesKey};
    if (m_state != State::end || !m_itemsRead
        || std::any_of(required.cbegin(), required.cend(),
                       [&](const QByteArray &key) { return !m_members.contains(key); }))
        json::throwMalformed();
    checkHeader();

    simdjson::dom::parser parser;
    CachedSection cached;
    cached.savedAt =
        QDateTime::fromMSecsSinceEpoch(parsedMember(parser, m_members.value(kSavedAtKey)).get_int64().value_unsafe());

    const simdjson::padded_string categoriesText(m_members.value(kCategoriesKey).toStdString());
    simdjson::ondemand::parser categoriesParser;
    simdjson::ondemand::document document;
    simdjson::ondemand::array categories;
    if (categoriesParser.iterate(categoriesText).get(document) != simdjson::SUCCESS
        || document.get_array().get(categories) != simdjson::SUCCESS)
        json::throwMalformed();
    for (auto element : categories) {
        simdjson::ondemand::value value;
        simdjson::ondemand::object object;
        if (element.get(value) != simdjson::SUCCESS)
            json::throwMalformed();
        if (value.get_object().get(object) == simdjson::SUCCESS)
            m_section.categories.append(readCategoryJson(object));
    }
    m_section.items = itemsOf(m_store.finish());
    cached.section = std::move(m_section);
    cached.guessedMarks = m_guessedMarks;
    return cached;
}

}  // namespace tovik
