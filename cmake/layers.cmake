# Each layer's target sees its own public folder and those of the layers it links, and nothing
# else: the repository root is on nobody's include path. The build makes one include folder per
# layer (build/include/<layer>) holding links to just that layer's source folders, so the
# spelling stays `#include "engine/scene/node.h"` while a wrong-way include, the engine reaching
# for "scenes/activities.h" say, does not compile.
set(PELLAVO_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# The include folder of `layer`, made of links to the source `folders` (relative to the
# repository), and public on `target`.
function(pellavo_layer target layer)
    set(dir ${PELLAVO_INCLUDE_ROOT}/${layer})
    foreach(folder ${ARGN})
        get_filename_component(parent ${dir}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
    endforeach()
    target_include_directories(${target} PUBLIC ${dir})
endfunction()
