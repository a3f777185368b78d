# Warnings for every target of ours, tests included; errors in every preset.
function(pellavo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
        # Designated initialisers leave fields at their defaults on purpose.
        -Wno-missing-field-initializers)
endfunction()
