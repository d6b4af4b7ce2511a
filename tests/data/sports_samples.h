/*
 * Constant answers for sports listing tests: single events that differ in how type, sport, league
 * or teams are given, a list around one day, and page texts with an embedded state object, some of
 * them malformed.
 */
#pragma once

// Listing answers of the sports tests; kept apart because moc cannot read raw strings.
namespace sports_samples {

inline constexpr char kTypeTwo[] = R"({"home_name":"A","away_name":"B","event_type_id":2})";
// The id is a JSON string here but a number in kTypeTwo, so a reader meets both forms.
inline constexpr char kTypeOne[] = R"({"home_name":"A","away_name":"B","event_type_id":"1"})";
inline constexpr char kTypeNameMatch[] = R"({"home_name":"A","away_name":"B","event_type_name":" Match "})";
inline constexpr char kTypeNameOther[] = R"({"home_name":"A","away_name":"B","event_type_name":"Show"})";
// Id and name disagree, so the result shows which of the two is looked at first.
inline constexpr char kTypeIdBeforeName[] =
    R"({"home_name":"A","away_name":"B","event_type_id":1,"event_type_name":"Show"})";
inline constexpr char kProgramSport[] = R"({"home_name":"A","away_name":"B","sport_name":"Program"})";
inline constexpr char kProgrammeLeague[] = R"({"league_name":"TV PROGRAMI","event_type_id":1})";
// The away name is one space, which counts as missing only once it is trimmed.
inline constexpr char kNoAwayTeam[] = R"({"home_name":"A","away_name":" ","event_type_id":2})";
inline constexpr char kNothingKnown[] = R"({"home_name":"A","away_name":"B"})";
// Centred on 2024-01-05, with events at 23:30 the day before and 00:10 the day after. Other
// entries bring a UTC time, an unreadable date, a bare number instead of an object, and channels
// without a usable name.
inline constexpr char kTodayListing[] = R"([
            {"home_name":" Kartal ","away_name":"Deniz","name":"Kartal - Deniz","date_time":"2024-01-05 20:00:00",
             "league_name":" Lig ","sport_name":" Futbol ","event_type_id":1,
             "channels":[{"name":" Spor 1 "},{"name":""},"x",{"id":3},{"name":"Spor 2"}]},
            {"home_name":"","away_name":"","name":"Gala Gecesi","date_time":"2024-01-05 09:00:00"},
            {"home_name":"Yalniz","away_name":"","name":"","date_time":"2024-01-05 10:00:00"},
            {"home_name":"A","away_name":"B","date_time":"2024-01-04 23:30:00","event_type_id":1},
            {"home_name":"A","away_name":"B","date_time":"2024-01-06 00:10:00","event_type_id":1},
            {"home_name":"A","away_name":"B","date_time":"2024-01-05T20:30:00Z","event_type_id":1},
            {"home_name":"A","away_name":"B","date_time":"bugün","event_type_id":1},
            {"home_name":"A","away_name":"B","date_time":"2024-01-05 12:00:00","event_type_id":2},
            7
        ])";
// Braces and an escaped quote sit inside strings, and "u" ends in an escaped backslash, so
// counting braces finds the end of the object only if strings and escapes are followed.
inline constexpr char kPageState[] = R"({"meta":{"t":"} { \" }","u":"\\"},"common":{"events":[{"name":"E {1}"}]}})";
inline constexpr char kEventsNotAList[] = R"(window.__INITIAL_STATE__={"common":{"events":{}}})";
inline constexpr char kNoCommon[] = R"(window.__INITIAL_STATE__={"other":1})";
// The only closing brace lies inside the string, so the object never ends.
inline constexpr char kUnclosedState[] = R"(window.__INITIAL_STATE__={"a":"})";
// The braces balance, but the trailing comma makes the JSON invalid, so this fails at parsing
// instead of at finding the end.
inline constexpr char kInvalidState[] = R"(window.__INITIAL_STATE__={"a":1,})";
inline constexpr char kEmptyData[] = R"({"data":[]})";

}  // namespace sports_samples
