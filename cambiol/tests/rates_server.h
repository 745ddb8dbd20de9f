// The shared loopback HTTPS server standing in for the rates service: where the reader finds it, and how
// often it was asked for a target.
#pragma once

#include <algorithm>
#include <string>

#include "cambiol/https_reader.h"
#include "platform/net/tests/test_server.h"

namespace cambiol::test {

using plat::net::testing::TestServer;

inline HttpsEndpoint Endpoint(const TestServer& server) {
    return HttpsEndpoint{"127.0.0.1", std::to_string(server.Port()), TestServer::CaFile()};
}

inline int Requests(const TestServer& server, const std::string& target) {
    const std::vector<std::string> targets = server.Targets();
    return static_cast<int>(std::count(targets.begin(), targets.end(), target));
}

}  // namespace cambiol::test
