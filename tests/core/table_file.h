// Reads the tab-separated example tables in tests/data: one row per line, "#" lines skipped.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarnivo::test {

// Splits each kept line at its tabs into cells, paired with the line's number in the file.
struct TableRow {
    int line = 0;
    std::vector<std::string> cells;
};

// A file that cannot be opened gives an empty result, not an error.
inline std::vector<TableRow> readTable(const std::string& name) {
    std::ifstream in(std::string(TARNIVO_TEST_DATA_DIR) + "/" + name);
    std::vector<TableRow> rows;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Counted before the skip, so skipped lines still advance the number.
        ++line;
        if (text.empty() || text[0] == '#') {
            continue;
        }
        TableRow row{line, {}};
        std::stringstream cells(text);
        std::string cell;
        while (std::getline(cells, cell, '\t')) {
            row.cells.push_back(cell);
        }
        // getline yields no cell after a final tab: "a\t" gives only "a", so the empty second cell
        // is added here.
        if (!text.empty() && text.back() == '\t') {
            row.cells.emplace_back();
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace tarnivo::test
