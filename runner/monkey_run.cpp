#include "runner/monkey_run.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/files/fresh_file.h"
#include "engine/files/stream_file.h"
#include "runner/monkey.h"
#include "host/session.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string visitsText(const MonkeyReport& report) {
    std::string text;
    for (const std::string& name : Monkey::activityScenes()) {
        const auto it = report.visits.find(name);
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(it == report.visits.end() ? 0 : it->second);
    }
    return text;
}

// So few events may not get through the menu into every activity; more must.
constexpr long long kEventsForEveryActivity = 5000;
// A failing script this short is printed whole as well.
constexpr long long kPrintedEvents = 300;

}  // namespace

RunEnd playMonkey(Session& session, ScriptPlayer& player, const Options& options) {
    // Without --monkey-script the script goes to a temporary file, kept only when it shows a fault.
    const bool own = !options.monkeyScript;
    std::filesystem::path scriptFile =
        own ? std::filesystem::temp_directory_path() /
                  ("pellavo-monkey-" + std::to_string(options.seed) + "-" + std::to_string(::getpid()) + ".txt")
            : std::filesystem::path(*options.monkeyScript);
    std::unique_ptr<std::FILE, FileCloser> script;
    {
        // A temporary file of our own is a new one, whatever was put at its name; a chosen one
        // is written only where nothing or a regular file is.
        eng::WriteError error;
        eng::FileDescriptor fd;
        if (own) {
            eng::FreshFile fresh = eng::createFreshFile(scriptFile, error);
            fd = std::move(fresh.fd);
            scriptFile = fresh.path;
        } else {
            fd = eng::openStreamFile(scriptFile, error);
        }
        if (fd.valid()) script.reset(::fdopen(fd.get(), "w"));
        if (script) fd.release();
        else if (error.ok()) error = eng::WriteError("cannot open it", {errno, std::generic_category()});
        if (!script) {
            std::fprintf(stderr, "pellavo: cannot write the monkey's script %s: %s\n", scriptFile.c_str(),
                         error.message().c_str());
            RunEnd bad{RunEnd::Why::BadScreenshot, 2};
            player.finish(bad);
            return bad;
        }
        // Line by line, so a crash still leaves every event that led to it.
        std::setvbuf(script.get(), nullptr, _IOLBF, 0);
        std::fprintf(script.get(), "# pellavo --monkey %lld --seed %u; replay with --seed %u --script\n",
                     *options.monkey, options.seed, options.seed);
    }
    Monkey monkey(session, player, options.seed, script.get());
    MonkeyReport report = monkey.play(*options.monkey);
    if (report.stopped) {
        std::fprintf(stderr, "pellavo: monkey stopped by a signal after %lld events; its script so far is %s\n",
                     report.events, scriptFile.c_str());
        player.finish(*report.stopped);
        return *report.stopped;
    }
    if (report.fault.empty() && *options.monkey >= kEventsForEveryActivity)
        for (const std::string& name : Monkey::activityScenes())
            if (report.visits[name] == 0) report.fault = "the picker never led to " + name;
    // A script cut short replays something else: like a trace that could not be written.
    const bool scriptWhole = !std::ferror(script.get()) && std::fclose(script.release()) == 0;
    if (!scriptWhole) {
        const int why = errno;
        std::fprintf(stderr, "pellavo: the monkey's script %s could not be written in full (%s)\n", scriptFile.c_str(),
                     std::strerror(why));
        RunEnd bad{RunEnd::Why::BadScreenshot, 2};
        player.finish(bad);
        return bad;
    }

    std::printf("monkey: %lld events from seed %u; activities entered: %s\n", report.events, options.seed,
                visitsText(report).c_str());
    RunEnd end{RunEnd::Why::ScriptDone, 0};
    if (report.fault.empty()) {
        std::printf("monkey: afterwards the game reached %s in %.1f s\n", report.reachedAfter.c_str(),
                    report.secondsToReach);
    } else {
        std::fprintf(stderr, "pellavo: monkey, seed %u: %s\n", options.seed, report.fault.c_str());
        std::fprintf(stderr,
                     "pellavo: the script that reproduces it is %s; replay it with\n"
                     "  pellavo --headless --seed %u --settings NEW_FILE --script %s\n",
                     scriptFile.c_str(), options.seed, scriptFile.c_str());
        if (report.events <= kPrintedEvents) {
            std::ifstream in(scriptFile);
            std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(in), {}).c_str());
        }
        end.status = 1;
    }
    if (report.fault.empty() && own) {
        std::error_code ec;
        std::filesystem::remove(scriptFile, ec);
    }
    player.finish(end);
    return end;
}
