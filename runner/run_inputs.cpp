/*
 * Looks for a clash between an output and the inputs, in the order added.
 */
#include "runner/run_inputs.h"

#include "engine/files/same_file.h"

std::optional<std::string> RunInputs::clash(const std::filesystem::path& output) const {
    for (const auto& [file, what] : files_)
        if (eng::sameFile(output, file)) return "it is " + what + " " + file.string();
    return std::nullopt;
}
