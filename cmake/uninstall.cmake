# make uninstall: takes away what the installs from this build folder wrote
# into the prefix, and then the folders they made that are left empty;
# a folder that was there before, or that holds anything else, stays.
#   cmake -DKALIDOR_BUILD=build -DKALIDOR_PREFIX=/usr/local -P cmake/uninstall.cmake
include(${CMAKE_CURRENT_LIST_DIR}/install_record.cmake)

if("${KALIDOR_PREFIX}" STREQUAL "" OR "${KALIDOR_BUILD}" STREQUAL "")
  message(FATAL_ERROR "make uninstall needs PREFIX and BUILD: nothing removed.")
endif()

kalidor_install_record(record prefix "${KALIDOR_BUILD}/installs" "${KALIDOR_PREFIX}")
if(NOT EXISTS "${record}")
  message(FATAL_ERROR "No install into ${prefix} is recorded in ${KALIDOR_BUILD}: nothing removed.")
endif()

file(STRINGS "${record}" lines)
set(files)
set(folders)
foreach(line IN LISTS lines)
  if(line MATCHES "^file (.*)")
    set(file "${CMAKE_MATCH_1}")
    # Never anything outside the prefix, whatever the record says.
    file(RELATIVE_PATH inside "${prefix}" "${file}")
    if(inside MATCHES "^\\.\\.(/|$)|^/|^$")
      message(FATAL_ERROR "${record}: ${file} is outside ${prefix}: nothing removed.")
    endif()
    list(APPEND files "${file}")
  elseif(line MATCHES "^folder (.*)")
    list(APPEND folders "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(kept)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      list(APPEND kept "${file}")
    endif()
  endif()
endforeach()
# file(REMOVE) says nothing of a file it may not remove: the record stays
# for another try (as root, say).
if(kept)
  list(JOIN kept "\n  " kept)
  message(FATAL_ERROR "Could not remove, so the record of the install is kept:\n  ${kept}")
endif()
# The deepest first; rmdir takes only an empty folder.
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${folder}")
    execute_process(COMMAND rmdir -- "${folder}" RESULT_VARIABLE kept OUTPUT_QUIET ERROR_QUIET)
    if(kept EQUAL 0)
      message(STATUS "Removing: ${folder}/")
    else()
      message(STATUS "Kept, not empty: ${folder}/")
    endif()
  endif()
endforeach()
file(REMOVE "${record}")
