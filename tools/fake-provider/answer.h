#pragma once

#include <memory>
#include <string>

namespace tovik::fake {

// What the server sends for one request: a body in memory (shared, so the large cached
// catalogue answers are never copied) or a file on disk.
struct Answer {
    int status = 200;
    std::string contentType = "application/json";
    std::shared_ptr<const std::string> body;
    std::string filePath;
    uint64_t fileSize = 0;

    static Answer json(std::string text, int status = 200)
    {
        Answer answer;
        answer.status = status;
        answer.body = std::make_shared<const std::string>(std::move(text));
        return answer;
    }
    static Answer text(int status, std::string text, std::string contentType = "text/html; charset=UTF-8")
    {
        Answer answer = json(std::move(text), status);
        answer.contentType = std::move(contentType);
        return answer;
    }
    static Answer notFound() { return text(404, "<html><body><h1>404 Not Found</h1></body></html>"); }

    uint64_t size() const { return body ? body->size() : fileSize; }
};

}  // namespace tovik::fake
