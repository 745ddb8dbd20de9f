/*
 * Moves the model's clipboard data to and from the desktop clipboard through Qt. Text is converted
 * with ToQString and FromQString, its line ends turned from CR LF to LF on the way out and back to
 * CR LF on the way in. Any other format travels as raw bytes under a MIME type built from its
 * registered name. Formats without a name are never written and never read.
 */
#include "platform/qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/text.h"

namespace qtpeer {

namespace {
// An unregistered format gives an empty name, so both callers test the name before building the
// type.
QString MimeOf(unsigned format) {
    return "application/x-corvant-" + QString::fromStdString(ui::ClipboardFormatName(format));
}
}  // namespace

void QtClipboard::SetData(unsigned format, std::vector<std::uint8_t> bytes) {
    auto* data = new QMimeData;
    if (format == ui::CF_TEXT) {
        QString text = ToQString(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        data->setText(text.replace("\r\n", "\n"));
    } else {
        if (ui::ClipboardFormatName(format).empty()) {
            delete data;
            return;  // only registered formats have a name to carry
        }
        data->setData(MimeOf(format), QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    }
    QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it
}

std::optional<std::vector<std::uint8_t>> QtClipboard::GetData(unsigned format) const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return std::nullopt;
    if (format == ui::CF_TEXT) {
        if (!data->hasText()) return std::nullopt;
        QString text = data->text();
        // Collapsing to LF first keeps existing pairs from doubling: "a\r\nb\n" becomes "a\nb\n",
        // then "a\r\nb\r\n".
        text.replace("\r\n", "\n").replace("\n", "\r\n");
        const std::string cp1252 = FromQString(text);
        return std::vector<std::uint8_t>(cp1252.begin(), cp1252.end());
    }
    // Without a registered name the type would be the bare prefix, so such formats read as absent.
    if (ui::ClipboardFormatName(format).empty() || !data->hasFormat(MimeOf(format))) return std::nullopt;
    const QByteArray bytes = data->data(MimeOf(format));
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace qtpeer
