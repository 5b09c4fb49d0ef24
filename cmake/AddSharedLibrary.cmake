# The shared libraries that the front end loads, and C# programs that load them as it does.

find_package(SWIG 4.1 REQUIRED)

set(CORVANE_GENERATED_DIR ${PROJECT_BINARY_DIR}/swig CACHE INTERNAL "")

# corvane_shared_library(<name> USES <layer>... [NAMESPACE <C# namespace>])
#
# The library <name>, which exports what <name>.i wraps and nothing else, and its C# binding <name>.cs.
function(corvane_shared_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAMESPACE" "USES")
  set(stem ${CORVANE_GENERATED_DIR}/${name})
  set(finish ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/FinishWrappers.cmake)
  add_custom_command(
    OUTPUT ${stem}.cpp ${stem}.cs ${stem}.def
    COMMAND ${SWIG_EXECUTABLE} -c++ -csharp -Werror $<$<NOT:$<BOOL:${WIN32}>>:-DCORVANE_HOST> -I${PROJECT_SOURCE_DIR}
            -MMD -MF ${stem}.d -o ${stem}.cpp -outfile ${name}.cs ${CMAKE_CURRENT_SOURCE_DIR}/${name}.i
    COMMAND ${CMAKE_COMMAND} -DSTEM=${stem} -DNAMESPACE=${arg_NAMESPACE} -P ${finish}
    DEPENDS ${name}.i ${finish}
    DEPFILE ${stem}.d
    COMMENT "Generating the wrappers and the C# binding of ${name}"
    COMMAND_EXPAND_LISTS VERBATIM)
  # A target of its own, so that generating need not wait for the layers.
  add_custom_target(${name}Wrappers DEPENDS ${stem}.cpp)

  add_library(${name} SHARED ${stem}.cpp)
  add_dependencies(${name} ${name}Wrappers)
  target_link_libraries(${name} PRIVATE ${arg_USES})
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS} -Wframe-larger-than=65536)
  if(WIN32)
    set_target_properties(${name} PROPERTIES PREFIX "")
    # The .def alone decides what is exported, and under which name.
    target_compile_definitions(${name} PRIVATE SWIGEXPORT=)
    target_sources(${name} PRIVATE ${stem}.def)
    # Without this the runtime's own DllMain could stand in for the one in Platform.
    target_link_options(${name} PRIVATE LINKER:--undefined=_DllMain@12)
  else()
    set(version_script ${CMAKE_CURRENT_SOURCE_DIR}/Exports.map)
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${version_script})
    target_link_options(${name} PRIVATE LINKER:--version-script=${version_script})
    # The same second names that the .def gives.
    foreach(callbacks ExceptionCallbacks ExceptionArgumentCallbacks StringCallback WStringCallback)
      set(registration SWIGRegister${callbacks}_${name})
      target_link_options(${name} PRIVATE LINKER:--defsym=CSharp_${registration}=${registration})
    endforeach()
    if(NOT CORVANE_SANITIZE)
      target_link_options(${name} PRIVATE LINKER:--no-undefined)
    endif()
  endif()

  install(TARGETS ${name} RUNTIME DESTINATION bin LIBRARY DESTINATION lib)
  install(FILES ${stem}.cs DESTINATION share/Corvane/csharp)
endfunction()

# corvane_csharp_program(<name> <source>...)
#
# bin/<name>.exe, compiled with both bindings. Mono finds the libraries beside it.
function(corvane_csharp_program name)
  find_program(MCS mcs REQUIRED)
  find_program(MONO mono REQUIRED)
  set(program ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.exe)
  set(sources ${ARGN} ${CORVANE_GENERATED_DIR}/Corvane.cs ${CORVANE_GENERATED_DIR}/ZupConverterLib.cs)
  add_custom_command(
    OUTPUT ${program}
    COMMAND ${MCS} -warnaserror -out:${program} ${sources}
    DEPENDS ${sources}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${program})
  add_dependencies(${name} Corvane ZupConverterLib)
endfunction()
