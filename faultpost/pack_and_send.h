// Packing a crash report into one ZIP archive beside the report and posting it to the crash-report
// server, whose answer decides success.
#pragma once

#include <filesystem>
#include <string>

#include "faultpost/https_request.h"

// What one send works with: the crash folder, where the work files are made and from where the
// report, the dump and the extra file are packed by their file names, and the server.
struct SendPlace {
    std::filesystem::path folder;
    HttpsEndpoint server;
};

// Writes "body.txt" (the report's first `head` and last `tail` lines, when either count is not 0),
// "subject.txt" (when `subject` is not empty) and the description file, packs them with the report,
// the dump and the extra file (when named) into the report's path with ".zip", and posts the archive
// to "/crashreports/submitcrash.php?O=<system version>&M=<1 under Wine>". The report and the dump are
// deleted once the archive reads back with their entries whole. Answers 1 when the server answered
// 200 with a text starting "900" (the archive is then deleted), else 0 with `error` the HTTP status
// or the internet error number, or "904 URL error" for an answer longer than 20 characters.
int PackAndSendReport(const SendPlace& place, const std::string& report, const std::string& dump,
                      const std::string& extra, int head, int tail, const std::string& subject,
                      const std::string& description, std::string& error, int& status);

// The system version for the upload query: the kernel's "major.minor.patch".
std::string SystemVersionText();
