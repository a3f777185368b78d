/*
 * Keeps a tab-separated record of which source each pack file came from and finds what has changed
 * since. Writing and reading share one header line and four columns in a fixed order, so a change
 * to either side must be made to both. The stale check hashes the files anew and compares the
 * hashes as text.
 */
#include "source_record.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace make_assets {

namespace {

constexpr std::string_view kHeader = "file\tsource\tsource_hash\tpack_hash";

// Empty fields are kept, so "a", tab, tab, "b" gives three fields and a line without tabs gives
// one; the column count in readRecord relies on this.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

}  // namespace

std::optional<std::string> hashOfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise extend its
        // sign over the upper bits of the hash.
        hash ^= static_cast<unsigned char>(*it);
        hash *= 0x100000001b3ULL;
    }
    // Sixteen padded digits and the terminator; the fixed width lets equal hashes be equal
    // strings.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string(text);
}

// Nothing is escaped, so no field may hold a tab or a line break.
std::string writeRecord(const std::filesystem::path& path, const std::vector<MadeFrom>& rows) {
    std::ofstream out(path, std::ios::binary);
    out << kHeader << "\n";
    for (const auto& row : rows)
        out << row.file << "\t" << row.source << "\t" << row.sourceHash << "\t" << row.packHash << "\n";
    return out ? std::string() : "cannot write " + path.string();
}

Record readRecord(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, path.string() + ": cannot be read"};
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return {{}, path.string() + ":1: the header should be \"file, source, source_hash, pack_hash\" by tabs"};
    Record record;
    // Counting starts at 2, after the header, and blank lines count too, so messages give the true
    // line. One bad line discards the rows already read.
    for (int number = 2; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        const auto fields = split(line);
        if (fields.size() != 4) return {{}, path.string() + ":" + std::to_string(number) + ": expected 4 columns"};
        record.rows.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return record;
}

std::vector<std::string> staleFiles(const Record& record, const std::filesystem::path& recordFolder,
                                    const std::filesystem::path& pack) {
    std::vector<std::string> problems;
    for (const auto& row : record.rows) {
        const auto source = hashOfFile(recordFolder / row.source);
        if (!source) problems.push_back(row.file + ": its source " + row.source + " is missing");
        else if (*source != row.sourceHash)
            problems.push_back(row.file + ": stale: " + row.source + " changed since the pack was made");
        const auto made = hashOfFile(pack / row.file);
        // A pack file that cannot be read is passed over here, unlike a source. One row can yield
        // two messages.
        if (made && *made != row.packHash)
            problems.push_back(row.file + ": differs from the file made from " + row.source);
    }
    return problems;
}

}  // namespace make_assets
