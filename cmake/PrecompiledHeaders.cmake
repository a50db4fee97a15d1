# Parsing the standard headers is a third of a library file's compile time and more than
# half of a test file's: each group of targets (the library's, the tests', the
# benchmarks', the fuzz targets') parses them once into a precompiled header. The group
# shares its compile options; its first target without compile definitions of its own
# makes the header (clang refuses a header made with a definition the file has otherwise,
# GCC ignores it), the others may add definitions. Files built with options of their own
# (instruction sets, optimisation levels) parse their headers as before: a precompiled
# header serves only the options it was made with.
set(YLIB_STD_HEADERS <algorithm> <array> <atomic> <bit> <bitset> <chrono> <climits> <cmath> <condition_variable>
  <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <deque> <functional> <initializer_list> <limits> <map> <memory>
  <mutex> <optional> <set> <shared_mutex> <stdexcept> <string> <string_view> <thread> <type_traits> <utility>
  <variant> <vector>)

# clang stamps the header's time into the precompiled header; unstamped, the same header
# makes the same file on every build, and the compiler cache knows the files built on it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND CMAKE_CXX_COMPILE_OPTIONS_CREATE_PCH -Xclang -fno-pch-timestamp)
endif()

function(ylib_precompile_headers)
  cmake_parse_arguments(PCH "" "" "TARGETS;HEADERS" ${ARGN})
  if(NOT YLIB_PCH OR NOT PCH_TARGETS)
    return()
  endif()
  foreach(target ${PCH_TARGETS})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      list(REMOVE_ITEM PCH_TARGETS ${target})
    endif()
  endforeach()
  set(maker "")
  foreach(target ${PCH_TARGETS})
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(NOT definitions)
      set(maker ${target})
      break()
    endif()
  endforeach()
  if(NOT maker)
    message(FATAL_ERROR "ylib_precompile_headers: each of ${PCH_TARGETS} has compile definitions of its own")
  endif()
  target_precompile_headers(${maker} PRIVATE ${PCH_HEADERS})
  foreach(target ${PCH_TARGETS})
    if(NOT target STREQUAL maker)
      target_precompile_headers(${target} REUSE_FROM ${maker})
    endif()
    get_target_property(sources ${target} SOURCES)
    foreach(source ${sources})
      get_source_file_property(options ${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      if(options)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# The targets defined in a folder and the folders below it.
function(ylib_targets_below folder result)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder ${subfolders})
    ylib_targets_below(${subfolder} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()
