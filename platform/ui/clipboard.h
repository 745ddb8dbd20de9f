// The clipboard: plain text (cp1252 with CR LF lines in the model) and private formats registered by
// name, each holding bytes. The Qt peer puts in the system clipboard; the default is a clipboard in
// memory, which tests use.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

constexpr unsigned CF_TEXT = 1;

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Empties the clipboard and puts the data in under the format.
    virtual void SetData(unsigned format, std::vector<std::uint8_t> bytes) = 0;
    virtual std::optional<std::vector<std::uint8_t>> GetData(unsigned format) const = 0;
    virtual bool IsFormatAvailable(unsigned format) const { return GetData(format).has_value(); }

    void SetText(std::string_view cp1252) { SetData(CF_TEXT, {cp1252.begin(), cp1252.end()}); }
    std::optional<std::string> GetText() const;
};

class MemoryClipboard : public Clipboard {
public:
    void SetData(unsigned format, std::vector<std::uint8_t> bytes) override;
    std::optional<std::vector<std::uint8_t>> GetData(unsigned format) const override;

private:
    std::map<unsigned, std::vector<std::uint8_t>> data_;
};

// The same id for the same name, shared with registered window messages (0xC000 upwards).
unsigned RegisterClipboardFormat(std::string_view name);
// The registered name of a format id, empty for CF_TEXT and unknown ids.
std::string ClipboardFormatName(unsigned format);

Clipboard& CurrentClipboard();
void SetClipboard(Clipboard* clipboard);

}  // namespace ui
