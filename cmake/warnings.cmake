# Warnings for every target of ours, tests included; errors where PELLAVO_WERROR is on.
function(pellavo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
        -Wshadow -Wnon-virtual-dtor $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast>
        # Designated initialisers leave fields at their defaults on purpose.
        -Wno-missing-field-initializers)
    if(PELLAVO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        # GCC 12's optimiser reports false overlaps inside std::string at -O2 and above.
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
endfunction()
