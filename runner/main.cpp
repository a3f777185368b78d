// pellavo: plays the game in a window, or headless on the virtual clock from a script.
#include <cstdio>
#include <exception>
#include <system_error>
#include <variant>

#include "runner/demo.h"
#include "runner/java_option.h"
#include "runner/options.h"
#include "runner/play.h"
#include "runner/script.h"

namespace {

// Status 2 marks a command line that cannot be used, as distinct from the 1 that main returns
// after an exception.
int usageError(const std::string& message) {
    std::fprintf(stderr, "pellavo: %s\n(pellavo --help tells the options)\n", message.c_str());
    return 2;
}

// The order of the checks matters: a command line that does not parse is refused even with --help
// in it, help wins over version, and both win over everything that would start the game.
int run(int argc, char** argv) {
    auto parsed = parseOptions(argc, argv);
    if (auto* error = std::get_if<UsageError>(&parsed)) return usageError(error->message);
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("pellavo %s\n", PELLAVO_VERSION);
        return 0;
    }
    // Checked before anything is played, so a build without Java, a missing folder or a clash with
    // --demo ends with 2 and a message.
    if (options.javaClasspath) {
        if (!javaShellAvailable()) {
            std::fprintf(stderr, "pellavo: --java-classpath is not available in this build\n");
            return 2;
        }
        std::error_code ec;
        if (!std::filesystem::is_directory(*options.javaClasspath, ec))
            return usageError("--java-classpath: no such folder " + options.javaClasspath->string());
        if (options.demo) return usageError("--demo plays without the Java shell; it takes no --java-classpath");
    }
    if (options.demo) return runDemo(options);

    // Read before the run takes the stop signals over: a signal while a pipe keeps the script
    // waiting for its next line ends the program at once, as the system's default does (the
    // run's handler lets interrupted reads go on).
    std::optional<Script> script;
    if (options.script) {
        auto loaded = loadScript(*options.script);
        if (auto* error = std::get_if<ScriptError>(&loaded)) {
            std::fprintf(stderr, "pellavo: %s\n", error->message.c_str());
            return 2;
        }
        script = std::move(std::get<Script>(loaded));
    }
    return playGame(options, script);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pellavo: internal error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "pellavo: internal error\n");
    }
    // Reached only from the two handlers, after their message has been printed.
    return 1;
}
