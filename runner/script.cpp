/*
 * Turns script text into commands and back, and seconds into frames. loadScript checks its source
 * and reads it into one string, then hands that to parseScript, which cuts comments, splits each
 * line into words and has parseLine match them against kForms. The first bad line ends the parse,
 * so a caller gets a complete script or one error, never a part of a script. formatCommand is the
 * way back and has to keep to the spellings in kForms.
 */
#include "runner/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>

#include "engine/files/file_descriptor.h"
#include "engine/files/output_target.h"
#include "engine/input/listeners.h"

namespace {

using Kind = ScriptCommand::Kind;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The views point into `line`, so they last only as long as its text. Carriage returns count as
// blanks, so a file with Windows line endings parses the same: "tap 10 20\r" gives three words. A
// blank line gives none.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The longest wait or drag the virtual clock can count in frames of one int.
constexpr double kLongestSeconds = 35'791'394;  // floor(INT_MAX / 60)
// Points this far off the screen are surely a typo, and far beyond them a float cannot hold them.
constexpr double kFarthestPoint = 1'000'000;

// std::from_chars takes no leading plus, so one is dropped first. The word must be used up to its
// end, so "12px" is refused, and so are "inf" and "nan", which from_chars itself would accept.
std::optional<double> number(std::string_view w) {
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

struct Form {
    std::string_view name;
    Kind kind;
    std::string_view arguments;  // what the command takes, for the message
    std::size_t least, most;     // how many words after the name
};

// parseLine takes both the kind and the allowed word count from here. "back" and "key" share
// Kind::Key, so the kind alone does not tell them apart and parseLine looks at the word again.
constexpr Form kForms[] = {
    {"wait", Kind::Wait, "S (seconds)", 1, 1},
    {"tap", Kind::Tap, "X Y", 2, 2},
    {"down", Kind::Down, "X Y", 2, 2},
    {"move", Kind::Move, "X Y", 2, 2},
    {"up", Kind::Up, "X Y", 2, 2},
    {"cancel", Kind::Cancel, "nothing", 0, 0},
    {"drag", Kind::Drag, "X1 Y1 X2 Y2 [S]", 4, 5},
    {"back", Kind::Key, "nothing", 0, 0},
    {"key", Kind::Key, "CODE", 1, 1},
    {"background", Kind::Background, "nothing", 0, 0},
    {"foreground", Kind::Foreground, "nothing", 0, 0},
    {"screenshot", Kind::Screenshot, "FILE", 1, 1},
    {"dump", Kind::Dump, "nothing", 0, 0},
    {"quit", Kind::Quit, "nothing", 0, 0},
};

// Parses one line with something on it; the error text has no "line N: " yet.
std::variant<ScriptCommand, std::string> parseLine(const std::vector<std::string_view>& w) {
    const Form* form = nullptr;
    for (const Form& f : kForms)
        if (f.name == w[0]) form = &f;
    if (!form) return "unknown command '" + std::string(w[0]) + "'";
    // The name itself is not counted: "drag 1 2 3" gives 3, below the least of 4. Past this check
    // w[1] exists for each command that needs an argument, so the code below indexes it freely.
    const std::size_t given = w.size() - 1;
    if (given < form->least || given > form->most)
        return std::string(form->name) + " takes " + std::string(form->arguments);

    ScriptCommand c{form->kind};
    if (form->kind == Kind::Screenshot) {
        c.file = std::string(w[1]);
        return c;
    }
    if (form->kind == Kind::Key) {
        if (w[0] == "back") {
            c.key = eng::kKeyBack;
            return c;
        }
        // Read as every other number is, then held to a whole one.
        const auto code = number(w[1]);
        // The range is tested before the cast because converting a double that an int cannot hold
        // is undefined. "key 4.5" is refused here, while "key 4e0" passes as 4.
        if (!code || *code != std::trunc(*code) || *code < std::numeric_limits<int>::min() ||
            *code > std::numeric_limits<int>::max())
            return "key takes a whole number, not '" + std::string(w[1]) + "'";
        c.key = static_cast<int>(*code);
        return c;
    }
    std::vector<double> n;
    for (std::size_t i = 1; i < w.size(); ++i) {
        const auto v = number(w[i]);
        if (!v) return "'" + std::string(w[i]) + "' is not a number";
        n.push_back(*v);
    }
    // Index i counts numbers, not words: n[0] is w[1], since w[0] is the name. That is also why
    // the messages quote w[i + 1].
    auto point = [&](std::size_t i) { return eng::Vec2{static_cast<float>(n[i]), static_cast<float>(n[i + 1])}; };
    // How many of the leading numbers are coordinates. A drag's fifth number is seconds and is
    // left to `time`, as is a wait's only one; for "tap 10 20" both are checked, and for "quit"
    // there are none.
    const std::size_t points = form->kind == Kind::Drag ? 4 : form->kind == Kind::Wait ? 0 : n.size();
    for (std::size_t i = 0; i < points; ++i)
        if (std::abs(n[i]) > kFarthestPoint)
            return "'" + std::string(w[i + 1]) + "' is too far off the screen (points go from -1000000 to 1000000)";
    const auto time = [&](double seconds) -> std::optional<std::string> {
        if (seconds < 0) return std::string(form->name) + " takes seconds that are not negative";
        if (seconds > kLongestSeconds)
            return std::string(form->name) + " takes at most 35791394 seconds, which the virtual clock can count";
        return std::nullopt;
    };
    switch (form->kind) {
        case Kind::Wait:
            if (auto bad = time(n[0])) return *bad;
            c.seconds = n[0];
            break;
        case Kind::Drag:
            c.from = point(0);
            c.to = point(2);
            // Without a fifth number a drag lasts half a second, which is 30 frames at 60 a
            // second.
            c.seconds = n.size() > 4 ? n[4] : 0.5;
            if (auto bad = time(c.seconds)) return *bad;
            break;
        case Kind::Tap:
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: c.from = point(0); break;
        default: break;  // the commands without arguments
    }
    return c;
}

}  // namespace

namespace {

// The shortest text that reads back as the same number.
std::string shortest(double v) {
    // The shortest form of a double needs at most 24 characters, so 32 leave room to spare.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Each float is widened first, so 0.1f comes out as 0.10000000149011612. That is longer than need
// be, but narrows back to the same float when parsed.
std::string shortest(eng::Vec2 p) {
    return shortest(static_cast<double>(p.x)) + " " + shortest(static_cast<double>(p.y));
}

}  // namespace

// The back key comes out as "back" even if the script gave its code with "key"; both parse to the
// same command.
std::string formatCommand(const ScriptCommand& c) {
    switch (c.kind) {
        case Kind::Wait: return "wait " + shortest(c.seconds);
        case Kind::Tap: return "tap " + shortest(c.from);
        case Kind::Down: return "down " + shortest(c.from);
        case Kind::Move: return "move " + shortest(c.from);
        case Kind::Up: return "up " + shortest(c.from);
        case Kind::Cancel: return "cancel";
        case Kind::Drag: return "drag " + shortest(c.from) + " " + shortest(c.to) + " " + shortest(c.seconds);
        case Kind::Key: return c.key == eng::kKeyBack ? "back" : "key " + std::to_string(c.key);
        case Kind::Background: return "background";
        case Kind::Foreground: return "foreground";
        case Kind::Screenshot: return "screenshot " + c.file;
        case Kind::Dump: return "dump";
        case Kind::Quit: return "quit";
    }
    return "";
}

// Rounds to the nearest frame: at 60 a second, 0.5 s is 30 frames, 0.01 s is 1 and 0.008 s is 0.
// Negative seconds count as 0.
int framesFor(double seconds, double frameInterval) {
    // The parser keeps scripts within the clock at 60 frames a second; anything longer is
    // clamped, never wrapped. Multiplying by the rate keeps 1/60 s frames exactly 60 a second.
    const double frames = std::clamp(seconds, 0.0, kLongestSeconds) * (1.0 / frameInterval);
    // The cap matters for intervals shorter than 1/60 s. At 120 frames a second the longest wait
    // would be 4294967280 frames, about twice what an int holds, so it becomes INT_MAX before the
    // conversion.
    return static_cast<int>(std::lround(std::min(frames, static_cast<double>(INT_MAX))));
}

std::variant<Script, ScriptError> parseScript(std::istream& in) {
    Script script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string_view text = line;
        // An editor's byte-order mark, invisible on screen, is no part of the first command.
        if (number == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
        // A hash cuts the line wherever it stands, even inside a word, so a file name in a script
        // cannot contain one.
        if (const auto hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
        const auto w = words(text);
        // Skipped lines have already been counted, so the numbers in messages match what an editor
        // shows.
        if (w.empty()) continue;
        auto parsed = parseLine(w);
        if (auto* error = std::get_if<std::string>(&parsed))
            return ScriptError{"line " + std::to_string(number) + ": " + *error};
        auto& command = std::get<ScriptCommand>(parsed);
        // Kept for failures that show only during play, such as a screenshot that cannot be
        // written.
        command.line = number;
        script.push_back(std::move(command));
    }
    // getline stops in the same way at the end and on a read error; only bad() tells them apart.
    // Without this a script cut short would pass as a whole one.
    if (in.bad()) return ScriptError{"the script could not be read to its end"};
    return script;
}

namespace {

// Reads all of `fd` into `text`, up to kLargestScript bytes; false past it, or when a read fails.
std::optional<std::string> readAll(int fd, std::string& why) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
        // Checked while reading, since a pipe has no size to ask for beforehand and a file can
        // grow after it was looked at. Exactly kLargestScript bytes still pass.
        if (text.size() > kLargestScript) {
            why = "it is larger than " + std::to_string(kLargestScript >> 20) + " MB";
            return std::nullopt;
        }
    }
}

}  // namespace

std::variant<Script, ScriptError> loadScript(const std::string& source) {
    const std::string name = source == "-" ? std::string("from standard input") : source;
    const auto refused = [&](const std::string& why) { return ScriptError{"cannot read the script " + name + ": " + why}; };
    int fd = STDIN_FILENO;
    // Takes only a descriptor opened here; standard input is never handed to it.
    eng::FileDescriptor owned;
    if (source != "-") {
        // Looked at before it is opened: a device is no script, and opening one can already do
        // something. A pipe (a shell's <(...)) is read like standard input.
        struct stat info {};
        if (::stat(source.c_str(), &info) != 0) return refused(std::strerror(errno));
        if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode))
            return refused("it is " + eng::fileKind(info.st_mode) + ", not a file");
        // Spares reading a huge file just to refuse it. Pipes are left to the check in readAll, as
        // their st_size says nothing about what will come.
        if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > kLargestScript)
            return refused("it is larger than " + std::to_string(kLargestScript >> 20) + " MB");
        // Opening a FIFO waits for a writer, and a signal can interrupt that wait; the open is
        // then simply tried again.
        do {
            fd = ::open(source.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) return refused(std::strerror(errno));
        owned = eng::FileDescriptor(fd);
    }
    std::string why;
    const std::optional<std::string> text = readAll(fd, why);
    if (!text) return refused(why);
    std::istringstream in(*text);
    return parseScript(in);
}
