# The main program's library is Lumora's: the programs beside it (the viewer, the installer, the
# plug-ins) link the libraries below app/ that they use, never the whole main program. Only the
# folders whose program is built from Lumora's own sources (the calibration program) may link it.
#
#   qx_check_program_links(<library> FOLDERS <folder>... ALLOWED <folder>...)
#       stops the configure step when a target made in one of FOLDERS, other than those in
#       ALLOWED, links <library>, directly or through the libraries it links

include_guard(GLOBAL)

# The target a link item names: generator expressions of link features and usage (LINK_ONLY,
# LINK_LIBRARY) unwrapped; empty for a plain file or linker flag.
function(_qx_link_item_targets item out)
    set(names "")
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    string(REGEX REPLACE "^\\$<LINK_LIBRARY:[^,>]*,(.*)>$" "\\1" item "${item}")
    string(REPLACE "," ";" items "${item}")
    foreach(name IN LISTS items)
        if(TARGET "${name}")
            get_target_property(aliased "${name}" ALIASED_TARGET)
            if(aliased)
                set(name "${aliased}")
            endif()
            list(APPEND names "${name}")
        endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# Every library `target` links: its own link items and, through each library, the usage
# requirements that library passes on. A program (executable) linked for its exports passes
# nothing on.
function(_qx_linked_libraries target out)
    get_target_property(type ${target} TYPE)
    set(queue "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(direct ${target} LINK_LIBRARIES)
        if(direct)
            list(APPEND queue ${direct})
        endif()
    endif()
    get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
    if(passed)
        list(APPEND queue ${passed})
    endif()
    set(seen "")
    while(queue)
        list(POP_FRONT queue item)
        _qx_link_item_targets("${item}" names)
        foreach(name IN LISTS names)
            if(name IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${name})
            get_target_property(name_type ${name} TYPE)
            if(name_type STREQUAL "EXECUTABLE")
                continue()
            endif()
            get_target_property(next ${name} INTERFACE_LINK_LIBRARIES)
            if(next)
                list(APPEND queue ${next})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(qx_check_program_links library)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;ALLOWED")
    foreach(folder IN LISTS arg_FOLDERS)
        if(folder IN_LIST arg_ALLOWED OR NOT EXISTS "${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt")
            continue()
        endif()
        _qx_targets_below("${PROJECT_SOURCE_DIR}/${folder}" targets)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "UTILITY")
                continue()
            endif()
            _qx_linked_libraries(${target} linked)
            if(library IN_LIST linked)
                message(FATAL_ERROR
                    "${target} (${folder}/) links ${library}, the main program's library; only "
                    "the programs built from its sources (${arg_ALLOWED}) may. Link the libraries "
                    "below app/ that ${target} uses instead.")
            endif()
        endforeach()
    endforeach()
endfunction()
