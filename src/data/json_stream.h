#pragma once

#include <QtGlobal>
#include <functional>
#include <simdjson.h>
#include <string_view>
#include <vector>

// JSON arrays read from text that arrives piece by piece (a network answer,
// a file read in chunks): elements are cut out as they complete and parsed in
// batches, so no copy of the whole text and no tree of the whole document is kept.
namespace tovik::json {

// Finds where one JSON value ends. It follows strings, escapes and nesting
// only; checking the value itself is left to the parser.
class ValueScanner {
public:
    // How many bytes at the front of `text` belong to the value. A scalar ends
    // before the byte that stops it, which is not counted.
    size_t scan(std::string_view text);
    bool done() const { return m_done; }
    bool started() const { return m_started; }

private:
    size_t scanString(std::string_view text, size_t from);

    int m_depth = 0;
    bool m_inString = false;
    bool m_escape = false;
    bool m_started = false;
    bool m_done = false;
};

// The elements of one JSON array, fed the text after its opening "[". They
// are copied into one reused padded buffer, and each full batch is parsed
// with simdjson On-Demand and handed over element by element, in order.
class ArrayStream {
public:
    using ElementHandler = std::function<void(simdjson::ondemand::value)>;
    static constexpr size_t kBatchBytes = 256 << 10;

    explicit ArrayStream(ElementHandler handler, size_t batchBytes = kBatchBytes);

    // Takes what it can of `text` and answers how many bytes it used: all of
    // them, or those up to and with the closing "]". Throws ParseError for
    // text that cannot continue the array.
    size_t feed(std::string_view text);
    // The closing "]" was read and every element handed over.
    bool closed() const { return m_state == State::closed; }

private:
    enum class State { firstElementOrEnd, element, separatorOrEnd, nextElement, closed };

    void append(std::string_view bytes);
    void flush();

    ElementHandler m_handler;
    size_t m_batchBytes;
    State m_state = State::firstElementOrEnd;
    ValueScanner m_scanner;
    std::vector<char> m_buffer;
    size_t m_used = 0;
    size_t m_batchElements = 0;
    simdjson::ondemand::parser m_parser;
};

// JSON white space, the only bytes allowed around values.
inline bool isJsonSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The position of the first byte from `from` on that is no white space.
size_t skipSpace(std::string_view text, size_t from);

}  // namespace tovik::json
