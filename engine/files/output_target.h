#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "engine/files/write_error.h"

namespace eng {

// Where `file` leads once its symbolic links are followed; `file` itself when it is no link.
// The end of a dangling link is returned too: that is where a write creates the file. A chain
// longer than the system follows is returned as it is, for the write to refuse.
std::filesystem::path followLinks(const std::filesystem::path& file);

// What a file of this mode is, for a message: "a FIFO", "a folder", "a character device".
std::string fileKind(mode_t mode);

// Whether a file may be written at `file` (links followed): nothing there, or a regular file.
// A device, FIFO, socket or folder is refused: "it is a FIFO, not a file".
WriteError checkOutputTarget(const std::filesystem::path& file);

}  // namespace eng
