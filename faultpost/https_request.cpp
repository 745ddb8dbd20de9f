// The upload's exchange over plat_net's HTTPS client; a failure becomes the internet error number that
// support staff know.
#include "faultpost/https_request.h"

#include "platform/net/https_client.h"

namespace {

// What the system allows a step of the exchange before it gives up.
constexpr unsigned kStepTimeoutMs = 60000;
// The answer is a short text; anything beyond this is not a crash-report server speaking.
constexpr std::size_t kAnswerLimit = 1024 * 1024;

}  // namespace

bool HttpsRequest(const HttpsEndpoint& endpoint, const std::string& path, const std::string& body,
                  std::string& answer, int& status) {
    plat::net::HttpsOptions options;
    options.host = endpoint.host;
    options.port = endpoint.port;
    options.extraCaFile = endpoint.trustFile;
    options.userAgent = "Corvant Crash Reporter";
    options.timeoutMs = kStepTimeoutMs;
    try {
        plat::net::HttpsClient client(options);
        const auto response = body.empty() ? client.Get(path) : client.Post(path, body);
        answer = response->ReadAll(kAnswerLimit);
        status = response->Status();
        return true;
    } catch (const plat::net::HttpsError& error) {
        status = plat::net::InternetErrorOf(error.Failure());
        return false;
    }
}
