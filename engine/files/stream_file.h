#pragma once

#include <filesystem>

#include "engine/files/file_descriptor.h"
#include "engine/files/write_error.h"

namespace eng {

// Opens `target` (links followed) for a file written as it goes, such as a log: created, or
// emptied when a regular file is there. A device, FIFO, socket or folder is refused without
// being opened for writing, so nothing is written into it and it is never replaced.
FileDescriptor openStreamFile(const std::filesystem::path& target, WriteError& error);

}  // namespace eng
