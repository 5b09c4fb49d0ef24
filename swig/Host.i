// On Linux only: what a program needs in place of the front end's window, message loop and device context.

%export_header("swig/Host.h")
