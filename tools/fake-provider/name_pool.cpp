/*
 * Builds category, channel and title names from a fixed table of words in several scripts. Callers
 * pass a group number, which is wrapped into the table, and a Random whose draws pick the words
 * and endings. The class keeps no state of its own: the sequence of draws decides the names, so an
 * added or removed draw changes the names that follow for the same seed.
 */
#include "name_pool.h"

#include "random.h"

#include <array>

namespace tovik::fake {

namespace {

// The array sizes are fixed. A list with fewer words would compile but leave null pointers at its
// end, and building a std::string from one of those is undefined.
struct ScriptGroup {
    const char *prefix;
    std::array<const char *, 16> words;
    std::array<const char *, 6> sections;  // category words
};

// The position in this table is the group number. asciiSlug has its own country list in the same
// order, so a group added or moved here needs the same change there.
const std::array<ScriptGroup, 5> kGroups = {{
    {"TR",
     {"Kırmızı", "Gölge", "Şehir", "Ağaç", "Çığlık", "Işık", "Gönül", "Yıldız", "Düğün", "Öğretmen", "Güneş", "Kuş",
      "İstanbul", "Çiçek", "Dağ", "Sevgi"},
     {"Ulusal", "Spor", "Haber", "Belgesel", "Çocuk", "Müzik"}},
    {"FR",
     {"Été", "Mañana", "Coração", "Straße", "Niño", "Über", "Café", "Señorita", "Ça", "Fête", "Ärger", "Ñandú", "Ação",
      "Mère", "Cœur", "Größe"},
     {"Générale", "Deportes", "Notícias", "Nachrichten", "Cinéma", "Enfants"}},
    {"RU",
     {"Тайна", "Ночь", "Город", "Звезда", "Море", "Зима", "Дорога", "Брат", "Сердце", "Любовь", "Война", "Небо", "Река",
      "Огонь", "Ёлка", "Мир"},
     {"Эфирные", "Спорт", "Новости", "Кино", "Детские", "Музыка"}},
    {"AR",
     {"الليل", "مدينة", "نجمة", "البحر", "الصحراء", "القمر", "حب", "الطريق", "سر", "الأمل", "بيت", "الشمس", "النهر",
      "ذهب", "قلب", "الزمن"},
     {"رياضة", "أخبار", "أفلام", "أطفال", "منوعات", "وثائقي"}},
    {"EN",
     {"Night", "City", "Star", "River", "Storm", "Secret", "Road", "Fire", "Heart", "Winter", "Shadow", "Gold", "Ocean",
      "Dream", "Hunter", "Rock & Roll"},
     {"General", "Sports", "News", "Documentary", "Kids", "Music"}},
}};

// Each ending carries its own leading space, so the empty one adds nothing to the name.
const std::array<const char *, 5> kQualities = {"", " HD", " FHD", " 4K", " SD"};

const ScriptGroup &groupAt(int group)
{
    // Wraps any group number into the table: with five groups, 7 gives 7 % 5 = 2, the "RU" entry.
    // Callers can count categories upward without a limit.
    return kGroups[static_cast<size_t>(group) % kGroups.size()];
}

}  // namespace

int NamePool::groupCount()
{
    return static_cast<int>(kGroups.size());
}

std::string NamePool::prefix(int group)
{
    return groupAt(group).prefix;
}

std::string NamePool::word(int group, Random &random)
{
    const auto &words = groupAt(group).words;
    return words[static_cast<size_t>(random.below(static_cast<int>(words.size())))];
}

std::string NamePool::categoryName(int group, int index, const char *kindWord)
{
    const auto &g = groupAt(group);
    // The section wraps on its own length of six. Group 0 with index 6 is back at "Ulusal" and
    // gets the number 6 / 5 + 1 = 2 below, which makes "TR | Ulusal 2" when there is no kind word.
    std::string name = std::string(g.prefix) + " | " + g.sections[static_cast<size_t>(index) % g.sections.size()];
    if (kindWord && *kindWord)
        name += std::string(" ") + kindWord;
    // Several categories of one group would otherwise share a name.
    if (index >= static_cast<int>(kGroups.size()))
        name.append(" ").append(std::to_string(index / static_cast<int>(kGroups.size()) + 1));
    return name;
}

// Joins prefix, one or two words, then "TV" or a number, and a quality ending, as in "FR: Café TV
// HD".
std::string NamePool::channelName(int group, Random &random)
{
    std::string name = prefix(group) + ": " + word(group, random);
    if (random.chance(40))
        name.append(" ").append(word(group, random));
    if (random.chance(50))
        name += " TV";
    else
        name.append(" ").append(std::to_string(random.between(1, 9)));
    name += kQualities[static_cast<size_t>(random.below(static_cast<int>(kQualities.size())))];
    return name;
}

std::string NamePool::titleName(int group, Random &random)
{
    std::string name = word(group, random) + " " + word(group, random);
    if (random.chance(10))
        name += " 🎬";
    // Quotes go on last, so they also enclose the picture sign. Whoever writes the title into JSON
    // has to escape them.
    if (random.chance(5))
        name = "\"" + name + "\"";
    return name;
}

// Plain ASCII whatever the script of the group: group 0 with index 12 gives "ch12.tr".
std::string NamePool::asciiSlug(int group, int index)
{
    static const std::array<const char *, 5> countries = {"tr", "fr", "ru", "ar", "uk"};
    return "ch" + std::to_string(index) + "." + countries[static_cast<size_t>(group) % countries.size()];
}

}  // namespace tovik::fake
