/*
 * Turns the command line into an Options value or a UsageError, and holds the text that --help
 * prints. parseOptions walks the arguments once, left to right, and returns at the first bad one,
 * so the caller gets either a complete Options or a single message. Numbers and sizes go through
 * parseWhole and parseSize, which answer nothing for bad text and leave the wording of the message
 * to the option's own branch. Rules about which options go together wait until the walk is over.
 * Nothing is printed here; --help and --version only set flags for the caller to act on.
 */
#include "runner/options.h"

#include <charconv>
#include <string_view>

#include "runner/install_paths.h"

namespace {

// Frames larger than this are surely a typo.
constexpr unsigned kMaxSide = 16384;
// The refusal of a bad --monkey value spells this limit out in digits, so the two must change
// together.
constexpr long long kMostMonkeyEvents = 1'000'000'000;

// Reads `text` as a number only when the whole of it is one. Empty text, a leading space or plus
// sign, and a value too large for T all give nothing; an unsigned T refuses a minus sign as well.
template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars succeeds on a good beginning and stops at the first character it cannot use,
    // so success alone is not enough: "12px" yields 12 with `end` at the p, and only the second
    // test refuses it.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first x, so "1096x640" gives 1096 and 640. A second x stays in the height's text,
// where parseWhole refuses it, and a missing side is empty text, refused the same way. The x must
// be lower case.
std::optional<eng::Size> parseSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = parseWhole<unsigned>(text.substr(0, x));
    const auto h = parseWhole<unsigned>(text.substr(x + 1));
    // The two null tests come first because the later ones dereference. Both ends of the range 1
    // to kMaxSide are allowed, and whole numbers of this size convert to float exactly.
    if (!w || !h || *w == 0 || *h == 0 || *w > kMaxSide || *h > kMaxSide) return std::nullopt;
    return eng::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

}  // namespace

// Expects the program's name in argv[0] and starts after it. An option given again replaces its
// earlier value ("--seed 1 --seed 2" leaves 2), except --script, which is refused the second time.
std::variant<Options, UsageError> parseOptions(int argc, const char* const* argv) {
    Options o;
    // Set before the walk so that --assets can replace it.
    o.assets = defaultAssetsDir();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the next argument as this option's value and moves the loop's own `i` past it, so
        // it is not read again as an option. Call it once per option at most. Whatever follows is
        // taken, even with a leading dash, which is how "-" reaches --script and --trace.
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string_view(argv[++i]);
        };
        auto missing = [&] { return UsageError{std::string(arg) + " needs a value"}; };

        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--monkey") {
            const auto v = value();
            if (!v) return missing();
            const auto events = parseWhole<long long>(*v);
            // The null test guards the two range tests after it: text that is no number and a
            // number out of range get the same message.
            if (!events || *events < 1 || *events > kMostMonkeyEvents)
                return UsageError{"--monkey takes a number of events from 1 to 1000000000, not '" + std::string(*v) + "'"};
            o.monkey = *events;
        } else if (arg == "--no-gate") {
            o.gate = false;
        } else if (arg == "--mute") {
            o.mute = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--stretch") {
            o.stretch = true;
        } else if (arg == "--script" || arg == "--trace" || arg == "--assets" || arg == "--settings" ||
                   arg == "--demo" || arg == "--java-classpath" || arg == "--monkey-script") {
            const auto v = value();
            // An empty value counts as a missing one here, since all of these options name a file
            // or folder. The numeric options need no such test, because parseWhole refuses empty
            // text.
            if (!v || v->empty()) return missing();
            const std::string s(*v);
            // One run plays one script: a second would silently win over the first.
            if (arg == "--script" && o.script)
                return UsageError{"--script is given twice ('" + *o.script + "' and '" + s + "'); a run plays one script"};
            // The condition above let in exactly seven names and the last `else` takes the one
            // left over, --java-classpath. A new option added to that condition needs its own line
            // here, or its value would land in javaClasspath.
            if (arg == "--script") o.script = s;
            else if (arg == "--trace") o.trace = s;
            else if (arg == "--assets") o.assets = s;
            else if (arg == "--settings") o.settings = s;
            else if (arg == "--demo") o.demo = s;
            else if (arg == "--monkey-script") o.monkeyScript = s;
            else o.javaClasspath = s;
        } else if (arg == "--seed") {
            const auto v = value();
            if (!v) return missing();
            const auto seed = parseWhole<unsigned>(*v);
            // Zero is a valid seed, so only the optional is tested, not the number. With a 32-bit
            // unsigned, 4294967296 overflows in parseWhole and is refused rather than wrapped.
            if (!seed) return UsageError{"--seed takes a whole number from 0 to 4294967295, not '" + std::string(*v) + "'"};
            o.seed = *seed;
        } else if (arg == "--size") {
            const auto v = value();
            if (!v) return missing();
            // The result goes straight into the options; an empty one ends the parse on the next
            // line, so a size left unset at the end means --size was not given.
            o.size = parseSize(*v);
            if (!o.size) return UsageError{"--size takes WIDTHxHEIGHT in pixels (say 1096x640), not '" + std::string(*v) + "'"};
        } else {
            return UsageError{"unknown option '" + std::string(arg) + "'"};
        }
    }
    // These checks run after the loop so that the order of the options does not matter: "--script
    // a --demo d" and "--demo d --script a" are refused alike. The first rule broken supplies the
    // message.
    if (o.demo) {
        // A demo runs its own scripts, each with its own trace and fresh settings.
        if (o.script) return UsageError{"--demo runs the playthroughs in the repository; it takes no --script"};
        if (o.trace) return UsageError{"--demo writes one trace per playthrough into its folder; it takes no --trace"};
        if (o.settings) return UsageError{"--demo gives each playthrough fresh settings; it takes no --settings"};
    }
    // Tests whether --monkey was given, not its number, which is at least 1 by now. The `else`
    // branch depends on this same test: --monkey-script without --monkey has no run to record.
    if (o.monkey) {
        if (o.script) return UsageError{"--monkey chooses its own events; it takes no --script"};
        if (o.demo) return UsageError{"--monkey and --demo are two different runs"};
        if (o.javaClasspath) return UsageError{"--monkey plays without the Java shell; it takes no --java-classpath"};
    } else if (o.monkeyScript) {
        return UsageError{"--monkey-script goes with --monkey"};
    }
    return o;
}

// One raw string literal, printed as it stands: line breaks and spaces count, quotes need no
// escape, and a closing parenthesis followed directly by a quote would end it early. The figures
// are typed in by hand, so a change to kDesign or kDefaultHeadlessSeconds in play.cpp, or to an
// option above, has to be repeated here.
std::string usageText() {
    return R"(pellavo: a role-play game for young children, set in a cinema.

How to play: the mouse is the finger (press, drag, let go); Esc or Backspace is the back
key; M mutes and unmutes all sound (remembered); F11 switches between a window and the full
screen; F3 shows what each frame costs in a corner. Before a link opens a web browser (rate, more games), a grown-up answers a sum.

Usage: pellavo [--headless] [--script FILE|-] [--trace FILE|-] [--assets DIR] [--settings FILE]
               [--seed N] [--size WxH] [--stretch] [--mute] [--no-gate] [--stats]
               [--demo DIR] [--java-classpath DIR] [--help] [--version]
       pellavo --monkey N [--monkey-script FILE] [--seed N] [--trace FILE|-] [--assets DIR] [--settings FILE]

Plays pellavo in a window, or headless on a virtual clock when there is no display.

  --mute            starts with the sound off, as M does (and remembers it)
  --no-gate         links open a browser without asking a grown-up first (for grown-ups
                    playing on their own)
  --stats           at exit, prints to standard error how many frames ran and the median,
                    99th percentile and worst of their update and draw times, and the heap
                    allocations a frame
  --headless        no window and no audio device, even where there is a display; frames run
                    as fast as they can on the virtual clock
  --script FILE|-   drives the game from a script (- reads standard input); see below
  --trace FILE|-    writes what the game does as JSON Lines (- writes standard output)
  --assets DIR      the folder of pictures, sounds, particle files and fonts
                    (default: the pack this program was built with)
  --settings FILE   the settings file (default: $XDG_DATA_HOME/pellavo/settings.xml,
                    else ~/.local/share/pellavo/settings.xml)
  --seed N          seeds the random generator before launch (default 1)
  --size WxH        the window's size, or the headless frame's, in pixels (default 1096x640);
                    the picture keeps its shape, centred, with curtains in the margins
  --stretch         the picture fills the whole window or frame, each way on its own (as
                    the phone build does)
  --demo DIR        runs every scripted playthrough of the repository headless, writing each
                    one's trace (NAME.jsonl) and screenshots into DIR, and prints a table
  --java-classpath DIR
                    plays against the real Java shell: its compiled classes are in DIR
  --monkey N        plays N random touches, drags, keys and trips to the background headless,
                    into every activity, then checks the game still reaches one; prints what
                    it reached, or the fault and how to replay it (the seed picks the events)
  --monkey-script FILE
                    writes every event the monkey plays as a script line, for --script
  --help            this text
  --version         the program's version

Without --script, a window plays until it is closed; a headless run plays the first 5 seconds
(the splash and the home screen coming up) and ends.

Script: one command a line, '#' starts a comment, blank lines are fine. Points are design
points (1096 x 640, origin bottom-left); time passes only in 'wait' and 'drag'.
  wait S                      S seconds of the game's frames (1/60 s: round(S*60) of them)
  tap X Y                     a finger down and up at once
  down X Y | move X Y | up X Y
  cancel                      the platform takes the finger away: it ends without lifting
  drag X1 Y1 X2 Y2 [S]        down, one move a frame along the line over S seconds
                              (default 0.5), up
  back                        the back key (key 6)
  key CODE                    a key released, by the engine's code
  background | foreground     the app leaves the screen and comes back
  screenshot FILE             a PNG of what the player sees now
  dump                        the running scene's node tree into the trace
  quit                        ends the run

Trace events, one a line, "t" in virtual seconds since launch:
  scene {name, fade}   sound {file, loop, id}   stop-sound {id}   music {file, loop}
  stop-music   command {word}   java {class, method, signature, found}   link {url}
  setting {key, value}   log {priority, tag, text}   missing-asset {file}   dump {nodes}
  gate {event}   exit {code}

Exit status: 0 when the game or the script ends, 2 on bad usage (an option, a script line,
a trace or screenshot that cannot be written), 1 on an internal error or when the monkey
finds a fault. SIGINT, SIGTERM and SIGHUP end a run at its next frame as the end of a script
does (the trace closes with its exit event), with status 128 + the signal's number: 130, 143
and 129.

Every file the program writes (settings, screenshots, the trace, the monkey's script) is a
regular file or nothing: a device, FIFO, socket or folder there is refused with a message, and
so is an output that names the settings file or the script being played.
)";
}
