# What SWIG leaves undone. Takes STEM, the generated files' path without its extension, and NAMESPACE.
cmake_minimum_required(VERSION 3.25)

# The front end asks for _CSharp_<name>@<argument bytes>. MinGW would export that without the underscore, so a .def
# spells every name out. Each argument takes 4 bytes; one that did not would fail the link.
file(READ ${STEM}.cpp wrappers)
string(REGEX MATCHALL "SWIGSTDCALL (CSharp_|SWIGRegister)[A-Za-z0-9_]+\\([^)]*\\)" signatures "${wrappers}")
set(table "EXPORTS\n")
foreach(signature IN LISTS signatures)
  string(REGEX MATCH "SWIGSTDCALL ([^(]+)\\((.*)\\)" match "${signature}")
  set(function ${CMAKE_MATCH_1})
  string(REPLACE "," ";" arguments "${CMAKE_MATCH_2}")
  list(LENGTH arguments count)
  math(EXPR bytes "4 * ${count}")
  set(symbol ${function}@${bytes})
  string(APPEND table "_${symbol} = ${symbol}\n")
  # The front end's own binding registers its callbacks with the prefix, a generated one without.
  if(function MATCHES "^SWIGRegister")
    string(APPEND table "_CSharp_${symbol} = ${symbol}\n")
  endif()
endforeach()
file(WRITE ${STEM}.def "${table}")

# Both bindings define the records, so a program that uses both needs them apart. SWIG's own -namespace would change the
# exported names.
if(NAMESPACE)
  file(READ ${STEM}.cs binding)
  file(WRITE ${STEM}.cs "namespace ${NAMESPACE} {\n${binding}}\n")
endif()
