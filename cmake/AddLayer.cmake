# corvane_layer(<target> FOLDERS <folder>... [USES <target>...] [VECTORIZE])
#
# A static library of the sources that lie directly in the folders. VECTORIZE marks the layers that loop over pixels.
function(corvane_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "VECTORIZE" "" "FOLDERS;USES")
  list(TRANSFORM arg_FOLDERS PREPEND ${PROJECT_SOURCE_DIR}/)
  list(TRANSFORM arg_FOLDERS APPEND /*.cpp)
  file(GLOB sources CONFIGURE_DEPENDS ${arg_FOLDERS})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${arg_USES} Threads::Threads)
  # Bank and image records are far too large for the front end's stack.
  target_compile_options(${name} PRIVATE ${CORVANE_WARNINGS} -Wframe-larger-than=65536)
  if(arg_VECTORIZE AND NOT CORVANE_SANITIZE)
    target_compile_options(${name} PRIVATE -O3)
  elseif(arg_VECTORIZE AND CORVANE_SANITIZE MATCHES fuzzer)
    # Reporting each comparison of a pixel loop to the fuzzer costs far more than the loop, and leads it nowhere.
    target_compile_options(${name} PRIVATE -fno-sanitize-coverage=trace-cmp)
  endif()
endfunction()
