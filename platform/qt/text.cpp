/*
 * Converts the model's cp1252 byte strings to and from Qt's UTF-16 strings, and maps model fonts,
 * colours, images, cursor ids and interface languages to Qt types. Both text directions share the
 * kHigh table: ToQString indexes it for bytes 0x80..0x9F, and FromQString searches it backwards
 * for code points outside Latin-1. UiLocale and UiButtonText read rc::CurrentLanguage on every
 * call, so they follow a language switch with nothing cached.
 */
#include "platform/qt/text.h"

#include "platform/rc/module.h"
#include "platform/ui/window.h"

namespace qtpeer {

namespace {

// cp1252 0x80..0x9F; 0 where the code page has no character.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString ToQString(std::string_view cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (char c : cp1252) {
        auto u = static_cast<unsigned char>(c);
        // Bytes outside 0x80..0x9F keep their value as the code point (0xE9 becomes U+00E9);
        // inside that range the table decides.
        char16_t w = (u >= 0x80 && u < 0xA0) ? kHigh[u - 0x80] : u;
        // A table hole (0) falls back to the byte's own value, so such bytes become the code point
        // of the same number rather than being dropped.
        out.append(QChar(w != 0 ? w : u));
    }
    return out;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar qc : text) {
        char16_t w = qc.unicode();
        // These code points are the same number in cp1252, so each is copied as one byte.
        if (w < 0x80 || (w >= 0xA0 && w <= 0xFF)) {
            out.push_back(static_cast<char>(w));
            continue;
        }
        char mapped = '?';
        // Linear search over the 32 table entries: a hit at index i gives byte 0x80 + i. Anything
        // else, including each half of a surrogate pair, stays '?'.
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == w && w != 0) mapped = static_cast<char>(0x80 + i);
        }
        out.push_back(mapped);
    }
    return out;
}

QString WithoutPrefix(std::string_view cp1252) {
    std::string plain;
    for (size_t i = 0; i < cp1252.size(); ++i) {
        // "A&&B" skips the first '&' and keeps the second, giving "A&B"; "&File" gives "File"; a
        // '&' in last position has no successor and is kept.
        if (cp1252[i] == '&' && i + 1 < cp1252.size()) ++i;
        plain.push_back(cp1252[i]);
    }
    return ToQString(plain);
}

QFont ToQFont(const ui::Font& font) {
    const QString face = QString::fromLatin1(font.face.c_str()).toLower();
    QFont q(face.contains("courier") || face.contains("mono") ? "DejaVu Sans Mono" : "DejaVu Sans");
    // A negative height is the pixel size as is; a positive one is scaled by 5/6 rounded: 12 gives
    // (60 + 3) / 6 = 10.
    q.setPixelSize(font.height < 0 ? -font.height : (font.height * 5 + 3) / 6);
    // Only two weights: anything from FW_BOLD up is bold, everything lighter is normal.
    q.setWeight(font.weight >= ui::FW_BOLD ? QFont::Bold : QFont::Normal);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    return q;
}

QColor ToQColor(ui::Colour colour) { return QColor(ui::RedOf(colour), ui::GreenOf(colour), ui::BlueOf(colour)); }

QImage ToQImage(const ui::Image& image) {
    // The QImage first borrows image.pixels with a 4-byte-per-pixel stride; copy() detaches it so
    // the result stays valid after the model image goes away.
    return QImage(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height, image.width * 4,
                  QImage::Format_ARGB32)
        .copy();
}

Qt::CursorShape ToQtCursor(int id) {
    switch (id) {
        case ui::IDC_SIZENS: return Qt::SizeVerCursor;
        case ui::IDC_SIZEWE: return Qt::SizeHorCursor;
        case ui::IDC_HAND: return Qt::PointingHandCursor;
        default: return Qt::ArrowCursor;
    }
}

QLocale UiLocale() {
    const std::string code = rc::CurrentLanguage();
    // Any other code, including an empty one, gets the French/Switzerland locale below.
    if (code == "DEU") return QLocale(QLocale::German, QLocale::Switzerland);
    if (code == "ENG") return QLocale(QLocale::English, QLocale::UnitedKingdom);
    if (code == "ITA") return QLocale(QLocale::Italian, QLocale::Switzerland);
    return QLocale(QLocale::French, QLocale::Switzerland);
}

QString UiButtonText(int id) {
    struct Captions {
        const char* code;
        const char* ok;
        const char* cancel;
        const char* abort;
        const char* retry;
        const char* ignore;
        const char* yes;
        const char* no;
    };
    static const Captions kCaptions[] = {
        {"FRA", "OK", "Annuler", "&Abandonner", "&Recommencer", "&Ignorer", "&Oui", "&Non"},
        {"DEU", "OK", "Abbrechen", "&Abbrechen", "&Wiederholen", "&Ignorieren", "&Ja", "&Nein"},
        {"ENG", "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No"},
        {"ITA", "OK", "Annulla", "&Interrompi", "&Riprova", "&Ignora", "&S\u00ec", "&No"},
    };
    const std::string code = rc::CurrentLanguage();
    // The first row (FRA) is the default when no row's code matches.
    const Captions* captions = &kCaptions[0];
    for (const Captions& c : kCaptions)
        if (code == c.code) captions = &c;
    // IDOK and any id not listed below get the OK caption.
    const char* text = captions->ok;
    switch (id) {
        case ui::IDCANCEL: text = captions->cancel; break;
        case ui::IDABORT: text = captions->abort; break;
        case ui::IDRETRY: text = captions->retry; break;
        case ui::IDIGNORE: text = captions->ignore; break;
        case ui::IDYES: text = captions->yes; break;
        case ui::IDNO: text = captions->no; break;
        default: break;
    }
    // The captions are decoded as UTF-8, not through ToQString, so the escaped letter in the
    // Italian row relies on narrow literals being UTF-8.
    return QString::fromUtf8(text);
}

}  // namespace qtpeer
