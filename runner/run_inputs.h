#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The files a run reads (its settings, the script it plays), which nothing it writes may
// replace: a trace, screenshot or script written over one of them would destroy it before, or
// while, it is read.
class RunInputs {
public:
    // `what` names the file for a message: "the settings file".
    void add(std::filesystem::path file, std::string what) { files_.emplace_back(std::move(file), std::move(what)); }
    // Why `output` may not be written ("it is the settings file settings.xml"), or nothing.
    std::optional<std::string> clash(const std::filesystem::path& output) const;

private:
    std::vector<std::pair<std::filesystem::path, std::string>> files_;
};
