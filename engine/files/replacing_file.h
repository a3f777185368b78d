#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/files/fresh_file.h"
#include "engine/files/write_error.h"

namespace eng {

// A file written whole beside its target and renamed over it, so the target is always the
// old file or the new one, and only a regular file (or nothing) is ever replaced:
//   ReplacingFile out(path);  out.write(bytes);  WriteError e = out.commit();
// Links at the target are followed: the file they lead to is replaced and the links stay.
// The temporary file has a fresh name beside the target and is never written through; it is
// flushed to the disk before the rename, and removed when the write fails or is given up.
class ReplacingFile {
public:
    // Refuses a device, FIFO, socket or folder at `target`, then creates the temporary file.
    explicit ReplacingFile(const std::filesystem::path& target);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the temporary file unless it was committed.
    ~ReplacingFile();

    // Appends to the temporary file; does nothing once anything has failed.
    void write(const void* data, std::size_t size);
    void write(std::string_view text) { write(text.data(), text.size()); }
    // Flushes, renames over the target and syncs its folder; the first failure of the whole
    // write otherwise, with the system's reason.
    WriteError commit();

    // The first failure so far.
    const WriteError& error() const { return error_; }
    // The file replaced: the target with its links followed.
    const std::filesystem::path& target() const { return target_; }

private:
    void fail(std::string what, int error);

    std::filesystem::path target_;
    FreshFile temporary_;
    WriteError error_;
    bool committed_ = false;
};

// Replaces `target` with `bytes` through a ReplacingFile.
WriteError replaceFile(const std::filesystem::path& target, std::string_view bytes);

// Makes a rename in `folder` reach the disk, or a power cut can bring back the old file. Some
// file systems cannot sync a folder; the rename itself has still happened.
void syncFolder(const std::filesystem::path& folder);

}  // namespace eng
