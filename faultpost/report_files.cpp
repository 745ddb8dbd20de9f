/*
 * Plain string and file helpers for PackAndSendReport: file names split at the last '/' or '\',
 * lines read with C stdio, and the body and subject bytes.
 */
#include "faultpost/report_files.h"

#include <cstdio>
#include <memory>

namespace {

std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

std::string ReplaceExtension(const std::string& path, const std::string& extension) {
    const std::size_t dot = path.rfind('.');
    // "a.v2/report" has its only dot before the file name, so it gives "a.v2/report.zip";
    // "a/r.txt" gives "a/r.zip".
    const bool inName = dot != std::string::npos && dot >= NameStart(path);
    return (inName ? path.substr(0, dot) : path) + extension;
}

std::string StripDirectory(const std::string& path) { return path.substr(NameStart(path)); }

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return false;
    char buffer[1000];
    // fgets stops after 999 bytes, so a longer line becomes several lines. A CR is dropped only
    // when an LF follows it.
    while (std::fgets(buffer, sizeof buffer, file.get())) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return true;
}

std::string BodyText(const std::vector<std::string>& lines, int head, int tail) {
    const int count = static_cast<int>(lines.size());
    head = head < 0 ? 0 : head;
    tail = tail < 0 ? 0 : tail;
    if (head + tail >= count) {
        head = count;
        tail = 0;
    }
    std::string body;
    for (int i = 0; i < head; ++i)
        body += lines[i] + "\r\n";
    body += "...\r\n";
    for (int i = count - tail; i < count; ++i)
        body += lines[i] + "\r\n";
    return body;
}

std::string TextModeBytes(const std::string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (char c : text) {
        // Only the LF is looked at, so an existing CR LF becomes CR CR LF.
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}
