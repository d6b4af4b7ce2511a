#pragma once

#include <string>
#include <string_view>

// Lines of UTF-8 text read as bytes, without a UTF-16 copy of the text.
namespace tovik {

// The code point whose sequence starts at `at` in valid UTF-8; `at` moves past it.
inline char32_t nextCodePoint(std::string_view utf8, size_t &at)
{
    char32_t c = static_cast<unsigned char>(utf8[at++]);
    if (c < 0x80)
        return c;
    const int continuations = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    c &= 0x3Fu >> continuations;
    for (int i = 0; i < continuations; ++i)
        c = (c << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3Fu);
    return c;
}

// Valid UTF-8 without the white space at either end that QStringView::trimmed
// drops (QChar::isSpace, so U+00A0 and U+3000 too).
std::string_view trimmedUtf8(std::string_view utf8);

// Each byte as its Latin-1 character, appended in UTF-8.
void appendLatin1AsUtf8(std::string_view latin1, std::string &out);

// Cuts bytes handed in chunks into lines at "\n", each trimmed, and checks
// that they are strict UTF-8 as Qt's decoder reads it (no overlong forms, no
// surrogates, no sequence cut off). A line that a chunk's end cuts is joined
// first, so where the chunks end changes nothing. A byte-order mark at the
// start of a line is dropped, as the decoder drops the one before the first.
// A line longer than kMaxLineBytes is no text a list holds but a hostile one:
// it is not gathered, and is handed on empty, so its reader drops the entry it
// belongs to and reads on.
class Utf8Lines {
public:
    static constexpr size_t kMaxLineBytes = 4 << 20;

    // Hands each non-empty line of the chunk to `take`, and an empty one for each line too long; false, with nothing
    // more handed on, at the first line that is not UTF-8.
    template <typename Take> bool feed(std::string_view chunk, Take &&take)
    {
        size_t newline = chunk.find('\n');
        if (newline == std::string_view::npos) {
            gather(chunk);
            return true;
        }
        // The first line may have begun in the chunk before: it is checked alone.
        if (!takeLine(chunk.substr(0, newline), take))
            return false;
        chunk.remove_prefix(newline + 1);
        // The whole lines after it checked in one pass, which is far quicker
        // than one call a line; only when they fail is each line checked, to
        // stop at the first that is not UTF-8.
        const size_t lastNewline = chunk.rfind('\n');
        const bool checked = lastNewline != std::string_view::npos && isUtf8(chunk.substr(0, lastNewline));
        for (newline = chunk.find('\n'); newline != std::string_view::npos; newline = chunk.find('\n')) {
            if (!takeLine(chunk.substr(0, newline), take, checked))
                return false;
            chunk.remove_prefix(newline + 1);
        }
        gather(chunk);
        return true;
    }

    // After the last chunk: the line after the last "\n", or false when it is
    // not UTF-8 (a text that ends inside a sequence, for one).
    template <typename Take> bool finish(Take &&take) { return takeLine({}, take); }

private:
    // The start of a line that goes on in the next chunk, while it is not too long.
    void gather(std::string_view start)
    {
        if (m_overlong || m_partial.size() + start.size() > kMaxLineBytes) {
            m_overlong = true;
            std::string().swap(m_partial);
        } else {
            m_partial.append(start);
        }
    }

    template <typename Take> bool takeLine(std::string_view end, Take &take, bool checked = false)
    {
        if (m_overlong || m_partial.size() + end.size() > kMaxLineBytes) {
            m_overlong = false;
            m_partial.clear();
            take(std::string_view());
            return true;
        }
        std::string_view whole = end;
        if (!m_partial.empty()) {
            m_partial.append(end);
            whole = m_partial;
        }
        const bool utf8 = checked || isUtf8(whole);
        if (utf8) {
            const std::string_view line = trimmedLine(whole);
            if (!line.empty())
                take(line);
        }
        m_partial.clear();
        return utf8;
    }

    static bool isUtf8(std::string_view text);
    // The line trimmed, without byte-order marks at its start.
    static std::string_view trimmedLine(std::string_view line);

    std::string m_partial;  // the start of a line that goes on in the next chunk
    bool m_overlong = false;  // the line going on is too long: the rest of it is skipped
};

}  // namespace tovik
