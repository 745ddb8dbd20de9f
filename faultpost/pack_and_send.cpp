/*
 * Builds and posts the upload of one crash report. The body, subject and description files are
 * written into the crash folder and packed with the report, the dump and the extra file into a ZIP
 * archive. The originals are removed once the archive reads back, then the archive's bytes go out
 * through HttpsRequest. The server's status and answer decide the result, and the archive is kept
 * unless the send succeeds.
 */
#include "faultpost/pack_and_send.h"

#include <cstdio>
#include <fstream>
#include <sys/utsname.h>
#include <vector>

#include "faultpost/report_files.h"
#include "faultpost/zip_archive.h"
#include "libquessa/wine.h"
#include "platform/base/cformat.h"

namespace fs = std::filesystem;

namespace {

bool WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    // The stream's state is read after close, so a failed write or a failed close answers false.
    return static_cast<bool>(out);
}

std::string ReadWholeFile(const fs::path& path, bool& opened) {
    std::error_code ec;
    opened = false;
    if (!fs::is_regular_file(path, ec))
        return {};
    std::ifstream in(path, std::ios::binary);
    opened = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ReadBackWhole(const std::vector<ZipEntry>& entries, const std::string& name, const fs::path& source) {
    std::error_code ec;
    const auto size = fs::file_size(source, ec);
    for (const ZipEntry& entry : entries)
        if (entry.name == name)
            return !ec && entry.size == size;
    return false;
}

}  // namespace

std::string SystemVersionText() {
    utsname system{};
    int major = 0, minor = 0, patch = 0;
    if (::uname(&system) == 0) {
        // "6.1.0-18-amd64": the leading numbers only.
        const char* at = system.release;
        int* parts[] = {&major, &minor, &patch};
        // "5.15" gives 5, then 15, then stops because no '.' follows, which makes "5.15.0"; a
        // failed uname gives "0.0.0".
        for (int* part : parts) {
            while (*at >= '0' && *at <= '9')
                *part = *part * 10 + (*at++ - '0');
            if (*at != '.')
                break;
            ++at;
        }
    }
    return plat::FormatC("%d.%d.%d", major, minor, patch);
}

int PackAndSendReport(const SendPlace& place, const std::string& report, const std::string& dump,
                      const std::string& extra, int head, int tail, const std::string& subject,
                      const std::string& description, std::string& error, int& status) {
    // A relative report path is placed under the crash folder; an absolute one replaces the
    // folder, as std::filesystem's / does.
    const std::string archive = (place.folder / ReplaceExtension(report, ".zip")).string();
    const std::string reportName = StripDirectory(report);
    const std::string dumpName = StripDirectory(dump);
    const std::string extraName = StripDirectory(extra);
    const fs::path reportFile = place.folder / reportName;
    const fs::path dumpFile = place.folder / dumpName;

    bool bodyWritten = false;
    // Counts of 0 and 0 mean no body file; an unreadable or empty report also leaves it out.
    if (head != 0 || tail != 0) {
        std::vector<std::string> lines;
        if (ReadTextLines(reportFile.string(), lines) && !lines.empty())
            bodyWritten = WriteFile(place.folder / "body.txt", BodyText(lines, head, tail));
    }
    const bool subjectWritten = !subject.empty() && WriteFile(place.folder / "subject.txt", TextModeBytes(subject));

    {
        ZipWriter zip(archive);
        zip.Add(reportFile.string(), reportName);
        zip.Add(dumpFile.string(), dumpName);
        if (!extraName.empty())
            zip.Add((place.folder / extraName).string(), extraName);
        if (subjectWritten)
            zip.Add((place.folder / "subject.txt").string(), "subject.txt");
        if (bodyWritten)
            zip.Add((place.folder / "body.txt").string(), "body.txt");
        // Fewer than two characters write no description file. The file's name is "Desc_" plus the
        // report's name with ".txt", so "x/r.log" gives "Desc_r.txt".
        if (description.size() >= 2) {
            const std::string descName = "Desc_" + StripDirectory(ReplaceExtension(report, ".txt"));
            const fs::path descFile = place.folder / descName;
            if (WriteFile(descFile, description)) {
                zip.Add(descFile.string(), descName);
                std::error_code ec;
                fs::remove(descFile, ec);
            }
        }
        zip.Close();
    }

    // The originals go only once their copies in the archive read back whole.
    const std::vector<ZipEntry> packed = ReadBackEntries(archive);
    std::error_code ec;
    if (ReadBackWhole(packed, reportName, reportFile))
        fs::remove(reportFile, ec);
    if (ReadBackWhole(packed, dumpName, dumpFile))
        fs::remove(dumpFile, ec);

    bool opened = false;
    const std::string bytes = ReadWholeFile(archive, opened);
    // An archive that cannot be read returns 0 before any request, with `error` untouched.
    if (!opened)
        return 0;

    const std::string path = plat::FormatC("/crashreports/submitcrash.php?O=%s&M=%d", SystemVersionText().c_str(),
                                          HasWineVersionExport() ? 1 : 0);
    std::string answer;
    // The boolean result is not needed here: after a failure `status` holds the internet error
    // number, which the check below reports like an HTTP status.
    HttpsRequest(place.server, path, bytes, answer, status);
    answer = answer.substr(0, answer.find('\0'));

    if (status != 200) {
        error = plat::FormatC("%d", status);
        return 0;
    }
    if (answer.size() > 20)
        error = "904 URL error";
    // Success rests on an answer starting with "900": "900" gives 1 and removes the archive, while
    // "901 busy" gives 0.
    if (answer.compare(0, 3, "900") != 0)
        return 0;
    fs::remove(archive, ec);
    return 1;
}
