#include "sports_generator.h"

#include "json_writer.h"
#include "random.h"

#include <httplib.h>

#include <ctime>

namespace tovik::fake {

namespace {

const char *const kTeams[] = {"Kartal SK",          "Boğaziçi FK", "Anadolu Gücü", "Deniz Spor",
                              "Yıldız \"Kırmızı\"", "Kuzey {A}",   "Güney Birlik", "Ova Gençlik"};
const char *const kSports[] = {"Futbol", "Basketbol", "Voleybol", "Tenis", "Amerikan Futbolu", "Hentbol"};
const char *const kChannels[] = {"Spor 1 HD", "TR: Spor 2", "Spor Max 1 [FHD]", "Arena Sport", "Maç TV"};

void writeEvent(JsonWriter &json, const std::string &day, int index, Random &random)
{
    const int minutes = 30 + index * 110;  // 00:30 onwards, spread over the day
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
    const char *home = kTeams[random.below(8)];
    const char *away = kTeams[random.below(8)];
    json.beginObject()
        .field("id", int64_t(900000 + index))
        .field("home_name", home)
        .field("away_name", away)
        .field("name", std::string(home) + " - " + away)
        .field("date_time", day + " " + time + ":00")
        .field("sport_name", kSports[index % 6])
        .field("league_name", index % 3 == 0 ? "Kupa {Final} \\ \"Grup\"" : "Süper Lig")
        .field("event_type_id", 1)
        .field("event_type_name", "Match");
    json.key("channels").beginArray();
    for (int c = 0; c < 1 + index % 3; ++c)
        json.beginObject().field("name", kChannels[(index + c) % 5]).endObject();
    json.endArray().endObject();
}

void writeEvents(JsonWriter &json, const std::string &day, uint32_t seed)
{
    Random random{seed, 7};
    json.beginArray();
    for (int index = 0; index < kSportsEventsPerDay; ++index)
        writeEvent(json, day, index, random);
    // Entries that are not matches.
    json.beginObject()
        .field("home_name", "")
        .field("away_name", "")
        .field("name", "Günün Özeti")
        .field("date_time", day + " 12:00:00")
        .field("sport_name", "Program")
        .field("league_name", "Stüdyo")
        .endObject();
    json.beginObject()
        .field("home_name", "Kartal SK")
        .field("away_name", "Deniz Spor")
        .field("name", "Basın toplantısı")
        .field("date_time", day + " 13:00:00")
        .field("sport_name", "Futbol")
        .field("league_name", "Süper Lig")
        .field("event_type_id", 2)
        .endObject();
    json.endArray();
}

std::string localDay()
{
    const time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[40];  // room for any int the format could be given
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    return text;
}

}  // namespace

std::string sportsEventsJson(const std::string &day, uint32_t seed)
{
    std::string out;
    JsonWriter json(out);
    writeEvents(json, day, seed);
    return out;
}

std::string sportsHomePage(const std::string &day, uint32_t seed)
{
    std::string state;
    JsonWriter json(state);
    json.beginObject();
    json.key("meta").beginObject().field("title", "Bugün {canlı} \"maçlar\" }").field("path", "a\\\"}{").endObject();
    json.key("common").beginObject().key("events");
    writeEvents(json, day, seed);
    json.endObject().endObject();
    return "<!doctype html><html><head><meta charset=\"utf-8\"><title>Maçlar</title></head><body>"
           "<div id=\"app\">{}</div><script>window.__INITIAL_STATE__="
        + state + ";window.__CONFIG__={\"theme\":\"dark\"};</script></body></html>";
}

Answer sportsApiAnswer(uint32_t seed, const httplib::Request &request)
{
    const std::string day = request.has_param("day") ? request.get_param_value("day") : localDay();
    return Answer::json("{\"data\":" + sportsEventsJson(day, seed) + "}");
}

Answer sportsHomePageAnswer(uint32_t seed)
{
    return Answer::text(200, sportsHomePage(localDay(), seed));
}

}  // namespace tovik::fake
