#pragma once

#include <filesystem>

#include "engine/files/file_descriptor.h"
#include "engine/files/write_error.h"

namespace eng {

// A file this call created, open for writing, and where it is.
struct FreshFile {
    FileDescriptor fd;
    std::filesystem::path path;
};

// Creates a new file for writing at `wanted`, or, when anything at all is there already (a
// file, a link, a FIFO), at "<wanted>-<random>" beside it: never a name that exists, never
// through a link (O_CREAT|O_EXCL|O_NOFOLLOW). The error names the folder and the reason.
FreshFile createFreshFile(const std::filesystem::path& wanted, WriteError& error);

// The name a temporary file for `target` starts from: "<target>.tmp".
std::filesystem::path temporaryNameFor(const std::filesystem::path& target);

}  // namespace eng
