// The error codes, and the four functions with which the front end classifies one.

%ignore ::Succeeded;
%ignore ::Failed;
%ignore ::ErrorGroup;
%ignore ::GetErrorGroup;

%export_header("Common/ErrorDef.h")
