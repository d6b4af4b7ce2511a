#include "data/json_stream.h"

#include "data/json_values.h"

#include <cstdint>
#include <cstring>

namespace tovik::json {

namespace {

// The first quote or backslash in [at, end), or end. Eight bytes are looked
// at together while none of them is one (the zero-byte test on the word
// xor-ed with each), the last few one at a time.
const char *findQuoteOrBackslash(const char *at, const char *end)
{
    constexpr uint64_t kOnes = 0x0101010101010101;
    constexpr uint64_t kHighs = 0x8080808080808080;
    for (; end - at >= 8; at += 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        const uint64_t quotes = word ^ (kOnes * '"');
        const uint64_t backslashes = word ^ (kOnes * '\\');
        if ((((quotes - kOnes) & ~quotes) | ((backslashes - kOnes) & ~backslashes)) & kHighs)
            break;
    }
    while (at < end && *at != '"' && *at != '\\')
        ++at;
    return at;
}

}  // namespace

size_t ValueScanner::scan(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && !m_done) {
        if (m_inString) {
            i = scanString(text, i);
            continue;
        }
        const char c = text[i];
        switch (c) {
        case '"':
            m_inString = true;
            m_started = true;
            ++i;
            break;
        case '{':
        case '[':
            ++m_depth;
            m_started = true;
            ++i;
            break;
        case '}':
        case ']':
            if (m_depth == 0) {
                m_done = true;
                return i;
            }
            ++i;
            if (--m_depth == 0)
                m_done = true;
            break;
        case ',':
            if (m_depth == 0) {
                m_done = true;
                return i;
            }
            ++i;
            break;
        default:
            if (isJsonSpace(c)) {
                if (m_depth == 0 && m_started) {
                    m_done = true;
                    return i;
                }
            } else {
                m_started = true;
            }
            ++i;
        }
    }
    return i;
}

size_t ValueScanner::scanString(std::string_view text, size_t from)
{
    if (m_escape) {
        m_escape = false;
        return from + 1;
    }
    const char *const end = text.data() + text.size();
    const char *const stop = findQuoteOrBackslash(text.data() + from, end);
    if (stop == end)
        return text.size();
    const size_t after = size_t(stop - text.data()) + 1;
    if (*stop == '\\') {
        m_escape = true;
        return after;
    }
    m_inString = false;
    if (m_depth == 0)
        m_done = true;
    return after;
}

size_t skipSpace(std::string_view text, size_t from)
{
    while (from < text.size() && isJsonSpace(text[from]))
        ++from;
    return from;
}

ArrayStream::ArrayStream(ElementHandler handler, size_t batchBytes)
    : m_handler(std::move(handler)), m_batchBytes(batchBytes)
{}

size_t ArrayStream::feed(std::string_view text)
{
    size_t i = 0;
    while (m_state != State::closed) {
        if (m_state != State::element) {
            i = skipSpace(text, i);
            if (i == text.size())
                break;
        }
        const char c = text[i];
        switch (m_state) {
        case State::firstElementOrEnd:
        case State::nextElement:
            if (c == ']' && m_state == State::firstElementOrEnd) {
                ++i;
                m_state = State::closed;
                break;
            }
            if (c == ',' || c == ']' || c == '}' || c == ':')
                throwMalformed();
            m_scanner = ValueScanner();
            append(m_batchElements == 0 ? "[" : ",");
            m_state = State::element;
            break;
        case State::element: {
            const size_t used = m_scanner.scan(text.substr(i));
            append(text.substr(i, used));
            i += used;
            if (!m_scanner.done())
                return i;
            if (!m_scanner.started())
                throwMalformed();
            ++m_batchElements;
            m_state = State::separatorOrEnd;
            if (m_used >= m_batchBytes)
                flush();
            break;
        }
        case State::separatorOrEnd:
            if (c == ',') {
                m_state = State::nextElement;
            } else if (c == ']') {
                m_state = State::closed;
                flush();
            } else {
                throwMalformed();
            }
            ++i;
            break;
        case State::closed:
            break;
        }
    }
    return i;
}

void ArrayStream::append(std::string_view bytes)
{
    const size_t needed = m_used + bytes.size() + 1 + simdjson::SIMDJSON_PADDING;
    if (m_buffer.size() < needed)
        m_buffer.resize(std::max(needed, m_buffer.size() + m_buffer.size() / 2));
    std::memcpy(m_buffer.data() + m_used, bytes.data(), bytes.size());
    m_used += bytes.size();
}

void ArrayStream::flush()
{
    if (m_batchElements == 0)
        return;
    append("]");
    simdjson::ondemand::document document;
    simdjson::ondemand::array elements;
    if (m_parser.iterate(m_buffer.data(), m_used, m_buffer.size()).get(document) != simdjson::SUCCESS
        || document.get_array().get(elements) != simdjson::SUCCESS)
        throwMalformed();
    for (auto element : elements) {
        simdjson::ondemand::value value;
        if (element.get(value) != simdjson::SUCCESS)
            throwMalformed();
        m_handler(value);
    }
    m_used = 0;
    m_batchElements = 0;
}

}  // namespace tovik::json
