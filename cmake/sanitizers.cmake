# The sanitizer builds: AddressSanitizer with UndefinedBehaviorSanitizer (PELLAVO_SANITIZE), or
# ThreadSanitizer (PELLAVO_TSAN, clang); the two cannot share a process.
option(PELLAVO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PELLAVO_TSAN "Build with ThreadSanitizer" OFF)

if(PELLAVO_SANITIZE AND PELLAVO_TSAN)
    message(FATAL_ERROR "PELLAVO_SANITIZE and PELLAVO_TSAN exclude each other: build them apart")
endif()
if(PELLAVO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()
if(PELLAVO_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
