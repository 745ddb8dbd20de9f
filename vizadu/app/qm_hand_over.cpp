// Hand-over of a file to the running QM-mode instance.
#include "vizadu/app/qm_hand_over.h"

#include "platform/base/single_instance.h"

namespace vapp {

// The zero byte is appended, so "a.vdq" gives a payload of six bytes.
std::string HandOverPayload(const std::string& file) { return file + '\0'; }

std::optional<std::string> FileFromHandOver(const std::string& payload)
{
    // Anything after the first zero byte is ignored: "a\0b" gives "a".
    const std::size_t end = payload.find('\0');
    if (end == std::string::npos) return std::nullopt;
    return payload.substr(0, end);
}

QmHandOver::QmHandOver() = default;
QmHandOver::~QmHandOver() = default;

bool QmHandOver::Listen(const std::string& windowClass)
{
    instance_ = plat::SingleInstance::Claim(windowClass);
    // A null claim leaves the object not listening, and Poll then answers nothing.
    return instance_ != nullptr;
}

std::optional<std::string> QmHandOver::Poll()
{
    if (!instance_) return std::nullopt;
    const std::optional<std::string> payload = instance_->Receive(0);
    // A payload without a zero byte comes out as nothing, as when no payload came.
    return payload ? FileFromHandOver(*payload) : std::nullopt;
}

// After Stop, IsListening is false and Poll answers nothing until Listen succeeds again.
void QmHandOver::Stop() { instance_.reset(); }

bool HandFileToRunningInstance(const std::string& windowClass, const std::string& file)
{
    return plat::SendToRunningInstance(windowClass, HandOverPayload(file));
}

}  // namespace vapp
