# The engine's floors: every folder of engine/ is an object library on a floor, and a folder may
# include headers of its own floor and of the floors below only (the twins that refuse the rest
# are written by cmake/QxFloors.cmake, which stacks the top-level folders the same way).
#
#   qx_engine_floor(<folder>...)   the next floor up; its folders may include each other
#   qx_engine_floors_end(<target>) gathers every folder's objects into the static <target>
#
# A folder named on a floor joins the build as soon as it exists. Upward includes are refused by
# the compiler itself: each floor compiles with a folder of its own in front of the include path
# that holds, for every header of a higher floor, a header of the same name that stops with
# #error, so `#include "engine/layers/x.h"` from a lower floor names the floors instead of
# compiling. A folder of engine/ that is on no floor stops the configuration.

include(QxFloors)

set_property(GLOBAL PROPERTY QX_ENGINE_FLOORS "")
set_property(GLOBAL PROPERTY QX_ENGINE_FOLDERS "")

function(qx_engine_floor)
    get_property(count GLOBAL PROPERTY QX_ENGINE_FLOORS)
    list(LENGTH count index)
    string(REPLACE ";" "," folders "${ARGN}")
    set_property(GLOBAL APPEND PROPERTY QX_ENGINE_FLOORS "${folders}")
    set_property(GLOBAL APPEND PROPERTY QX_ENGINE_FOLDERS ${ARGN})
endfunction()

function(qx_engine_floors_end target)
    get_property(floors GLOBAL PROPERTY QX_ENGINE_FLOORS)
    get_property(known GLOBAL PROPERTY QX_ENGINE_FOLDERS)

    file(GLOB present CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
         "${CMAKE_CURRENT_SOURCE_DIR}/*")
    set(existing "")
    foreach(entry IN LISTS present)
        if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${entry}")
            if(NOT entry IN_LIST known)
                message(FATAL_ERROR "engine/${entry} is on no floor: name it in engine/CMakeLists.txt")
            endif()
            list(APPEND existing ${entry})
        endif()
    endforeach()

    add_library(${target} STATIC)
    target_link_libraries(${target} PUBLIC platform)
    # An instrumented build's programs need the counters' runtime (cmake/QxProfileBuild.cmake).
    target_link_options(${target} INTERFACE ${QX_PROFILE_LINK_OPTIONS})
    set(below "")
    set(index 0)
    foreach(floor IN LISTS floors)
        string(REPLACE "," ";" folders "${floor}")
        # Everything not on this floor or below is refused.
        set(block_dir "${CMAKE_CURRENT_BINARY_DIR}/floors/${index}")
        qx_floor_twins("${block_dir}" "${CMAKE_CURRENT_SOURCE_DIR}" "engine/"
                       "engine/CMakeLists.txt" "${floor}" "${below}" "${existing}")

        set(floor_targets "")
        foreach(folder IN LISTS folders)
            if(NOT folder IN_LIST existing)
                continue()
            endif()
            file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
            if(NOT sources)
                continue()
            endif()
            set(folder_target plexam_${folder})
            add_library(${folder_target} OBJECT ${sources})
            target_include_directories(${folder_target} BEFORE PRIVATE "${block_dir}")
            # The floors below, named: their usage requirements come along.
            foreach(lower IN LISTS below_targets)
                target_link_libraries(${folder_target} PUBLIC ${lower})
            endforeach()
            target_link_libraries(${folder_target} PUBLIC platform)
            target_compile_options(${folder_target} PRIVATE ${QX_PROFILE_COMPILE_OPTIONS})
            set_target_properties(${folder_target} PROPERTIES
                POSITION_INDEPENDENT_CODE ON
                CXX_VISIBILITY_PRESET hidden
                VISIBILITY_INLINES_HIDDEN ON)
            target_sources(${target} PRIVATE $<TARGET_OBJECTS:${folder_target}>)
            list(APPEND floor_targets ${folder_target})
        endforeach()
        list(APPEND below ${folders})
        list(APPEND below_targets ${floor_targets})
        math(EXPR index "${index} + 1")
    endforeach()
endfunction()
