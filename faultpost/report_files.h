// Path and text helpers of the crash-report packing: file names, extensions, the report's lines and
// the extract of its head and tail that goes into the body file.
#pragma once

#include <string>
#include <vector>

// Cuts the path at the last '.' of its file name (a '.' in a folder name does not count) and appends
// `extension`, which begins with its dot.
std::string ReplaceExtension(const std::string& path, const std::string& extension);
// What follows the last '/' or '\'; the path itself when it has neither.
std::string StripDirectory(const std::string& path);

// Appends the lines of a text file to `lines`, read with a buffer of 1000 bytes (a longer line counts
// as several), each without its line end (LF or CR LF). False when the file cannot be opened.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// The body text: the first `head` lines, "...", the last `tail` lines, each ending with CR LF.
// Negative counts count as 0; when head + tail reach the number of lines, every line is head.
std::string BodyText(const std::vector<std::string>& lines, int head, int tail);

// The bytes a text written in text mode leaves on disk: every LF becomes CR LF.
std::string TextModeBytes(const std::string& text);
