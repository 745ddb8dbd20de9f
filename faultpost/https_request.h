// One HTTPS request with the server's certificate chain and host name checked, as the crash-report
// upload needs it: POST with a body (GET without), the answer body and the status, or an internet
// error number when no answer came.
#pragma once

#include <string>

#include "platform/net/internet_error.h"

struct HttpsEndpoint {
    std::string host;
    unsigned short port = 443;
    // A PEM file of certificates trusted beside the system's authorities (a private test authority);
    // empty for the system's alone.
    std::string trustFile;
};

// Sends `body` (POST; GET when empty) to `path` with the User-Agent "Corvant Crash Reporter" and no
// content type. After a completed exchange answers true with `status` the HTTP status and `answer`
// the answer body; after a failure false with `status` one of plat_net's internet error numbers.
bool HttpsRequest(const HttpsEndpoint& endpoint, const std::string& path, const std::string& body,
                  std::string& answer, int& status);
