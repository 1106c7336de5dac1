# Floors: folders stacked so that a folder includes headers of its own floor and of the floors
# below only, and the compiler refuses the rest. The engine stacks its folders this way
# (cmake/QxEngineFloors.cmake), and the source tree stacks its top-level folders the same way.
#
# A floor compiles with a folder of its own in front of the include path that holds, for every
# header of a higher floor, a header of the same name that stops with #error: an upward
# `#include "app/main_window.h"` names the floors instead of compiling.
#
#   qx_refusing_headers(<block_dir> <root> <prefix> <floor_text> <folder>...)
#       writes the refusing twin of every header of <root>/<folder> into <block_dir>/<prefix>
#   qx_floor_twins(<block_dir> <root> <prefix> <note> <floor> <below> <all>)
#       writes the twins one floor compiles with
#   qx_floor(<folder>...)
#       the next top-level floor up; its folders may include each other
#   qx_floors_add_subdirectories(<base>)   (its local names start with _qxf_, as the folders
#                                           it adds see them)
#       adds <base>/<folder> of every floor that has a CMakeLists.txt and builds every target
#       made there against the twins of that floor (<base> is "" for the source folders, or
#       tests / bench for their mirrors)

include_guard(GLOBAL)

# Headers that every floor may include: the engine's C records are the interface of
# libplexam.so, which the CAD database loads at run time, and include nothing of the engine.
set(QX_FLOOR_OPEN_HEADERS engine/plexam.h)

function(qx_refusing_headers block_dir root prefix floor_text)
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/${folder}/*.h")
        foreach(header IN LISTS headers)
            if("${prefix}${header}" IN_LIST QX_FLOOR_OPEN_HEADERS)
                continue()
            endif()
            file(CONFIGURE OUTPUT "${block_dir}/${prefix}${header}" CONTENT
                 "#error \"${prefix}${header} is on a higher floor than ${floor_text}\"\n")
        endforeach()
    endforeach()
endfunction()

# Writes into <block_dir>, emptied first, the twins that refuse to <floor> (its folders joined by
# commas) every header of <all> that is neither on it nor in <below>.
function(qx_floor_twins block_dir root prefix note floor below all)
    string(REPLACE "," ";" folders "${floor}")
    set(above ${all})
    list(REMOVE_ITEM above ${below} ${folders})
    string(REPLACE "," ", " floor_text "${floor}")
    file(REMOVE_RECURSE "${block_dir}")
    qx_refusing_headers("${block_dir}" "${root}" "${prefix}" "${floor_text} (${note})" ${above})
endfunction()

set_property(GLOBAL PROPERTY QX_FLOORS "")

function(qx_floor)
    string(REPLACE ";" "," folders "${ARGN}")
    set_property(GLOBAL APPEND PROPERTY QX_FLOORS "${folders}")
endfunction()

# Every target made in `dir` and in the folders below it.
function(_qx_targets_below dir out)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _qx_targets_below("${sub}" more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(qx_floors_add_subdirectories _qxf_base)
    get_property(_qxf_floors GLOBAL PROPERTY QX_FLOORS)
    set(_qxf_all_folders "")
    foreach(_qxf_floor IN LISTS _qxf_floors)
        string(REPLACE "," ";" _qxf_folders "${_qxf_floor}")
        list(APPEND _qxf_all_folders ${_qxf_folders})
    endforeach()

    set(_qxf_below "")
    set(_qxf_index 0)
    foreach(_qxf_floor IN LISTS _qxf_floors)
        string(REPLACE "," ";" _qxf_folders "${_qxf_floor}")
        set(_qxf_block_dir "${PROJECT_BINARY_DIR}/floors/${_qxf_index}")
        # The source folders write the twins; their tests and benchmarks reuse them.
        if(_qxf_base STREQUAL "")
            qx_floor_twins("${_qxf_block_dir}" "${PROJECT_SOURCE_DIR}" "" "CMakeLists.txt"
                           "${_qxf_floor}" "${_qxf_below}" "${_qxf_all_folders}")
        endif()

        foreach(_qxf_folder IN LISTS _qxf_folders)
            set(_qxf_path "${_qxf_folder}")
            if(NOT _qxf_base STREQUAL "")
                set(_qxf_path "${_qxf_base}/${_qxf_folder}")
            endif()
            if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${_qxf_path}/CMakeLists.txt")
                continue()
            endif()
            add_subdirectory("${PROJECT_SOURCE_DIR}/${_qxf_path}"
                             "${PROJECT_BINARY_DIR}/${_qxf_path}")
            _qx_targets_below("${PROJECT_SOURCE_DIR}/${_qxf_path}" _qxf_targets)
            # The engine's folders stand on the engine's own floors and link only the platform,
            # so an include of a folder above the engine could not link either.
            if(_qxf_folder STREQUAL "engine")
                set(_qxf_targets "")
            endif()
            foreach(_qxf_target IN LISTS _qxf_targets)
                get_target_property(_qxf_type ${_qxf_target} TYPE)
                if(NOT _qxf_type STREQUAL "INTERFACE_LIBRARY" AND NOT _qxf_type STREQUAL "UTILITY")
                    target_include_directories(${_qxf_target} BEFORE PRIVATE "${_qxf_block_dir}")
                endif()
            endforeach()
        endforeach()
        list(APPEND _qxf_below ${_qxf_folders})
        math(EXPR _qxf_index "${_qxf_index} + 1")
    endforeach()
endfunction()
