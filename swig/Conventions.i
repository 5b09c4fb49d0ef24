// How values cross the boundary of either library. A header that keeps to these types needs nothing but %export_header:
//
//   C++                             export                             C#
//   integers, enumerations, bool    a 32-bit value                     the same type
//   void*                           a handle                           IntPtr
//   const char*                     result: by the string callback     string
//   const char16_t*                 a pointer to terminated text       string
//   uint8_t*                        a cell or a buffer                 BYTE_Array.cast()
//   uint16_t*, int16_t*, char16_t*  a cell or a buffer                 WORD_Array.cast()
//   uint32_t*, int32_t*, enum*      a cell or a buffer                 DWORD_Array.cast()
//   Record*                         a pointer that may be null         the record's class
//   const Record&                   a pointer; null is reported        the record's class
//   Record (a result)               a heap copy that the caller owns   the record's class
//
// Overloads and default arguments give one export each, numbered __SWIG_0, __SWIG_1, ... in the order of declaration.

%{
#include <new>

#include "Common/RecordError.h"
#include "swig/Marshalling.h"
%}

%include <stdint.i>

// Exports everything that the header declares, less what an earlier %ignore names.
%define %export_header(PATH)
%{
#include PATH
%}
%include PATH
%enddef

// Nothing throws across an export. The function NAME (every later one, if NAME is empty) yields VALUE in place of an
// exception. A function for which zero means success must be given a VALUE of its own. Exhausted memory is not
// recorded, since recording needs memory.
%define %on_exception(NAME, VALUE)
%exception NAME {
  try {
    $action
  } catch (const std::bad_alloc&) {
    return VALUE;
  } catch (...) {
    RecordError(true);
    return VALUE;
  }
}
%enddef

%on_exception(, $null)

// Narrow integers travel as whole 32-bit values, so that neither side depends on how the other extends them.
%typemap(ctype) unsigned char, unsigned short "unsigned int"
%typemap(ctype) signed char, short "int"

%apply void* VOID_INT_PTR { void* }

// The front end shows these two messages, so they must not follow SWIG's wording from version to version.
%define %require_argument(POINTER, MESSAGE)
  if (!POINTER) {
    SWIG_CSharpSetPendingExceptionArgument(SWIG_CSharpArgumentNullException, MESSAGE, nullptr);
    return $null;
  }
%enddef

%typemap(in, canthrow=1) SWIGTYPE& {
  %require_argument($input, "$1_type type is null")
  $1 = static_cast<$1_ltype>($input);
}

%typemap(in, canthrow=1) SWIGTYPE {
  %require_argument($input, "Attempt to dereference null $1_type")
  $1 = *static_cast<$&1_ltype>($input);
}

%typemap(out) SWIGTYPE "$result = new (std::nothrow) $1_ltype($1);"

// Every member setter ignores a null object.
%typemap(memberin) SWIGTYPE, SWIGTYPE[ANY] "if ($self) marshalling::Assign($1, $input);"
%typemap(memberin) char[ANY] "if ($self) marshalling::AssignText($1, $input);"
%typemap(out) char[ANY] "$result = SWIG_csharp_string_callback(marshalling::Terminated<$1_dim0>($1).data());"

// There are array classes only for unsigned elements; they stand in for the other types of their width.
%define %reach_through(POINTER_CLASS, TYPES...)
%typemap(cstype) TYPES "POINTER_CLASS"
%typemap(csin) TYPES "POINTER_CLASS.getCPtr($csinput)"
%typemap(csout, excode=SWIGEXCODE) TYPES {
    global::System.IntPtr address = $imcall;$excode
    return address == global::System.IntPtr.Zero ? null : new POINTER_CLASS(address, false);
  }
%typemap(csvarout, excode=SWIGEXCODE2) TYPES %{
    get {
      global::System.IntPtr address = $imcall;$excode
      return address == global::System.IntPtr.Zero ? null : new POINTER_CLASS(address, false);
    } %}
%enddef

%reach_through(SWIGTYPE_p_unsigned_short, short*, short[ANY], char16_t*, char16_t[ANY])
%reach_through(SWIGTYPE_p_unsigned_int, int*, int[ANY], enum SWIGTYPE*)

%typemap(imtype, out="global::System.IntPtr", inattributes=
  "[global::System.Runtime.InteropServices.MarshalAs(global::System.Runtime.InteropServices.UnmanagedType.LPWStr)]")
  const char16_t* "string"
%typemap(cstype) const char16_t* "string"
%typemap(csin) const char16_t* "$csinput"
%typemap(csout, excode=SWIGEXCODE) const char16_t* {
    string text = global::System.Runtime.InteropServices.Marshal.PtrToStringUni($imcall);$excode
    return text;
  }

// The front end registers a maker of wide strings along with its other callbacks. Wide text is always handed out by
// address, so the library has no use for it.
%insert(runtime) %{
extern "C" SWIGEXPORT void SWIGSTDCALL SWIGRegisterWStringCallback_$module(void* callback) { (void)callback; }
%}
