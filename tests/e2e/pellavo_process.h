#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/json_reader.h"

// A folder of its own for one run of the program, removed afterwards.
class RunFolder {
public:
    RunFolder();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }
    // Writes `text` into the file `name` here and returns its path.
    std::filesystem::path write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path dir_;
};

struct PellavoRun {
    int status = -1;  // the exit status; -1 when it did not exit (a crash)
    int killedBy = 0;  // the signal that ended it, when one did
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the most memory it held at once
};

struct PellavoLaunch {
    std::vector<std::string> args;
    std::filesystem::path workDir;  // the run starts here
    std::filesystem::path input;    // standard input; nothing when empty
    // Put before the program (xvfb-run and its options, say).
    std::vector<std::string> wrapper;
    // Lets the program look for a display: the suite itself runs with SDL's dummy driver.
    // Leak checks (in the sanitizer build) are off then: the display's GL driver and D-Bus
    // keep memory to the end of the process, in stacks that name no library of ours.
    bool allowDisplay = false;
    // Variables set for the run, after the ones above.
    std::vector<std::pair<std::string, std::string>> env;
    // The largest file the run may write, as on a full disk: a write past it fails (EFBIG).
    std::optional<long> fileSizeLimit;
    // Takes away root's power to write where permissions forbid it, so that a read-only
    // folder is read-only to the run too. The run fails with status 125 where the system
    // does not allow it.
    bool withoutRootOverrides = false;
    // Sent to the program once its first output has arrived; 0: none.
    int signalAfterOutput = 0;
    // Runs beside the program, from its start, with its process id (to watch its files and
    // send it signals); the run is waited for after it returns.
    std::function<void(pid_t)> whileRunning;
};

// Runs the built pellavo and waits for it.
PellavoRun runPellavo(const PellavoLaunch& launch);

// `pellavo --settings <fresh file> --trace <file> --script <file>` in `folder`, with the script's
// text given, allowed to open a real window; put `xvfbRun()` before it for a display of its own.
PellavoLaunch windowedScript(const RunFolder& folder, const std::string& script,
                             const std::string& traceName = "trace.jsonl");
// Whether xvfb-run is there, and how it is called for a virtual X display.
bool haveXvfb();
std::vector<std::string> xvfbRun();

// `pellavo --headless --settings <fresh file> --trace <file> --script <file>` in `folder`, with
// the script's text given; extra options go after.
PellavoRun runScript(const RunFolder& folder, const std::string& script,
                     const std::vector<std::string>& extra = {}, const std::string& traceName = "trace.jsonl");

// One trace line, read strictly.
struct TraceEvent {
    std::string line;
    JsonValue json;
    double t = -1;
    std::string type;

    std::string text(std::string_view key) const;
    double number(std::string_view key) const;
    bool has(std::string_view key) const { return json.get(key) != nullptr; }
};

// Every line of the trace file; a line that is not a JSON object fails the calling test.
std::vector<TraceEvent> readTrace(const std::filesystem::path& file);
std::vector<TraceEvent> ofType(const std::vector<TraceEvent>& events, std::string_view type);
std::string fileBytes(const std::filesystem::path& file);
// Waits until the file `file` holds a whole line (its newline written) with `text` in it, woken
// by each write to it (never a fixed sleep); false when `limit` passes first.
bool awaitLine(const std::filesystem::path& file, const std::string& text,
               std::chrono::seconds limit = std::chrono::seconds(120));

// The width and height a PNG file's header gives; nothing when it is not a PNG.
struct PngSize {
    unsigned width = 0;
    unsigned height = 0;
};
std::optional<PngSize> pngSize(const std::filesystem::path& file);
