/*
 * Builds one mark name per instance name and uses it with plat::SingleInstance to test for, claim
 * or signal the running instance. The constructor fixes markName_ once. PreviousInstanceRunning
 * only probes by claiming and releasing at once, TrackFirstInstanceRunning claims and keeps the
 * mark in mark_, and Receive and Fd work only while mark_ is held. ActivatePreviousInstance sends
 * kActivate to whatever listens under the same name.
 */
#include "cambiol/instance_checker.h"

#include "cambiol/cambiol_ids.h"
#include "libquessa/md5.h"
#include "platform/base/cformat.h"
#include "platform/base/single_instance.h"
#include "platform/rc/module.h"

namespace {

// A socket name has little room: the instance name goes into it as its digest.
std::string Digest(const std::string& text) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    unsigned char digest[16];
    MD5Final(digest, &context);
    std::string hex;
    // Two hex characters per digest byte, so every mark name has the same length, however long the
    // table path is.
    for (unsigned char byte : digest) hex += plat::FormatC("%02x", byte);
    return hex;
}

}  // namespace

CInstanceChecker::CInstanceChecker(const std::string& name) {
    std::string instance = name;
    // A path such as C:\data\x.tcc becomes C__data_x.tcc before hashing, so names that differ only
    // in these characters share one mark.
    for (char& c : instance)
        if (c == ':' || c == '\\' || c == '/') c = '_';
    if (instance.empty()) instance = rc::LoadString(IDS_APP_NAME);
    markName_ = "cambiol-" + Digest("CInstanceChecker_MMF__" + instance);
}

CInstanceChecker::~CInstanceChecker() = default;

bool CInstanceChecker::PreviousInstanceRunning() {
    if (mark_) return false;
    mark_ = plat::SingleInstance::Claim(markName_);
    const bool previous = mark_ == nullptr;
    // Only a test: the mark is taken for good by TrackFirstInstanceRunning.
    mark_.reset();
    return previous;
}

bool CInstanceChecker::ActivatePreviousInstance() const { return plat::SendToRunningInstance(markName_, kActivate); }

bool CInstanceChecker::TrackFirstInstanceRunning() {
    if (!mark_) mark_ = plat::SingleInstance::Claim(markName_);
    return mark_ != nullptr;
}

std::optional<std::string> CInstanceChecker::Receive(std::uint32_t milliseconds) {
    return mark_ ? mark_->Receive(milliseconds) : std::nullopt;
}

int CInstanceChecker::Fd() const { return mark_ ? mark_->Fd() : -1; }
