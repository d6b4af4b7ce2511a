#include "data/byte_search.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TOVIK_BYTE_SEARCH_SSE2 1
#endif

namespace tovik {

namespace {

qsizetype findPortable(QByteArrayView haystack, QByteArrayView needle, qsizetype from)
{
    const std::string_view text(haystack.data(), std::size_t(haystack.size()));
    const std::size_t found = text.find(std::string_view(needle.data(), std::size_t(needle.size())), std::size_t(from));
    return found == std::string_view::npos ? -1 : qsizetype(found);
}

// Looks at eight bytes at once while `inWord` finds none of the bytes
// wanted among them, then one at a time.
template <typename InWord, typename IsWanted>
const char *findFirst(const char *at, const char *end, InWord inWord, IsWanted isWanted)
{
    for (; end - at >= 8; at += 8) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        if (inWord(word))
            break;
    }
    while (at < end && !isWanted(*at))
        ++at;
    return at;
}

constexpr uint64_t kOnes = 0x0101010101010101;
constexpr uint64_t kHighs = 0x8080808080808080;

// Whether a byte of `word` is below `limit` (at most 0x80).
constexpr bool hasByteBelow(uint64_t word, uint8_t limit)
{
    return ((word - kOnes * limit) & ~word & kHighs) != 0;
}

constexpr bool hasByte(uint64_t word, char wanted)
{
    return hasByteBelow(word ^ (kOnes * uint8_t(wanted)), 1);
}

}  // namespace

const char *findQuoteOrBackslash(const char *at, const char *end)
{
    return findFirst(
        at, end, [](uint64_t word) { return hasByte(word, '"') || hasByte(word, '\\'); },
        [](char c) { return c == '"' || c == '\\'; });
}

const char *findJsonEscape(const char *at, const char *end)
{
    return findFirst(
        at, end, [](uint64_t word) { return hasByteBelow(word, 0x20) || hasByte(word, '"') || hasByte(word, '\\'); },
        [](char c) { return uchar(c) < 0x20 || c == '"' || c == '\\'; });
}

qsizetype findBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from)
{
    const qsizetype length = haystack.size();
    const qsizetype size = needle.size();
    if (from < 0)
        from = 0;
    if (size == 0)
        return from <= length ? from : -1;
    if (size > length - from)
        return -1;
#ifdef TOVIK_BYTE_SEARCH_SSE2
    // Blocks of sixteen start positions whose first and last bytes both fit;
    // only those are compared in full.
    const char *text = haystack.data();
    const char *pattern = needle.data();
    const __m128i first = _mm_set1_epi8(pattern[0]);
    const __m128i last = _mm_set1_epi8(pattern[size - 1]);
    qsizetype at = from;
    for (; at + size - 1 + 16 <= length; at += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + size - 1));
        unsigned mask =
            unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
        while (mask != 0) {
            const int bit = std::countr_zero(mask);
            // Up to two bytes, the first and last byte are the whole needle.
            if (size <= 2 || std::memcmp(text + at + bit + 1, pattern + 1, std::size_t(size - 2)) == 0)
                return at + bit;
            mask &= mask - 1;
        }
    }
    return findPortable(haystack, needle, at);
#else
    return findPortable(haystack, needle, from);
#endif
}

}  // namespace tovik
