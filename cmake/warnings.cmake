# Warnings for every target of ours, tests included; errors in every preset.
function(pellavo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
