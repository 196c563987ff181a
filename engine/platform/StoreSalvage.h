#pragma once
// Reads the rows of a damaged settings store straight from its pages, without asking SQLite to
// trust the file: every intact page of the table gives its rows, whatever happened to the pages
// around it (a lost interior page, a garbled page, a file cut short). The log file's committed
// pages are laid over the main file's, and pages on the free list (stale copies) are skipped.
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace tv::StoreSalvage {

// A stored column as the file holds it: NULL, an integer, a real or a text.
using Column = std::variant<std::monostate, int64_t, double, std::string>;

struct Row {
    std::string key;
    int64_t kind = 0;
    Column value;
};

// The rows found in the store at path (and its "-wal" log), in page order; none when the file
// can't be read. Only records of the store's shape (text key, integer kind, value) are taken.
std::vector<Row> ReadRows(const std::filesystem::path& path);

}  // namespace tv::StoreSalvage
