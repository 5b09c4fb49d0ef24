// What both libraries export: the callback registrations, constants, records, array classes and error-code helpers.

%include "swig/Conventions.i"
%include "swig/ErrorCodes.i"
%include "swig/Records.i"
%include "swig/Arrays.i"
