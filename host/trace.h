#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/platform/java_calls.h"
#include "engine/platform/log.h"

class JsonLine;

// The run's trace: JSON Lines, one event a line, each starting with "t" (virtual seconds
// since launch, three decimals) and "type", then the event's own keys in a fixed order.
// Each event is flushed to the output as it is written. With no output every event is dropped.
class Trace {
public:
    Trace() = default;
    // Writes into `out` (not closed here). `clock` tells the virtual time.
    Trace(std::FILE* out, std::function<double()> clock) : out_(out), clock_(std::move(clock)) {}

    bool enabled() const { return out_ != nullptr; }
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    void scene(std::string_view name, std::optional<float> fade);
    void sound(std::string_view file, bool loop, int id);
    void stopSound(int id);
    void music(std::string_view file, bool loop);
    void stopMusic();
    void command(std::string_view word);
    void java(const eng::JavaMethod& method, bool found);
    void link(std::string_view url);
    // The grown-up gate before a link: "shown", "passed" or "cancelled".
    void gate(std::string_view what);
    void setting(std::string_view key, int value);
    void log(eng::LogPriority priority, std::string_view tag, std::string_view text);
    void missingAsset(std::string_view file);
    // `nodes` is a JSON array.
    void dump(std::string_view nodes);
    // The last event: nothing is written after it.
    void exit(int code);

    // Pushes what is buffered to the file; false when a write failed.
    bool flush();
    // The system's reason for the first failed write.
    std::error_code failure() const { return failure_; }

private:
    JsonLine begin(std::string_view type) const;
    void write(const JsonLine& line);
    void fail();

    std::FILE* out_ = nullptr;
    std::function<double()> clock_;
    bool failed_ = false;
    std::error_code failure_;
};
