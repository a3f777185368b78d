#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogPriority { Verbose, Debug, Info, Warn, Error };

std::string_view toString(LogPriority priority);

// Where the engine and the game write their log lines (Android's log on a phone).
class Log {
public:
    virtual ~Log() = default;
    virtual void write(LogPriority priority, std::string_view tag, std::string_view text) = 0;
};

// Writes "P/tag: text" lines to stderr.
class StderrLog final : public Log {
public:
    void write(LogPriority priority, std::string_view tag, std::string_view text) override;
};

// Keeps every line, for tests.
class RecordingLog final : public Log {
public:
    struct Entry {
        LogPriority priority;
        std::string tag;
        std::string text;
    };
    void write(LogPriority priority, std::string_view tag, std::string_view text) override {
        entries.push_back({priority, std::string(tag), std::string(text)});
    }
    std::vector<Entry> entries;
};

}  // namespace eng
