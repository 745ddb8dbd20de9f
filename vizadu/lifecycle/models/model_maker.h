// The program's models of accounting files, made at build time from the readable tables of this
// folder (chart, journals, VAT codes and rates, example entries, one settings file per model): each
// model is built as a document in its language and written through the accounting file format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CVedrinDoc;

namespace models {

// One row of a table: its cells, trimmed; the file and line it came from for messages.
struct Row {
    std::vector<std::string> cells;
    std::string where;
};

struct ModelTables {
    std::vector<Row> chart, journals, vatCodes, rates, entries;
};

// A model's settings file.
struct ModelSpec {
    std::string name;          // file name without extension, e.g. "FRA-PME_20"
    int language = 0;          // 0 French, 1 German, 2 English
    std::string title;
    bool vat = true;
    bool examples = true;
    std::string definitions;   // the definitions text, lines ended by "\r\n"
};

// Reads the tables of the folder (UTF-8 text, '|' between cells, '#' comment lines); raises
// std::runtime_error naming the file and line of a row with the wrong number of cells.
ModelTables ReadTables(const std::string& folder);
ModelSpec ReadModelSpec(const std::string& path);

// Builds the model into an empty document; raises std::runtime_error on a table value it cannot use.
void BuildModel(CVedrinDoc& doc, const ModelTables& tables, const ModelSpec& spec);

// Writes every model of "<tables>/models" as "<output>/<name>.vdq"; the names written, in order.
// Raises std::runtime_error when a model cannot be built or written.
std::vector<std::string> WriteModels(const std::string& tablesFolder, const std::string& outputFolder);

}  // namespace models
