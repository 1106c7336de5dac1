# Fails unless PROGRAM's dynamic symbol table defines every Krusb_ function.
execute_process(COMMAND nm -D --defined-only ${PROGRAM} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "cannot read the symbols of ${PROGRAM}")
endif()
foreach(name Krusb_Open Krusb_Close Krusb_Read Krusb_Write)
    if(NOT symbols MATCHES " T ${name}\n")
        message(FATAL_ERROR "${PROGRAM} does not export ${name}")
    endif()
endforeach()
