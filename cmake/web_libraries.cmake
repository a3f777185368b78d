# The libraries of the web build (tools/web_libs.sh): static, and decoding PNG, JPEG and MP3
# with their own code. Their package files still ask for libpng and libjpeg, and name only
# the static targets; this gives them what they ask and the names the engine links.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2 CONFIG REQUIRED)
foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
    find_package(${lib} CONFIG REQUIRED)
    if(NOT TARGET ${lib}::${lib})
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
    endif()
endforeach()
find_package(pugixml REQUIRED)
