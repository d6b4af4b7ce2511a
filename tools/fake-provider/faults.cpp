/*
 * Decides which requests a fault covers and rewrites their finished answers. The server picks the
 * first match, then calls applyFault once the regular answer is built.
 */
#include "faults.h"

namespace tovik::fake {

bool keyMatches(const std::string &match, const RequestKey &key)
{
    if (!match.empty() && match.front() == '/')
        return key.path.compare(0, match.size(), match) == 0;
    // Empty text reaching this line means the login call, whose action is empty; faultMatches
    // handles it earlier, because there it means every request.
    return key.api && key.action == match;
}

bool faultMatches(const Fault &fault, const RequestKey &key)
{
    return fault.match.empty() || keyMatches(fault.match, key);
}

void applyFault(const Fault &fault, Answer &answer)
{
    if (fault.invalidJson) {
        // A proxy's error page where JSON was expected.
        answer = Answer::text(answer.status,
                              "<html><head><title>502 Bad Gateway</title></head>"
                              "<body><center><h1>502 Bad Gateway</h1></center></body></html>");
    } else if (fault.nonUtf8) {
        // Valid JSON apart from Latin-1 bytes ("Türkçe", "Café") where UTF-8 belongs.
        answer = Answer::json("[{\"category_id\":\"1\",\"category_name\":\"T\xFCrk\xE7"
                              "e\"},"
                              "{\"category_id\":\"2\",\"category_name\":\"Caf\xE9\"}]",
                              answer.status);
    } else if (fault.status != 0) {
        answer = Answer::text(fault.status, "<html><body><h1>" + std::to_string(fault.status) + "</h1></body></html>");
    }
    // Comes after the body is chosen, so invalidJson together with status 503 sends the HTML page
    // with 503.
    if (fault.status != 0)
        answer.status = fault.status;
}

}  // namespace tovik::fake
