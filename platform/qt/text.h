// cp1252 texts of the model to and from Qt's UTF-16 strings, and the model's fonts to Qt fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <Qt>
#include <QString>
#include <string>
#include <string_view>

#include "platform/ui/dc.h"
#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace qtpeer {

QString ToQString(std::string_view cp1252);
// Characters that cp1252 cannot hold become '?'.
std::string FromQString(const QString& text);
// A control text with Win32 '&' prefixes as Qt shows it: "&&" is one '&', a lone '&' is dropped
// (Qt's buttons take the cp1252 text as is, labels get this form).
QString WithoutPrefix(std::string_view cp1252);

// The Qt font for a model font: the Windows dialog faces map to the installed sans-serif face; the
// pixel size is the model's character height.
QFont ToQFont(const ui::Font& font);

QColor ToQColor(ui::Colour colour);

// The locale of the program's interface language (the resources in use), never the process's own:
// day and month names the toolkit draws itself (calendars) follow it. French for an unknown code.
QLocale UiLocale();
// The caption of a message box's standard button (ui::IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE,
// IDYES, IDNO) in the interface language, with its access key: the toolkit's own captions would
// follow neither the program's language nor its keys. French for an unknown code.
QString UiButtonText(int id);
// A deep copy of a model image (32-bit ARGB pixels).
QImage ToQImage(const ui::Image& image);

// The Qt cursor shape of a model cursor id (ui::IDC_*); the arrow for others.
Qt::CursorShape ToQtCursor(int id);

}  // namespace qtpeer
