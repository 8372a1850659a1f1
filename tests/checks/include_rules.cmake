# Include rules the compiler cannot see, run as a test (cmake -P):
# - a Qt-free unit (QT_FREE: its sources; its headers and the header-only headers it includes are
#   found here) includes only C++ standard headers besides our own, so no Qt, OS or other library
#   header (<QString>, <sys/stat.h>, <unistd.h>, <gtest/gtest.h>);
# - no source file of ours reaches another folder by a relative path ("../x.h"): every include
#   names its folder from the top, so the folders' visibility rules hold.
cmake_minimum_required(VERSION 3.25)

set(failures "")

# Our own headers that `file` includes by their folder paths ("keyboard/Jamo.h").
function(own_includes file result)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "\"([a-z]+/[A-Za-z0-9_]+\\.h)\"")
      list(APPEND found ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# The Qt-free files: the units' sources, their headers and, until nothing is added, the headers
# without a source of their own that those include from the same folders.
set(qt_free "")
set(unit_folders "")
foreach(source IN LISTS QT_FREE)
  cmake_path(REMOVE_EXTENSION source LAST_ONLY OUTPUT_VARIABLE stem)
  list(APPEND qt_free ${source})
  if(EXISTS ${stem}.h)
    list(APPEND qt_free ${stem}.h)
  endif()
  cmake_path(GET source PARENT_PATH folder)
  cmake_path(GET folder FILENAME folder_name)
  list(APPEND unit_folders ${folder_name})
endforeach()
list(REMOVE_DUPLICATES unit_folders)
set(pending ${qt_free})
while(pending)
  list(POP_FRONT pending file)
  own_includes(${file} headers)
  foreach(header IN LISTS headers)
    cmake_path(GET header PARENT_PATH folder_name)
    set(path ${SOURCE_DIR}/${header})
    string(REGEX REPLACE "\\.h$" ".cpp" companion ${path})
    if(folder_name IN_LIST unit_folders AND EXISTS ${path} AND NOT EXISTS ${companion}
       AND NOT path IN_LIST qt_free)
      list(APPEND qt_free ${path})
      list(APPEND pending ${path})
    endif()
  endforeach()
endwhile()

foreach(file IN LISTS qt_free)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
  foreach(line IN LISTS lines)
    # The C++ standard headers are named in lower case letters and underscores alone.
    string(REGEX MATCH "<([^>]*)>" included "${line}")
    if(NOT CMAKE_MATCH_1 MATCHES "^[a-z_]+$")
      string(APPEND failures "${file}: a Qt-free unit includes ${included}\n")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE ours LIST_DIRECTORIES false
     ${SOURCE_DIR}/apps/* ${SOURCE_DIR}/bench/* ${SOURCE_DIR}/fuzz/* ${SOURCE_DIR}/keyboard/*
     ${SOURCE_DIR}/ktgtool/* ${SOURCE_DIR}/platform/* ${SOURCE_DIR}/tests/* ${SOURCE_DIR}/tools/*
     ${SOURCE_DIR}/trainer/* ${SOURCE_DIR}/vocabulary/*)
list(FILTER ours INCLUDE REGEX "\\.(cpp|h)$")
foreach(file IN LISTS ours)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(APPEND failures "${file}: a relative include across folders: ${line}\n")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Include rules broken:\n${failures}")
endif()
list(LENGTH qt_free checked)
message(STATUS "Include rules hold (${checked} Qt-free files)")
