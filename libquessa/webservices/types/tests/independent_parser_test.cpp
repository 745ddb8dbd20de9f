// What the writers make must be JSON to a parser that is not ours: the command-line JSON processor
// reads every document and reports the type it sees for each bare or quoted scalar.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "libquessa/webservices/types/json_writer.h"
#include "libquessa/webservices/types/tests/catalogue_fixture.h"
#include "platform/base/process.h"

namespace {

using namespace Corvant::WebServices::Types;

std::optional<std::filesystem::path> FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && std::filesystem::exists(candidate)) return candidate;
    }
    return std::nullopt;
}

struct Verdict {
    std::uint32_t exitCode;
    std::string output;
};

// Feeds the documents, one after the other, to jq with the given filter; each output line is the
// filter's compact result for one document.
Verdict RunJq(const std::filesystem::path& jq, const std::string& filter, const std::string& documents)
{
    plat::ProcessStart start;
    start.argv = {jq.string(), "-c", filter};
    start.pipeStdin = true;
    start.pipeStdout = true;
    plat::Process process(start);
    process.WriteStdin(documents);
    process.CloseStdin();
    std::string output = process.ReadAllStdout();
    process.Wait(plat::kInfiniteWait);
    return {process.GetExitCode(), output};
}

TEST(IndependentParser, ScalarsAreTheTypesTheWriterMeant)
{
    const auto jq = FindProgram("jq");
    if (!jq) GTEST_SKIP() << "jq is not installed";

    const std::vector<std::pair<std::string, const char*>> scalars = {
        {"0", "string"},       {"5", "number"},       {"0.1", "number"},      {"0.10000000000000001", "string"},
        {"true", "boolean"},   {"false", "boolean"},  {"null", "null"},       {"+5", "string"},
        {".5", "string"},      {"-.5", "string"},     {"-05", "string"},      {"5.", "string"},
        {"1E+05", "number"},   {"-0", "number"},      {"123456789012", "number"}, {"1234567890123", "string"},
        {"+41791234567", "string"}, {"True", "string"}, {"", "string"},      {"/\t\x01\x7F\xC3\xA9", "string"},
    };
    ptree values;
    std::string expected = "[";
    for (const auto& [text, type] : scalars) {
        values.push_back({std::string(), ptree(text)});
        expected += std::string(expected.size() > 1 ? "," : "") + "\"" + type + "\"";
    }
    expected += "]\n";
    ptree tree;
    tree.add_child("values", values);
    std::ostringstream compact;
    std::ostringstream pretty;
    my_write_json_internal(compact, tree, std::string(), false);
    my_write_json_internal(pretty, tree, std::string(), true);

    const Verdict verdict = RunJq(*jq, "[.values[] | type]", compact.str() + pretty.str());
    EXPECT_EQ(verdict.exitCode, 0u);
    EXPECT_EQ(verdict.output, expected + expected);

    // The texts come back as the writer had them.
    const Verdict texts = RunJq(*jq, ".values[19]", compact.str());
    EXPECT_EQ(texts.output, "\"/\\t\\u0001\\u007f\xC3\xA9\"\n");  // jq escapes 0x7F itself
}

TEST(IndependentParser, EveryWrittenMessageIsJson)
{
    const auto jq = FindProgram("jq");
    if (!jq) GTEST_SKIP() << "jq is not installed";

    std::string documents;
    int seed = 0;
    std::size_t count = 0;
    for (const auto& entry : wstest::Catalogue()) {
        for (bool filled : {false, true}) {
            const auto message = entry.make();
            if (filled) wstest::FillMessage(*message, seed);
            ptree tree;
            try {
                message->Write(std::string(), tree);
            } catch (const json_parser_error&) {
                // A query result with its JSON field unset cannot be written; it is only ever received.
                continue;
            }
            for (bool pretty : {false, true}) {
                std::ostringstream text;
                my_write_json_internal(text, tree, std::string(), pretty);
                WriteJsonQuoted(text, tree, std::string(), pretty);
                documents += text.str();
                count += 2;
            }
        }
    }
    const Verdict verdict = RunJq(*jq, "type", documents);
    EXPECT_EQ(verdict.exitCode, 0u);
    std::string objects;
    for (std::size_t i = 0; i < count; ++i) objects += "\"object\"\n";
    EXPECT_EQ(verdict.output, objects);
}

}  // namespace
