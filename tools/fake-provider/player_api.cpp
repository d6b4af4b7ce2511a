/*
 * Answers the calls of the player interface, choosing the response by the "action" parameter. A
 * replacement set for the action comes first, then the credentials are compared, then a table maps
 * the action to its builder. Lists come from the catalogue as shared text, while login, info and
 * guide answers are built for each call. The replacements sit behind a mutex, so they can be
 * changed while requests are being served.
 */
#include "player_api.h"

#include "json_writer.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <functional>

namespace tovik::fake {

namespace {

int64_t unixNow()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A missing parameter reads as empty text and gives the fallback, as do "10x" and a number too
// large for int. A negative number is passed on as it is.
int intParam(const httplib::Request &request, const char *name, int fallback)
{
    const std::string text = request.get_param_value(name);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

void ActionOverrides::set(const std::string &action, Answer answer)
{
    std::lock_guard lock(mutex_);
    answers_[action] = std::move(answer);
}

// Copies the answer while the lock is held, so a later set for the same action cannot change what
// the caller got. `answer` stays untouched when nothing is found.
bool ActionOverrides::find(const std::string &action, Answer &answer) const
{
    std::lock_guard lock(mutex_);
    const auto it = answers_.find(action);
    if (it == answers_.end())
        return false;
    answer = it->second;
    return true;
}

std::string PlayerApi::wrongLoginJson()
{
    return R"({"user_info":{"auth":0}})";
}

std::string PlayerApi::loginJson() const
{
    const int64_t now = unixNow();
    const int64_t day = 86400;
    std::string out;
    JsonWriter json(out);
    json.beginObject().key("user_info").beginObject();
    json.field("username", options_.user).field("password", options_.password).field("message", "");
    json.field("auth", 1).field("status", "Active");
    // Cuts the time to a UTC midnight and adds 90 days, so the expiry date stays the same for a
    // whole day. For 1700000000 that is day 19675, plus 90 gives 19765, times 86400 gives
    // 1707696000.
    json.field("exp_date", std::to_string((now / day + 90) * day));
    json.field("is_trial", "0").field("active_cons", "0").field("created_at", "1650000000");
    json.field("max_connections", "2");
    json.key("allowed_output_formats").beginArray().text("m3u8").text("ts").text("rtmp").endArray();
    json.endObject();

    char timeNow[32];
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm parts{};
    // gmtime_r writes into the local `parts`; plain gmtime uses a shared buffer that requests on
    // other threads could overwrite.
    gmtime_r(&t, &parts);
    std::strftime(timeNow, sizeof timeNow, "%Y-%m-%d %H:%M:%S", &parts);
    json.key("server_info").beginObject();
    json.field("url", "127.0.0.1").field("port", std::to_string(port_)).field("https_port", "");
    json.field("server_protocol", "http").field("rtmp_port", "").field("timezone", "UTC");
    // Both fields come from the one `now` read at the top, so the number and the text name the
    // same second.
    json.field("timestamp_now", now).field("time_now", timeNow).key("process").boolean(true);
    json.endObject().endObject();
    return out;
}

Answer PlayerApi::answer(const httplib::Request &request) const
{
    const std::string action = request.get_param_value("action");
    Answer overridden;
    // Looked up before the credentials, so a replacement is returned for a wrong login too. The
    // login call can be replaced under the empty action.
    if (overrides_.find(action, overridden))
        return overridden;
    if (request.get_param_value("username") != options_.user
        || request.get_param_value("password") != options_.password)
        return Answer::json(wrongLoginJson());

    using Build = std::function<Answer()>;
    // Passes on the catalogue's pointer, so a large list is not copied for each request. The other
    // fields of the Answer keep their defaults.
    const auto shared = [](std::shared_ptr<const std::string> body) {
        Answer answer;
        answer.body = std::move(body);
        return answer;
    };
    // The table holds functions, so only the matching entry does any work. They capture locals by
    // reference, which is sound because they run before this method returns. The empty name is the
    // login call.
    const std::pair<const char *, Build> actions[] = {
        {"", [&] { return Answer::json(loginJson()); }},
        {"get_live_categories", [&] { return shared(catalogue_.categoriesJson(CatalogueMode::Live)); }},
        {"get_live_streams", [&] { return shared(catalogue_.streamsJson(CatalogueMode::Live)); }},
        {"get_vod_categories", [&] { return shared(catalogue_.categoriesJson(CatalogueMode::Movies)); }},
        {"get_vod_streams", [&] { return shared(catalogue_.streamsJson(CatalogueMode::Movies)); }},
        {"get_series_categories", [&] { return shared(catalogue_.categoriesJson(CatalogueMode::Series)); }},
        {"get_series", [&] { return shared(catalogue_.streamsJson(CatalogueMode::Series)); }},
        {"get_vod_info", [&] { return Answer::json(catalogue_.vodInfoJson(request.get_param_value("vod_id"))); }},
        {"get_series_info",
         [&] { return Answer::json(catalogue_.seriesInfoJson(request.get_param_value("series_id"))); }},
        {"get_short_epg",
         [&] {
             return Answer::json(catalogue_.shortEpgJson(request.get_param_value("stream_id"),
                                                         intParam(request, "limit", 4), unixNow()));
         }},
    };
    for (const auto &[name, build] : actions) {
        if (action == name)
            return build();
    }
    // An unknown action with the right credentials gets an empty list, not an error.
    return Answer::json("[]");
}

}  // namespace tovik::fake
