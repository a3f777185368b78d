/*
 * Writes and reads the tab-separated table of cut pictures. Both directions share one header line
 * and column order, so a change to either must be made in the writer and the reader together.
 * Reading skips bad rows and keeps the good ones, noting only the first error.
 */
#include "cuts.h"

#include <fstream>
#include <sstream>

namespace make_assets {

namespace {
constexpr const char* kHeader = "file\tfull_width\tfull_height\tleft\ttop\twidth\theight";
}

// Names are written unescaped, so they must hold no tab or line break.
std::string writeCuts(const std::filesystem::path& file, const std::vector<std::pair<std::string, Cut>>& cuts) {
    std::ofstream out(file, std::ios::binary);
    out << kHeader << "\n";
    for (const auto& [name, c] : cuts)
        out << name << '\t' << c.fullWidth << '\t' << c.fullHeight << '\t' << c.left << '\t' << c.top << '\t'
            << c.width << '\t' << c.height << '\n';
    // Closing flushes the buffer, so a late write failure still shows in the stream's state tested
    // next.
    out.close();
    return out ? std::string() : "cannot write " + file.string();
}

CutTable readCuts(const std::filesystem::path& file) {
    CutTable table;
    std::ifstream in(file, std::ios::binary);
    if (!in) return table;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            if (line != kHeader) table.error = file.filename().string() + ":1: not the cut table's header";
            continue;
        }
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string name;
        Cut c;
        std::getline(fields, name, '\t');
        fields >> c.fullWidth >> c.fullHeight >> c.left >> c.top >> c.width >> c.height;
        // A cut at left 90 and 20 wide in a picture 100 wide is refused, since 110 passes the
        // edge.
        const bool inside = c.width > 0 && c.height > 0 && c.left >= 0 && c.top >= 0 &&
                            c.left + c.width <= c.fullWidth && c.top + c.height <= c.fullHeight;
        if (name.empty() || !fields || !inside) {
            if (table.error.empty())
                table.error = file.filename().string() + ":" + std::to_string(number) + ": not a cut inside its picture";
            continue;
        }
        // A repeated name keeps its last row.
        table.cuts[name] = c;
    }
    return table;
}

}  // namespace make_assets
