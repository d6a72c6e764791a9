# Read by cpack as it starts making the package. Every time stamp in the package is
# SOURCE_DATE_EPOCH, as Debian's reproducible builds have it: the caller's value if it
# set one, else the date of the last commit of the sources. Outside a git checkout,
# with neither, the files keep their own times and the package is not reproducible.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(
        COMMAND git -C "${CPACK_DORVEL_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE epoch
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET
        RESULT_VARIABLE status)
    if(status EQUAL 0 AND epoch MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
    else()
        message(WARNING "No SOURCE_DATE_EPOCH and no git history: the package's files "
                        "keep their own times")
    endif()
endif()
