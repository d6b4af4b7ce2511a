#include "data/json_stream.h"

#include "data/byte_search.h"
#include "data/json_values.h"

#include <cstring>

namespace tovik::json {

namespace {

// Inside a list or object only strings and brackets matter to where the value ends.
size_t skipToQuoteOrBracket(std::string_view text, size_t from)
{
    for (; from < text.size(); ++from) {
        switch (text[from]) {
        case '"':
        case '{':
        case '}':
        case '[':
        case ']':
            return from;
        default:
            break;
        }
    }
    return from;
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
        if (m_depth > 0) {
            i = skipToQuoteOrBracket(text, i);
            if (i == text.size())
                break;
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
    const char *at = text.data() + from;
    const char *const end = text.data() + text.size();
    if (m_escape) {
        m_escape = false;
        ++at;
    }
    for (;;) {
        at = findQuoteOrBackslash(at, end);
        if (at == end)
            return text.size();
        if (*at == '"')
            break;
        // A backslash: the byte after it is escaped, perhaps in the next piece.
        if (end - at < 2) {
            m_escape = true;
            return text.size();
        }
        at += 2;
    }
    m_inString = false;
    if (m_depth == 0)
        m_done = true;
    return size_t(at - text.data()) + 1;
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
