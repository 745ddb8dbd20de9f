/*
 * Fetches a year's monthly rates from the rates server and merges them into a table set.
 * CRatesReader connects on construction and keeps each year's raw answer; DownloadRates reads one
 * year with a fresh reader and hands the text to MergeYearAnswer. Failures reach the user only
 * through the showMessage callback, which may be empty. The answer is a JSON array whose position
 * gives the month, and each element is either null or an array of objects with Code, Base, Rate
 * and an optional Country.
 */
#include "cambiol/rates_download.h"

#include <algorithm>

#include "cambiol/json_reader.h"
#include "libquessa/text_services.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"

namespace {

constexpr const char* kRatesBasePath = "exchange-rates/api-1/monthly/";
constexpr int kWebsiteMessage = 36012;
constexpr std::size_t kFieldMax = 254;

bool IsIsoCode(const std::string& code) {
    if (code.size() != 3) return false;
    for (char c : code)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// Keeps the complete UTF-8 sequences and turns every other byte into '?'.
std::string ValidUtf8(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The length comes from the lead byte; a continuation byte or an unknown lead gives 0 and
        // becomes "?". Leads 0xC0 and 0xC1 are refused as two-byte forms.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length != 0 && at + length <= text.size() && !(length == 2 && lead < 0xC2);
        for (std::size_t i = 1; valid && i < length; ++i)
            valid = (static_cast<unsigned char>(text[at + i]) & 0xC0) == 0x80;
        if (valid) {
            out.append(text, at, length);
            at += length;
        } else {
            out += '?';
            ++at;
        }
    }
    return out;
}

std::string MemberText(const JsonValue& object, const char* name) {
    // The '\0' separator makes the name a single path step, so a dot inside it is not read as
    // nesting. Only a member without children yields its text.
    const auto member = object.get_child_optional(boost::property_tree::ptree::path_type(name, '\0'));
    return member && member->empty() ? member->data() : std::string();
}

bool HasMember(const JsonValue& object, const char* name) {
    return object.get_child_optional(boost::property_tree::ptree::path_type(name, '\0')).has_value();
}

}  // namespace

std::string RatesRequestPath(int year) { return kRatesBasePath + plat::FormatC("%04d?lang=fr", year); }

std::string CountryFromService(const std::string& utf8) {
    std::string text;
    // A text that the conversion rejects yields an empty country instead of an exception.
    try {
        Utf8ToAnsi(ValidUtf8(utf8).c_str(), text);
    } catch (const std::exception&) {
        text.clear();
    }
    std::string kept;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32 && c != 127) kept += c;
    if (kept.size() > kFieldMax) kept.resize(kFieldMax);
    return kept;
}

bool IsRatesServerReachable(const HttpsEndpoint& server) {
    CReadHtmlFile reader;
    if (!reader.Connect(server)) return false;
    // A 404 on the base path still shows that the server answers, so it counts as reachable.
    if (reader.Get(kRatesBasePath)) return true;
    return reader.GetStatus() == "404";
}

CRatesReader::CRatesReader(const HttpsEndpoint& server, ShowMessage showMessage)
    : showMessage_(std::move(showMessage)) {
    if (!reader_.Connect(server)) ShowFailure(reader_.ServerName());
}

void CRatesReader::ShowFailure(const std::string& site) {
    if (!showMessage_) return;
    const std::string format = rc::LoadString(kWebsiteMessage);
    showMessage_(plat::FormatText(format, {site, reader_.LastErrorText()}) +
                 plat::FormatC(" (%d).", reader_.LastError()));
}

bool CRatesReader::ReadYear(int year) {
    const std::string path = RatesRequestPath(year);
    std::string answer;
    // The request is closed whether or not the read succeeded, and a failure names the full
    // request path in the message.
    const bool ok = reader_.Open(path) && reader_.ReadAll(answer);
    reader_.CloseRequest();
    if (!ok) {
        ShowFailure(reader_.ServerName() + "/" + path);
        return false;
    }
    answers_[year] = std::move(answer);
    return true;
}

std::string CRatesReader::GetYearText(int year) const {
    auto found = answers_.find(year);
    return found == answers_.end() ? std::string() : found->second;
}

void MergeYearAnswer(CCurrencyTableSet& tables, std::uint16_t year, const std::string& answer,
                     const DownloadFlags& flags, const std::vector<std::uint16_t>& months,
                     DownloadResult& result) {
    const std::optional<JsonValue> tree = JsonParse(answer);
    std::vector<const JsonValue*> elements;
    if (tree && JsonIsArray(*tree))
        for (const auto& [key, element] : *tree) elements.push_back(&element);
    // months holds zero-based month numbers. An empty list means all twelve, and it also skips the
    // not-published and provided-code records and the two-slot rate write below.
    const bool chosen = !months.empty();
    for (int month = 1; month <= 12; ++month) {
        if (chosen && std::find(months.begin(), months.end(), month - 1) == months.end()) continue;
        // An answer with fewer than twelve elements, or one that is not an array, leaves the
        // missing months untouched.
        if (static_cast<std::size_t>(month) > elements.size()) continue;
        const JsonValue& element = *elements[static_cast<std::size_t>(month - 1)];
        if (JsonIsNull(element)) {
            if (chosen) result.monthsNotPublished.insert(month);
            continue;
        }
        if (!JsonIsArray(element)) continue;
        result.monthsMerged.insert(month);
        for (const auto& [key, item] : element) {
            if (!JsonIsObject(item) || !HasMember(item, "Code") || !HasMember(item, "Base") ||
                !HasMember(item, "Rate"))
                continue;
            const std::string code = MemberText(item, "Code");
            const std::optional<std::int32_t> base = JsonNumberToWhole(MemberText(item, "Base"));
            const std::optional<std::int32_t> rate = JsonNumberToMillionths(MemberText(item, "Rate"));
            // A code that is no ISO code, a unit below 1 or a rate beyond the table's range cannot
            // be placed in a table line.
            if (!IsIsoCode(code) || !base || *base < 1 || !rate) continue;
            const std::string country = HasMember(item, "Country") ? CountryFromService(MemberText(item, "Country")) : "";

            const CCurrencyLine* line = tables.GetLine(code, year);
            if (line && line->unit < 1) tables.SetUnit(code, *base, year);
            // A missing year is first copied from the nearest existing one, so the line is looked
            // up again afterwards.
            if (!tables.YearExists(year)) tables.CopyYear(tables.NearestYear(year), year);
            line = tables.GetLine(code, year);
            if (!line && !flags.createMissing) continue;
            const RatePair pair{*rate, *base};
            const std::int32_t current = line ? line->rates[static_cast<std::size_t>(month - 1)] : 0;
            if (chosen) result.providedCodes.insert(code);
            if (!country.empty() && (!line || line->country.empty())) tables.SetCountry(code, country, year);
            // Without replaceExisting, a line that already has a rate for the month, or any
            // existing line under keepNonZero, gets the pair only through the call with last
            // argument 1. Its unit and downloaded mark stay as they were.
            if (!flags.replaceExisting && line && (current != 0 || flags.keepNonZero)) {
                tables.SetRate(code, year, month, pair, 1);
                continue;
            }
            // Otherwise the unit follows the service, and the downloaded mark is set, which
            // removes the code's mark in the view. Both rate slots are written only for chosen
            // months.
            tables.SetUnit(code, *base, year);
            tables.SetDownloaded(code, 1, year);
            if (chosen) {
                tables.SetRate(code, year, month, pair, 0);
                tables.SetRate(code, year, month, pair, 1);
            }
        }
    }
}

bool DownloadRates(CCurrencyTableSet& tables, const HttpsEndpoint& server, std::uint16_t year,
                   const DownloadFlags& flags, const std::vector<std::uint16_t>& months,
                   DownloadResult& result, ShowMessage showMessage) {
    CRatesReader reader(server, std::move(showMessage));
    // A year that cannot be read leaves the tables untouched and returns false.
    if (!reader.ReadYear(year)) return false;
    MergeYearAnswer(tables, year, reader.GetYearText(year), flags, months, result);
    return true;
}
