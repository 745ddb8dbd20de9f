// One HTTPS request with the server's certificate chain and host name checked, as the crash-report
// upload needs it: POST with a body (GET without), the answer body and the status, or an internet
// error number when no answer came.
#pragma once

#include <string>

struct HttpsEndpoint {
    std::string host;
    unsigned short port = 443;
    // A PEM file of certificates trusted beside the system's authorities (a private test authority);
    // empty for the system's alone.
    std::string trustFile;
};

// Internet error numbers that `status` carries when no HTTP answer came; support staff know them.
enum InternetError {
    kInternetTimeout = 12002,
    kInternetNameNotResolved = 12007,
    kInternetCannotConnect = 12029,
    kInternetConnectionAborted = 12030,
    kInternetCertificateDateInvalid = 12037,
    kInternetCertificateNameInvalid = 12038,
    kInternetInvalidAuthority = 12045,
    kInternetInvalidServerResponse = 12152,
    kInternetSecurityChannelError = 12157,
};

// Sends `body` (POST; GET when empty) to `path` with the User-Agent "Corvant Crash Reporter" and no
// content type. After a completed exchange answers true with `status` the HTTP status and `answer`
// the answer body; after a failure false with `status` one of the InternetError numbers.
bool HttpsRequest(const HttpsEndpoint& endpoint, const std::string& path, const std::string& body,
                  std::string& answer, int& status);
