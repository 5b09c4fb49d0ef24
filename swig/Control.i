// The qtx functions. List their headers with %export_header between the two lines below, the one that declares Result
// first. Everything there must be a function that returns a 32-bit value.

%on_exception(, static_cast<int>(Result::Refused))

%on_exception(, $null)
