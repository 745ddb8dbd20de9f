/*
 * Maps each HttpsFailure onto one of the kInternet error codes, so HTTPS failures reach callers as
 * those codes.
 */
#include "platform/net/internet_error.h"

namespace plat::net {

int InternetErrorOf(HttpsFailure failure)
{
    switch (failure) {
    case HttpsFailure::NameNotResolved:
        return kInternetNameNotResolved;
    case HttpsFailure::CannotConnect:
        return kInternetCannotConnect;
    case HttpsFailure::Timeout:
        return kInternetTimeout;
    case HttpsFailure::UntrustedCertificate:
        return kInternetInvalidAuthority;
    case HttpsFailure::CertificateName:
        return kInternetCertificateNameInvalid;
    case HttpsFailure::CertificateDate:
        return kInternetCertificateDateInvalid;
    case HttpsFailure::SecureChannel:
        return kInternetSecurityChannelError;
    case HttpsFailure::ConnectionAborted:
        return kInternetConnectionAborted;
    case HttpsFailure::InvalidAnswer:
    // Too-long and malformed answers share one code, so that code does not tell them apart.
    case HttpsFailure::AnswerTooLong:
        return kInternetInvalidServerResponse;
    }
    // Reached only for a value outside the enumerators; it then reads as an aborted connection.
    return kInternetConnectionAborted;
}

}  // namespace plat::net
