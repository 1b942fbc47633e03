# Builds one .Uca per menu: MENUS/<folder>/<name>.tsv with <name>.ini -> TARGET/<folder>/<name>.Uca.
# Variables: CLI (nuca-cli), PROGRAM (the staged program folder), MENUS, TARGET, and DEPFILE /
# STAMP: the depfile to write, naming the menus and their folders as inputs of STAMP.
#
# Some menu names hold unbalanced brackets ("学生全日食谱[[9-11岁]1"), which a CMake list cannot
# carry: the names are read from a directory listing one line at a time instead.
execute_process(COMMAND "${CMAKE_COMMAND}" -E chdir "${MENUS}" find . -name "*.tsv" -type f
                OUTPUT_VARIABLE listing RESULT_VARIABLE found)
if(NOT found EQUAL 0)
    message(FATAL_ERROR "cannot list ${MENUS}")
endif()
string(REPLACE "[" "<LB>" listing "${listing}")
string(REPLACE "]" "<RB>" listing "${listing}")
string(REGEX REPLACE "\n$" "" listing "${listing}")
string(REPLACE "\n" ";" menus "${listing}")
list(SORT menus)
list(LENGTH menus count)
if(count EQUAL 0 OR listing STREQUAL "")
    message(FATAL_ERROR "no sample menus in ${MENUS}")
endif()
file(REMOVE_RECURSE "${TARGET}")
set(inputs "")
foreach(item IN LISTS menus)
    string(REPLACE "<LB>" "[" menu "${item}")
    string(REPLACE "<RB>" "]" menu "${menu}")
    string(REGEX REPLACE "^\\./" "" menu "${menu}")
    string(REGEX REPLACE "\\.tsv$" "" stem "${menu}")
    get_filename_component(folder "${stem}" DIRECTORY)
    file(MAKE_DIRECTORY "${TARGET}/${folder}")
    execute_process(
        COMMAND "${CLI}" doc import "${MENUS}/${menu}" "${TARGET}/${stem}.Uca"
                --settings "${MENUS}/${stem}.ini" --program "${PROGRAM}"
        RESULT_VARIABLE result
        OUTPUT_QUIET
        ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "sample ${menu} could not be built (${result}):\n${errors}")
    endif()
    foreach(input "${MENUS}/${menu}" "${MENUS}/${stem}.ini" "${MENUS}/${folder}")
        string(REPLACE " " "\\ " input "${input}")
        string(APPEND inputs " ${input}")
    endforeach()
endforeach()
file(WRITE "${DEPFILE}" "${STAMP}:${inputs} ${MENUS}\n")
