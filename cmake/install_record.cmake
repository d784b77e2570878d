# What an install into a prefix wrote, for make uninstall to take away: the
# files of CMake's install manifest, and the folders the install made. It
# is kept in the build folder, one record per prefix, because every later
# install (a test's, the package's) writes install_manifest.txt again for
# its own prefix. A staged install (DESTDIR, as CPack's) keeps none.
#
# Included by the install script (kalidor_note_new_folders before anything
# is installed, kalidor_keep_install_record after) and by uninstall.cmake.

# The record of the install into this prefix, and the prefix as it names
# it (absolute, without a closing slash).
function(kalidor_install_record out out_prefix records prefix)
  get_filename_component(prefix "${prefix}" ABSOLUTE)
  string(MD5 key "${prefix}")
  set(${out} "${records}/${key}.txt" PARENT_SCOPE)
  set(${out_prefix} "${prefix}" PARENT_SCOPE)
endfunction()

# The folders (relative to the prefix) that do not exist yet, with those of
# their parents that do not, the prefix included: the install makes them.
function(kalidor_note_new_folders folders)
  set(made)
  if("$ENV{DESTDIR}" STREQUAL "")
    get_filename_component(prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
    foreach(folder IN LISTS folders)
      set(path "${prefix}/${folder}")
      while(NOT EXISTS "${path}")
        list(APPEND made "${path}")
        get_filename_component(path "${path}" DIRECTORY)
      endwhile()
    endforeach()
  endif()
  set(KALIDOR_NEW_FOLDERS "${made}" PARENT_SCOPE)
endfunction()

# Adds what this install wrote to the record of the prefix: an install
# again into the same prefix keeps the folders the first one made.
function(kalidor_keep_install_record records folders)
  if(NOT "$ENV{DESTDIR}" STREQUAL "")
    return()
  endif()
  kalidor_install_record(record prefix "${records}" "${CMAKE_INSTALL_PREFIX}")
  set(files ${CMAKE_INSTALL_MANIFEST_FILES})
  set(made ${KALIDOR_NEW_FOLDERS})
  if(EXISTS "${record}")
    file(STRINGS "${record}" lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "^file (.*)")
        list(APPEND files "${CMAKE_MATCH_1}")
      elseif(line MATCHES "^folder (.*)")
        list(APPEND made "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endif()
  list(REMOVE_DUPLICATES files)
  list(REMOVE_DUPLICATES made)

  # A file outside the listed folders would leave its folder behind.
  foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    get_filename_component(folder "${file}" DIRECTORY)
    file(RELATIVE_PATH folder "${prefix}" "${folder}")
    list(FIND folders "${folder}" listed)
    if(listed EQUAL -1)
      message(WARNING "${file}: its folder is not among the install's folders (KALIDOR_INSTALL_FOLDERS); "
                      "make uninstall would leave it")
    endif()
  endforeach()

  set(text "prefix ${prefix}\n")
  foreach(folder IN LISTS made)
    string(APPEND text "folder ${folder}\n")
  endforeach()
  foreach(file IN LISTS files)
    string(APPEND text "file ${file}\n")
  endforeach()
  file(WRITE "${record}" "${text}")
endfunction()
