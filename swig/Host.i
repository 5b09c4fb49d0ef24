// On Linux only: what a program needs in place of the front end's window and message loop.

%export_header("swig/Host.h")
