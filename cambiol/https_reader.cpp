#include "cambiol/https_reader.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/net/internet_error.h"

namespace {

constexpr const char* kAgent = "Cours de change mensuels";

std::optional<std::uint16_t> PortNumber(const std::string& text) {
    std::uint16_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port == 0) return std::nullopt;
    return port;
}

}  // namespace

CReadHtmlFile::CReadHtmlFile() = default;
CReadHtmlFile::~CReadHtmlFile() = default;

void CReadHtmlFile::Fail(int error, const std::string& text) {
    lastError_ = error;
    lastErrorText_ = text;
}

void CReadHtmlFile::Fail(const plat::net::HttpsError& error) {
    Fail(plat::net::InternetErrorOf(error.Failure()), error.what());
}

std::string CReadHtmlFile::ServerName() const {
    return endpoint_.port == "443" ? endpoint_.host : endpoint_.host + ":" + endpoint_.port;
}

bool CReadHtmlFile::Connect(const HttpsEndpoint& endpoint) {
    endpoint_ = endpoint;
    response_.reset();
    const std::optional<std::uint16_t> port = PortNumber(endpoint.port);
    if (!port) {
        client_.reset();  // no request may reach the server this reader was connected to before
        Fail(plat::net::kInternetCannotConnect, "cannot connect to " + endpoint.host + ": no port " + endpoint.port);
        return false;
    }
    plat::net::HttpsOptions options;
    options.host = endpoint.host;
    options.port = *port;
    options.extraCaFile = endpoint.caFile;
    options.userAgent = kAgent;
    options.timeoutMs = kStepTimeoutMs;
    // Once a connection was opened, a later request may open one again, now to this endpoint.
    const bool connectedOnce = client_ != nullptr;
    client_ = std::make_unique<plat::net::HttpsClient>(std::move(options));
    try {
        client_->Connect();
    } catch (const plat::net::HttpsError& error) {
        Fail(error);
        if (!connectedOnce) client_.reset();
        return false;
    }
    return true;
}

bool CReadHtmlFile::Get(const std::string& path) {
    path_ = path;
    status_.clear();
    response_.reset();
    if (!client_) {
        Fail(ENOTCONN, "not connected");
        return false;
    }
    // Each request has a connection of its own: the client opens a new one when the last is used up.
    try {
        response_ = client_->Get("/" + path);
    } catch (const plat::net::HttpsError& error) {
        Fail(error);
        return false;
    }
    const int status = response_->Status();
    if (status != 200) {
        response_.reset();
        status_ = std::to_string(status);
        Fail(status, "HTTP " + status_);
        return false;
    }
    return true;
}

bool CReadHtmlFile::ReadAll(std::string& out) {
    out.clear();
    if (!response_) {
        Fail(ENOTCONN, "no request");
        return false;
    }
    // An answer without a length is read to the end of the connection, up to the limit; a cut or a short
    // answer is no answer: it is never taken for the whole.
    const std::optional<std::uint64_t> length = response_->ContentLength();
    try {
        out = response_->ReadAll(length ? static_cast<std::size_t>(*length) : kMaxUnsizedAnswer);
    } catch (const plat::net::HttpsError& error) {
        out.clear();
        response_.reset();
        Fail(error);
        return false;
    }
    response_.reset();
    return true;
}

void CReadHtmlFile::CloseRequest() { response_.reset(); }
