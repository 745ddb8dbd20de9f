// The system clipboard through Qt: text in cp1252 with CR LF lines in the model, UTF-16 with LF
// lines on the desktop; private formats as MIME types "application/x-corvant-<name>".
#pragma once

#include "platform/ui/clipboard.h"

namespace qtpeer {

class QtClipboard : public ui::Clipboard {
public:
    void SetData(unsigned format, std::vector<std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> GetData(unsigned format) const override;
};

}  // namespace qtpeer
