/*
 * Wraps one HTTPS client for the launcher. Connect reports an unreachable server in the error
 * window. Get keeps a single current response, which ReadAll, ReadLine and Read drain. pending_
 * holds bytes that ReadLine fetched past a line break, so every reader takes from it before the
 * response.
 */
#include "netholm/read_html_file.h"

#include "netholm/error_box.h"
#include "netholm/launcher_texts.h"

namespace netholm {

namespace {

// Only host, port, extra CA file and agent are set; every other option keeps the client's default.
plat::net::HttpsOptions OptionsFor(const ServerSettings& settings, const std::string& agent)
{
    plat::net::HttpsOptions options;
    options.host = settings.host;
    options.port = settings.port;
    options.extraCaFile = settings.trustedCaFile;
    options.userAgent = agent;
    return options;
}

}  // namespace

std::string RequestTarget(const std::string& path) { return path.starts_with('/') ? path : "/" + path; }

CReadHtmlFile::CReadHtmlFile(const ServerSettings& settings, const std::string& agent)
    : client_(OptionsFor(settings, agent))
{
}

CReadHtmlFile::~CReadHtmlFile() = default;

bool CReadHtmlFile::Connect()
{
    try {
        client_.Connect();
        return true;
    } catch (const plat::net::HttpsError&) {
        // The no-internet text, as the other failures to reach the server show it.
        ShowErrorBox(IDS_NO_SERVER, Host(), {}, IDS_NO_INTERNET, 0);
        return false;
    }
}

bool CReadHtmlFile::Get(const std::string& path)
{
    // Drops the previous response and its read-ahead bytes first, so lines of an older answer
    // never leak into this one.
    CloseRequest();
    try {
        request_ = client_.Get(RequestTarget(path));
    } catch (const plat::net::HttpsError&) {
        return false;
    }
    if (request_->Status() != 200)
        return false;
    auto length = request_->ContentLength();
    length_ = length ? static_cast<std::int64_t>(*length) : -1;
    return true;
}

bool CReadHtmlFile::Exists(const std::string& path)
{
    try {
        return client_.Get(RequestTarget(path))->Status() == 200;
    } catch (const plat::net::HttpsError&) {
        return false;
    }
}

bool CReadHtmlFile::ReadAll(std::string& text)
{
    // Read-ahead bytes from ReadLine come first and count against the same cap; for example, 1000
    // pending bytes leave kTextAnswerCap - 1000 for the response.
    text = std::move(pending_);
    pending_.clear();
    if (request_) {
        if (text.size() > kTextAnswerCap)
            throw plat::net::HttpsError(plat::net::HttpsFailure::AnswerTooLong, "the answer is too long");
        text += request_->ReadAll(kTextAnswerCap - text.size());
    }
    return true;
}

bool CReadHtmlFile::ReadLine(std::string& line)
{
    std::size_t end;
    // Fills pending_ 4096 bytes at a time until it holds a break or the answer ends. For pending
    // "ab\r\ncd" the call yields "ab" and keeps "cd".
    while ((end = pending_.find('\n')) == std::string::npos) {
        char part[4096];
        std::size_t n = request_ ? request_->Read(part, sizeof part) : 0;
        if (n == 0)
            break;
        if (pending_.size() + n > kTextAnswerCap)
            throw plat::net::HttpsError(plat::net::HttpsFailure::AnswerTooLong, "a line of the answer is too long");
        pending_.append(part, n);
    }
    // A last line without a break is still returned once; only an empty remainder ends the
    // reading.
    if (end == std::string::npos) {
        if (pending_.empty())
            return false;
        line = std::move(pending_);
        pending_.clear();
        return true;
    }
    line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    if (line.ends_with('\r'))
        line.pop_back();
    return true;
}

std::size_t CReadHtmlFile::Read(char* buffer, std::size_t count)
{
    // Returns only read-ahead bytes while any are left, even when there are fewer than count, so
    // ReadLine and Read can be mixed in order.
    if (!pending_.empty()) {
        std::size_t n = std::min(count, pending_.size());
        pending_.copy(buffer, n);
        pending_.erase(0, n);
        return n;
    }
    return request_ ? request_->Read(buffer, count) : 0;
}

bool CReadHtmlFile::CloseRequest()
{
    request_.reset();
    pending_.clear();
    return true;
}

}  // namespace netholm
