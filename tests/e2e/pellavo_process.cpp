#include "tests/e2e/pellavo_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

RunFolder::RunFolder() {
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() /
           ("pellavo-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

RunFolder::~RunFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

fs::path RunFolder::write(const std::string& name, const std::string& text) const {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

PellavoRun runPellavo(const PellavoLaunch& launch) {
    RunFolder scratch;
    const fs::path outFile = scratch / "stdout", errFile = scratch / "stderr";
    std::vector<std::string> argv = launch.wrapper;
    argv.emplace_back(PELLAVO_BINARY);
    argv.insert(argv.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open(launch.input.empty() ? "/dev/null" : launch.input.c_str(), O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::dup2(in, 0) < 0) ::_exit(126);
        if (!launch.workDir.empty() && ::chdir(launch.workDir.c_str()) != 0) ::_exit(126);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (launch.allowDisplay) {
            ::unsetenv("SDL_VIDEODRIVER");
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        } else {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        for (const auto& [name, value] : launch.env) ::setenv(name.c_str(), value.c_str(), 1);
        ::execvp(cargv[0], cargv.data());
        ::_exit(127);
    }
    PellavoRun run;
    int raw = 0;
    if (pid > 0 && ::waitpid(pid, &raw, 0) == pid && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    run.out = fileBytes(outFile);
    run.err = fileBytes(errFile);
    return run;
}

PellavoLaunch windowedScript(const RunFolder& folder, const std::string& script, const std::string& traceName) {
    PellavoLaunch launch;
    launch.workDir = folder.path();
    launch.allowDisplay = true;
    launch.args = {"--settings", (folder / "settings.xml").string(), "--trace", (folder / traceName).string(),
                   "--script", folder.write("script.txt", script).string()};
    return launch;
}

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::vector<std::string> xvfbRun() { return {"xvfb-run", "-a", "-s", "-screen 0 1280x800x24"}; }

PellavoRun runScript(const RunFolder& folder, const std::string& script, const std::vector<std::string>& extra,
                     const std::string& traceName) {
    PellavoLaunch launch = windowedScript(folder, script, traceName);
    launch.allowDisplay = false;
    launch.args.insert(launch.args.begin(), "--headless");
    launch.args.insert(launch.args.end(), extra.begin(), extra.end());
    return runPellavo(launch);
}

std::string TraceEvent::text(std::string_view key) const {
    const JsonValue* v = json.get(key);
    return v && v->kind == JsonValue::Kind::String ? v->text : std::string();
}

double TraceEvent::number(std::string_view key) const {
    const JsonValue* v = json.get(key);
    return v && v->kind == JsonValue::Kind::Number ? v->number : -1;
}

std::vector<TraceEvent> readTrace(const fs::path& file) {
    std::vector<TraceEvent> events;
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        auto json = parseJson(line);
        if (!json || json->kind != JsonValue::Kind::Object) {
            ADD_FAILURE() << file << " line " << n << " is not a JSON object: " << line;
            continue;
        }
        TraceEvent e{line, std::move(*json)};
        e.t = e.number("t");
        e.type = e.text("type");
        events.push_back(std::move(e));
    }
    return events;
}

std::vector<TraceEvent> ofType(const std::vector<TraceEvent>& events, std::string_view type) {
    std::vector<TraceEvent> out;
    for (const auto& e : events)
        if (e.type == type) out.push_back(e);
    return out;
}

std::optional<PngSize> pngSize(const fs::path& file) {
    const std::string b = fileBytes(file);
    // The signature, then the IHDR chunk: its width and height are big-endian at 16 and 20.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    return PngSize{be32(16), be32(20)};
}
