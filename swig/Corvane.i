// Everything that the control library exports.
%module Corvane

%include "swig/Shared.i"
%include "swig/Accessors.i"
%include "swig/Control.i"

#ifdef CORVANE_HOST
%include "swig/Host.i"
#endif
