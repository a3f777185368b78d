/*
 * Starts the program under test as a child process and turns what it leaves behind into values a
 * test can check. A launch description becomes an argument list and a set-up child; its two output
 * pipes are read to their ends before it is reaped, which yields output, exit status or signal,
 * and peak memory. The trace it wrote is then parsed line by line into events that can be filtered
 * by type. Files live in a per-run folder that must outlast the launch, since launches hold only
 * paths into it.
 */
#include "tests/e2e/pellavo_process.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// The process id keeps parallel test processes apart and the counter keeps folders within one
// process apart. An id can come round again, so leftovers under the same name are cleared first.
RunFolder::RunFolder() {
    static std::atomic<int> counter{0};
    dir_ = fs::temp_directory_path() /
           ("pellavo-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

RunFolder::~RunFolder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a failed removal does not throw
    // out of the destructor.
    fs::remove_all(dir_, ec);
}

fs::path RunFolder::write(const std::string& name, const std::string& text) const {
    const fs::path file = dir_ / name;
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

// A file that cannot be opened gives an empty string, which lets awaitLine poll for one that does
// not exist yet.
std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

namespace {

// The newline must follow the match: with "ready" sought, "ready 1" is still half written, while
// "ready 1\n" counts.
bool holdsLine(const std::string& bytes, const std::string& text) {
    const auto at = bytes.find(text);
    return at != std::string::npos && bytes.find('\n', at) != std::string::npos;
}

}  // namespace

bool awaitLine(const fs::path& file, const std::string& text, std::chrono::seconds limit) {
    const int events = ::inotify_init1(IN_CLOEXEC);
    if (events < 0) {
        ADD_FAILURE() << "no inotify: " << std::strerror(errno);
        return false;
    }
    // The folder is watched, so a file not there yet is seen when it comes.
    const bool watched = ::inotify_add_watch(events, file.parent_path().c_str(), IN_MODIFY | IN_CREATE) >= 0;
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    bool found = false;
    // The watch is in place before the first read, so a write landing between this check and the
    // poll is already queued and wakes it.
    while (watched && !(found = holdsLine(fileBytes(file), text))) {
        // The time left is worked out anew on each turn, so a stream of unrelated writes cannot
        // stretch the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd ready{events, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(left.count())) > 0) {
            // Queued events are taken out, or the next poll would return at once; their content
            // does not matter, as the file is read again.
            char drained[4096];
            (void)::read(events, drained, sizeof drained);
        }
    }
    ::close(events);
    return found;
}

namespace {

// Root keeps these even where a folder's permissions say no.
constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// Reads both pipes to their ends, whichever has something; `first` is called once, when the
// first output arrives.
void drain(int outFd, int errFd, std::string& out, std::string& err, const std::function<void()>& first) {
    // Both pipes are polled together: reading one to its end first could block for ever once the
    // child fills the other and stops.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* into[2] = {&out, &err};
    bool firstSeen = false;
    int open = 2;
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so a finished pipe stays in the array without
                // waking the loop.
                fds[i].fd = -1;
                --open;
                continue;
            }
            into[i]->append(buffer, static_cast<std::size_t>(got));
            if (i == 0 && !firstSeen) {
                firstSeen = true;
                if (first) first();
            }
        }
    }
}

}  // namespace

PellavoRun runPellavo(const PellavoLaunch& launch) {
    std::vector<std::string> argv = launch.wrapper;
    argv.emplace_back(PELLAVO_BINARY);
    argv.insert(argv.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> cargv;
    // These pointers reach into argv's strings, so argv must not change from here until the exec.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    // Pipes, not files: a run's limit on file sizes must not cut what it says short. Standard
    // input is an empty pipe unless a file is given.
    int outPipe[2], errPipe[2], inPipe[2];
    // Close-on-exec drops the child's spare pipe ends at exec, while the copies dup2 makes on 0, 1
    // and 2 stay open. Without that the program would hold its own input's write end and never see
    // end of file.
    if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0 || ::pipe2(inPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes: " << std::strerror(errno);
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = launch.input.empty() ? inPipe[0] : ::open(launch.input.c_str(), O_RDONLY);
        // Set-up failures leave through _exit, which skips the parent's exit handlers and buffered
        // output copied by fork: 126 for redirection or folder, 125 for limits or capabilities,
        // 127 when exec fails.
        if (in < 0 || ::dup2(outPipe[1], 1) < 0 || ::dup2(errPipe[1], 2) < 0 || ::dup2(in, 0) < 0) ::_exit(126);
        if (!launch.workDir.empty() && ::chdir(launch.workDir.c_str()) != 0) ::_exit(126);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (launch.allowDisplay) {
            ::unsetenv("SDL_VIDEODRIVER");
            const char* asan = std::getenv("ASAN_OPTIONS");
            ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
        } else {
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        // Set last, so a launch can override the SDL drivers and sanitizer options chosen above.
        for (const auto& [name, value] : launch.env) ::setenv(name.c_str(), value.c_str(), 1);
        if (launch.fileSizeLimit) {
            // Past the limit a write fails instead of ending the program.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{static_cast<rlim_t>(*launch.fileSizeLimit), static_cast<rlim_t>(*launch.fileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
        }
        // Dropping from the bounding set takes effect at the exec below, where root would
        // otherwise regain these capabilities.
        if (launch.withoutRootOverrides && ::geteuid() == 0)
            for (const int capability : kOverrides)
                if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) ::_exit(125);
        ::execvp(cargv[0], cargv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ::close(inPipe[0]);
    ::close(inPipe[1]);
    PellavoRun run;
    if (pid < 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        return run;
    }
    std::thread beside;
    // Started before draining, so the callback and the reading go on side by side and a full pipe
    // cannot stall the program meanwhile.
    if (launch.whileRunning) beside = std::thread(launch.whileRunning, pid);
    drain(outPipe[0], errPipe[0], run.out, run.err, [&] {
        if (launch.signalAfterOutput) ::kill(pid, launch.signalAfterOutput);
    });
    // Joined before wait4: until the child is reaped its process id cannot be reused, so signals
    // the callback sends cannot hit another process.
    if (beside.joinable()) beside.join();
    int raw = 0;
    struct rusage usage {};
    if (::wait4(pid, &raw, 0, &usage) == pid) {
        // A run ended by a signal keeps status at -1 and fills killedBy instead.
        if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
        if (WIFSIGNALED(raw)) run.killedBy = WTERMSIG(raw);
        // Linux gives ru_maxrss in kilobytes.
        run.peakKilobytes = usage.ru_maxrss;
    }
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

// With -a xvfb-run picks a free display number, so parallel tests do not collide.
std::vector<std::string> xvfbRun() { return {"xvfb-run", "-a", "-s", "-screen 0 1280x800x24"}; }

PellavoRun runScript(const RunFolder& folder, const std::string& script, const std::vector<std::string>& extra,
                     const std::string& traceName) {
    PellavoLaunch launch = windowedScript(folder, script, traceName);
    launch.allowDisplay = false;
    // The mode goes in front and the extra options last, after the settings, trace and script
    // paths.
    launch.args.insert(launch.args.begin(), "--headless");
    launch.args.insert(launch.args.end(), extra.begin(), extra.end());
    return runPellavo(launch);
}

std::string TraceEvent::text(std::string_view key) const {
    const JsonValue* v = json.get(key);
    // A missing key and a value of another kind both give the empty string; has() tells a missing
    // key apart.
    return v && v->kind == JsonValue::Kind::String ? v->text : std::string();
}

double TraceEvent::number(std::string_view key) const {
    const JsonValue* v = json.get(key);
    // -1 stands for a missing or non-numeric value, so an event without a time gets t = -1.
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
            // Reading goes on after a bad line, so one run reports each of them and still returns
            // the good events.
            continue;
        }
        TraceEvent e{line, std::move(*json)};
        // Both fields are looked up in the event's own json, so they can only be filled once it
        // has been moved in.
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
        // Bytes 00 00 05 00 build up as 0, 0, 5, 1280. The unsigned cast keeps a byte of 0x80 or
        // more from sign-extending over the higher bits.
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
        return v;
    };
    return PngSize{be32(16), be32(20)};
}
