// The qtx functions. List their headers with %export_header, between these two lines.

%on_exception(, static_cast<int>(Result::Refused))

%on_exception(, $null)
