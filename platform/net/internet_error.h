// The internet error numbers that the programs show beside a failure of an HTTPS exchange: support staff
// know them, so each kind of HttpsFailure reads as the same number in every program.
#pragma once

#include "platform/net/https_client.h"

namespace plat::net {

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

int InternetErrorOf(HttpsFailure failure);

}  // namespace plat::net
