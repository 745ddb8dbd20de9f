// The launcher's only client of the distribution server: connect, one current GET request with its
// announced length, a separate existence test, and reading the current answer whole, by lines or in
// parts. Every answer is read to its end; reading more than the cap of the call fails.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "netholm/server_settings.h"
#include "platform/net/https_client.h"

namespace netholm {

constexpr std::size_t kTextAnswerCap = 1 << 20;  // bytes of a configuration, page or digest answer

class CReadHtmlFile {
public:
    // `agent` is the application name, sent as the User-Agent.
    CReadHtmlFile(const ServerSettings& settings, const std::string& agent);
    virtual ~CReadHtmlFile();

    // Opens a checked connection to the server; on failure shows the error window (no server, with the
    // host, under the no-internet text) and answers false.
    bool Connect();
    // Sends a GET for the server path; true when it was answered with status 200 (the answer then stays
    // the current one, its length stored). A failure to connect or send gives false.
    bool Get(const std::string& path);
    // Whether a GET of the path is answered with 200; the current request and length stay as they were.
    bool Exists(const std::string& path);
    // The announced Content-Length of the current answer; -1 when it announces none.
    std::int64_t GetLength() const { return length_; }
    // The rest of the current answer. Throws HttpsError when it is cut or longer than kTextAnswerCap.
    bool ReadAll(std::string& text);
    // The next line without its line break; false at the end. Throws HttpsError as ReadAll.
    bool ReadLine(std::string& line);
    // Up to `count` bytes of the current answer; 0 at its end. Throws HttpsError.
    std::size_t Read(char* buffer, std::size_t count);
    bool CloseRequest();

    const std::string& Host() const { return client_.Options().host; }

private:
    plat::net::HttpsClient client_;
    std::unique_ptr<plat::net::HttpsResponse> request_;
    std::string pending_;  // bytes read ahead by ReadLine
    std::int64_t length_ = 0;
};

// A server path as a request target: a leading '/' is added when missing.
std::string RequestTarget(const std::string& path);

}  // namespace netholm
