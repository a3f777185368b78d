/*
 * Keeps named integers in memory and in an XML file that several programs may share. The
 * constructor loads the file; one that cannot be used leaves the values empty, and keepAside_
 * marks it to be renamed before a new file takes its place. setInt records the key in changed_ and
 * saves at once: take the lock, move a marked file away, read the file again, lay the changed keys
 * over it and replace it. Keys stay in changed_ until setInt sees a save succeed, so the next
 * setInt carries them along, and the destructor retries changes that waited for the lock.
 */
#include "engine/settings/file_settings_store.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <sstream>
#include <utility>

#include <pugixml.hpp>

namespace eng {
namespace {

constexpr std::string_view kTag = "settings";
// Bounds the search for a free name in setAside, which tries the endings 1 to 1000.
constexpr int kMaxAsideNames = 1000;

// When error is set, values may hold the entries read before the fault, so callers look at error
// first and drop the rest.
struct Parsed {
    std::map<std::string, int, std::less<>> values;
    std::string error;  // empty when the text is a whole, valid settings file
};

// The whole text has to be consumed: "12" gives 12, while "12a", " 12", "+12" and an empty text
// give nothing, as does a number too large for int.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Anything we do not understand makes the whole file corrupt: a later save would drop it.
Parsed parseSettings(std::string_view text) {
    Parsed parsed;
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        const auto offset = static_cast<std::size_t>(result.offset);
        const auto line = 1 + std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n');
        parsed.error = "not XML: " + std::string(result.description()) + " on line " + std::to_string(line);
        return parsed;
    }
    pugi::xml_node root;
    for (const pugi::xml_node node : doc.children()) {
        if (node.type() != pugi::node_element) continue;
        if (root) {
            parsed.error = "more than one root element";
            return parsed;
        }
        root = node;
    }
    if (std::string_view(root.name()) != "settings") {
        parsed.error = "the root element is <" + std::string(root.name()) + ">, not <settings>";
        return parsed;
    }
    for (const pugi::xml_node node : root.children()) {
        // The parser's default options drop text that is only whitespace, so the indentation
        // written by formatSettings does not end up here.
        if (node.type() != pugi::node_element) {
            parsed.error = "text inside <settings>";
            return parsed;
        }
        if (std::string_view(node.name()) != "int") {
            parsed.error = "an unknown element <" + std::string(node.name()) + ">";
            return parsed;
        }
        std::optional<std::string_view> key, value;
        for (const pugi::xml_attribute attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            // Any name other than "key" picks the value slot, so the check below must test the
            // name as well. A slot already filled means a repeated attribute, as in key="a"
            // key="b".
            auto& slot = name == "key" ? key : value;
            if ((name != "key" && name != "value") || slot) {
                parsed.error = "an unexpected attribute " + std::string(name) + " on <int>";
                return parsed;
            }
            slot = attribute.value();
        }
        if (!key || !value) {
            parsed.error = key ? "no value for key " + quoted(*key) : "an <int> without a key";
            return parsed;
        }
        if (!node.first_child().empty()) {
            parsed.error = "content inside the <int> for key " + quoted(*key);
            return parsed;
        }
        const std::optional<int> number = parseInt(*value);
        if (!number) {
            parsed.error = "the value " + quoted(*value) + " of key " + quoted(*key) + " is not a whole number from " +
                           std::to_string(std::numeric_limits<int>::min()) + " to " +
                           std::to_string(std::numeric_limits<int>::max());
            return parsed;
        }
        // emplace leaves the first entry in place and reports false for a second one with the same
        // key, which would otherwise be lost unnoticed.
        if (!parsed.values.emplace(std::string(*key), *number).second) {
            parsed.error = "key " + quoted(*key) + " appears twice";
            return parsed;
        }
    }
    return parsed;
}

// The map is sorted by key, so equal values produce the same text whatever order they were set in.
std::string formatSettings(const std::map<std::string, int, std::less<>>& values) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("settings");
    for (const auto& [key, value] : values) {
        pugi::xml_node entry = root.append_child("int");
        // c_str() is read up to the first NUL, so a key holding one would be cut short in the
        // file; setInt refuses such keys for that reason.
        entry.append_attribute("key") = key.c_str();
        entry.append_attribute("value") = value;
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return std::move(out).str();
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path file, Log* log, SettingsFiles& files,
                                     std::function<bool()> stopRequested)
    : file_(std::move(file)), log_(log), files_(files), stopRequested_(std::move(stopRequested)) {
    load();
}

FileSettingsStore::~FileSettingsStore() {
    // A save held back by the lock gets one more try here, which can again wait up to kLockWait.
    // With the flag clear, destruction does no disk work.
    if (!waitingForLock_) return;
    try {
        if (save()) return;
        if (waitingForLock_)
            log(LogPriority::Error, "settings file " + file_.string() +
                                        ": another program still holds its lock; the last changes are not saved");
    } catch (...) {
        // Nothing leaves a destructor; what was on disk stays as it was.
    }
}

// An unknown key reads as 0, so callers cannot tell it from a stored 0.
int FileSettingsStore::getInt(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void FileSettingsStore::setInt(std::string_view key, int value) {
    if (key.find('\0') != std::string_view::npos) {
        log(LogPriority::Error, "a settings key with a NUL character cannot be saved; ignored");
        return;
    }
    const auto it = values_.find(key);
    // After a failed save the same value is saved again, with whatever else is waiting.
    if (it != values_.end() && it->second == value && changed_.empty()) return;
    // Memory is updated before the save, so getInt returns the new value even if writing fails.
    values_.insert_or_assign(std::string(key), value);
    changed_.emplace(key);
    // save() writes just the keys in changed_ over the file's contents; clearing them after a
    // failure would leave this change out of the next save.
    if (save()) changed_.clear();
}

void FileSettingsStore::load() {
    // Reads, moves, the lock and the replacement all use the resolved target_, so a link itself is
    // not replaced by a plain file. Messages keep naming file_.
    target_ = files_.resolve(file_);
    if (target_ != file_)
        log(LogPriority::Debug, "settings file " + file_.string() + " is a link to " + target_.string());
    const FileContents contents = files_.read(target_);
    if (contents.failure == ReadFailure::Absent) {
        log(LogPriority::Debug, "no settings file at " + file_.string() + " yet; starting with empty settings");
        return;
    }
    if (contents.failure == ReadFailure::NotAFile) {
        refused_ = true;
        log(LogPriority::Error, "settings file " + file_.string() + " is " + contents.kind +
                                    ", not a file: it is left alone and settings are kept only while the game runs");
        return;
    }
    if (contents.failure == ReadFailure::TooLarge) {
        // Just a mark: the file is not touched until save() runs, so a run that changes no setting
        // leaves it where it is.
        keepAside_ = "too-large";
        log(LogPriority::Error, "settings file " + file_.string() + " is too large (over " +
                                    std::to_string(kLargestSettingsFile) +
                                    " bytes); starting with empty settings; it is kept and moved aside before the first save");
        return;
    }
    if (!contents.text) {
        keepAside_ = "unreadable";
        log(LogPriority::Error, "cannot read settings file " + file_.string() + " (" + contents.reason.message() +
                                    "); starting with empty settings; it is moved aside before the first save");
        return;
    }
    Parsed parsed = parseSettings(*contents.text);
    if (parsed.error.empty()) {
        values_ = std::move(parsed.values);
        return;
    }
    // Set before the attempt because setAside clears it once the file is out of the way. If the
    // move fails, the mark stays and save() tries again before writing.
    keepAside_ = "corrupt";
    const std::string what = "settings file " + file_.string() + " is corrupt (" + parsed.error + ")";
    if (const auto moved = setAside("corrupt"))
        log(LogPriority::Error, what + "; moved it to " + moved->string() + "; starting with empty settings");
    else
        log(LogPriority::Error, what + "; starting with empty settings");
}

// Renames target_ beside itself with the first free number: with settings.xml.corrupt-1 and -2
// taken, it becomes settings.xml.corrupt-3. An empty result means either that the file had
// vanished or that the move failed; keepAside_ tells them apart, being cleared in the first case
// and still set in the second.
std::optional<std::filesystem::path> FileSettingsStore::setAside(const std::string& kind) {
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        std::filesystem::path aside = target_;
        aside += "." + kind + "-" + std::to_string(n);
        const std::error_code ec = files_.moveAside(target_, aside);
        if (!ec) {
            keepAside_.reset();
            return aside;
        }
        // A taken name leads to the next number; other errors end the search, since they do not
        // depend on the number.
        if (ec == std::errc::file_exists) continue;
        if (ec == std::errc::no_such_file_or_directory) {
            // Someone removed it meanwhile: there is nothing left to keep.
            keepAside_.reset();
            return std::nullopt;
        }
        log(LogPriority::Error, "cannot move settings file " + file_.string() + " to " + aside.string() + " (" +
                                    ec.message() + "); nothing is saved until it can be moved");
        return std::nullopt;
    }
    log(LogPriority::Error, "cannot move settings file " + file_.string() + " aside: every name up to ." + kind +
                                "-" + std::to_string(kMaxAsideNames) + " is taken; nothing is saved");
    return std::nullopt;
}

// True means the path is free for a new file, also when the old one vanished by itself, in which
// case nothing is logged. Marking keepAside_ first makes a failed move block later saves until one
// succeeds.
bool FileSettingsStore::moveAsideBeforeSaving(const std::string& kind, const std::string& what) {
    keepAside_ = kind;
    const auto moved = setAside(kind);
    if (keepAside_) return false;  // still in the way; setAside has logged why
    if (moved) log(LogPriority::Warn, what + "; moved it to " + moved->string());
    return true;
}

// Gives the values that save() lays its changes over, or nothing when the file must not be
// replaced. After a bad file has been moved away, the values in memory serve as the base, as the
// disk no longer offers any.
std::optional<FileSettingsStore::Values> FileSettingsStore::readBeforeSaving() {
    const FileContents contents = files_.read(target_);
    const std::string name = "settings file " + file_.string();
    switch (contents.failure) {
        // With no file the base is empty, so the new file holds just the changed keys.
        case ReadFailure::Absent: return Values{};
        case ReadFailure::NotAFile:
            log(LogPriority::Error, name + " is now " + contents.kind + ", not a file: it is left alone and nothing is saved");
            return std::nullopt;
        case ReadFailure::TooLarge:
            if (!moveAsideBeforeSaving("too-large", name + " grew too large")) return std::nullopt;
            return values_;
        case ReadFailure::Unreadable:
            if (!moveAsideBeforeSaving("unreadable", "cannot read " + name + " (" + contents.reason.message() + ")"))
                return std::nullopt;
            return values_;
        case ReadFailure::None: break;
    }
    Parsed parsed = parseSettings(*contents.text);
    if (parsed.error.empty()) return std::move(parsed.values);
    if (!moveAsideBeforeSaving("corrupt", name + " became corrupt (" + parsed.error + ")")) return std::nullopt;
    return values_;
}

// True tells setInt that nothing is left to write; false keeps the changed keys for a later save.
bool FileSettingsStore::save() {
    if (refused_) return true;  // said once at load; the values live in memory
    const auto failed = [this](const std::string& why) {
        log(LogPriority::Error, "cannot save settings to " + file_.string() + ": " + why +
                                    "; the file on disk keeps its old values");
        return false;
    };
    // A bare file name has no parent path, and so no folder to create.
    if (target_.has_parent_path()) {
        if (const auto ec = files_.createFolders(target_.parent_path()))
            return failed("cannot create its folder (" + ec.message() + ")");
    }
    // Another game on the same file waits meanwhile. While one holds it past the wait the
    // change stays in memory for the next save; when the lock cannot be had at all (no lock
    // file can be made) the save goes on without it, as it did before there was one.
    WriteError lockError;
    // Held until the function returns, so that reading, merging and replacing form one step for
    // programs using the same lock. Without it, two games could read the same old file and the
    // later write would drop the earlier one's change.
    const FileLock lock = files_.lock(target_, lockError, {.longest = kLockWait, .stopRequested = stopRequested_});
    if (!lock.held() && lockError.reason() == FileLock::heldElsewhere()) {
        // Warns once per wait, not at each setInt; a successful save resets the flag.
        if (!waitingForLock_)
            log(LogPriority::Warn, "another program holds the lock on settings file " + file_.string() +
                                       "; the change is kept and saved with the next one");
        waitingForLock_ = true;
        return false;
    }
    // Has to happen under the lock and before the read below, so the marked file is renamed
    // instead of being replaced.
    if (keepAside_) {
        const std::string kind = *keepAside_;
        const auto moved = setAside(kind);
        if (keepAside_) return false;  // still in the way; setAside has logged why
        if (moved)
            log(LogPriority::Warn, "moved " + kind + " settings file " + file_.string() + " to " + moved->string());
    }
    // The file as it is now, with only what this game changed put into it: another game's
    // progress, or a grown-up's edit, stays.
    std::optional<Values> merged = readBeforeSaving();
    if (!merged) return false;
    // The lookup finds each key because setInt puts it into values_ before changed_. With a=5, b=2
    // on disk and a=1, b=3 in memory, where only b was changed here, the result is a=5, b=3.
    for (const std::string& key : changed_) merged->insert_or_assign(key, values_.find(key)->second);
    if (const WriteError error = files_.replaceWith(target_, formatSettings(*merged)); error.failed())
        return failed(error.message());
    // Taken over only once the file is written, so a failed save leaves memory alone. From here on
    // getInt also returns what other programs saved, such as a=5 above.
    values_ = std::move(*merged);
    if (waitingForLock_) {
        waitingForLock_ = false;
        log(LogPriority::Info, "settings saved to " + file_.string() + " with the changes that waited for its lock");
    }
    // Reached with an error when locking itself failed and the save went ahead regardless; said
    // once in the life of this store.
    if (lockError.failed() && !warnedUnlocked_) {
        warnedUnlocked_ = true;
        log(LogPriority::Warn, "settings saved to " + file_.string() + " without a lock (" + lockError.message() +
                                   "); another game saving at the same moment could undo this one's change");
    }
    return true;
}

void FileSettingsStore::log(LogPriority priority, const std::string& text) const {
    if (log_) log_->write(priority, kTag, text);
}

}  // namespace eng
