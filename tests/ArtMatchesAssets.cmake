# Runs the art program into a scratch folder and compares what it writes with the
# committed assets/, file by file and byte for byte: nothing missing, nothing more,
# nothing different. Run with -P and -DART=<program> -DASSETS=<folder> -DSCRATCH=<folder>.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${ART} ${SCRATCH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the art program failed: ${status}")
endif()

file(GLOB_RECURSE written RELATIVE ${SCRATCH} ${SCRATCH}/*)
file(GLOB_RECURSE committed RELATIVE ${ASSETS} ${ASSETS}/*)
list(SORT written)
list(SORT committed)
if(NOT written STREQUAL committed)
    message(FATAL_ERROR "the art program wrote ${written}; assets/ holds ${committed}")
endif()

foreach(name IN LISTS committed)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ASSETS}/${name} ${SCRATCH}/${name}
                    RESULT_VARIABLE different)
    if(different)
        list(APPEND differing ${name})
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "the art program no longer writes these as committed: ${differing}")
endif()
