// Everything that the image-file converter exports.
%module ZupConverterLib

// The converter's callers know this record in its older form.
%ignore tsAREAREGISTERRECORD::byBaseAreaFixMode;

%include "swig/Shared.i"

// Unlike other nested records, the image set of tsZupFileInfo crosses by value.
%typemap(in, canthrow=1) tuIMAGE_SET* uImageSet {
  %require_argument($input, "Attempt to dereference null tuIMAGE_SET")
  $1 = static_cast<tuIMAGE_SET*>($input);
}
%typemap(out) tuIMAGE_SET* uImageSet "$result = new (std::nothrow) tuIMAGE_SET(*$1);"
%newobject tsZupFileInfo::uImageSet;

%on_exception(zuplLoadZupFile, static_cast<int>(teERROR_CODE::Internal))
%on_exception(zuplSaveZupToWindowsBitmap, static_cast<int>(teERROR_CODE::Internal))

%export_header("ZupConverter/ZupConverter.h")
