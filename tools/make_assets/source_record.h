#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace make_assets {

// The record of how the pack was made: for each pack file made from a source of ours, the source
// (a path relative to the record's folder), a hash of the source and a hash of the made file.
// Comparing them tells which pack files are stale without rendering anything again.
struct MadeFrom {
    std::string file;
    std::string source;
    std::string sourceHash;
    std::string packHash;
};

// 64-bit FNV-1a of a file's bytes as 16 hex digits, or nullopt when it cannot be read. It finds
// edits, not attacks.
std::optional<std::string> hashOfFile(const std::filesystem::path& path);

std::string writeRecord(const std::filesystem::path& path, const std::vector<MadeFrom>& rows);

// The rows of a record, or a message naming the bad line.
struct Record {
    std::vector<MadeFrom> rows;
    std::string error;
};
Record readRecord(const std::filesystem::path& path);

// "FILE: ..." for every row whose source or pack file no longer has the recorded hash.
std::vector<std::string> staleFiles(const Record& record, const std::filesystem::path& recordFolder,
                                    const std::filesystem::path& pack);

}  // namespace make_assets
