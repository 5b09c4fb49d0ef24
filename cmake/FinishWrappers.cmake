# What SWIG leaves undone. Takes STEM, the generated files' path without its extension, and NAMESPACE.
cmake_minimum_required(VERSION 3.25)

# SWIG silently passes a type that it has not seen by address, even an enumeration or an integer's alias. The only such
# classes that the binding may have are the pointers of the array classes.
file(READ ${STEM}.cs binding)
string(REGEX MATCHALL "class SWIGTYPE_p_[A-Za-z0-9_]+" unknown_types "${binding}")
list(TRANSFORM unknown_types REPLACE "class SWIGTYPE_p_" "")
list(FILTER unknown_types EXCLUDE REGEX "^unsigned_(char|short|int)$")
foreach(type IN LISTS unknown_types)
  if(NOT binding MATCHES "class ${type}_Array ")
    message(FATAL_ERROR "An export uses ${type}. Export the header that declares it, or use a type of Conventions.i.")
  endif()
endforeach()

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
  file(WRITE ${STEM}.cs "namespace ${NAMESPACE} {\n${binding}}\n")
endif()
