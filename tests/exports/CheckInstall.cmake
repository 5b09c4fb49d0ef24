# Installs the build in BUILD into the empty folder PREFIX, and fails unless that holds exactly the files in EXPECTED:
# what a front end takes, the libraries and their C# bindings.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)

set(missing ${EXPECTED})
list(REMOVE_ITEM missing ${installed})
set(extra ${installed})
list(REMOVE_ITEM extra ${EXPECTED})
foreach(problem missing extra)
  if(${problem})
    list(JOIN ${problem} "\n  " lines)
    message(SEND_ERROR "The installed folder has ${problem} files:\n  ${lines}")
  endif()
endforeach()
