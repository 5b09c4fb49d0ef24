// The accessors and the setting helpers. List their headers here with %export_header, each base class before the
// classes derived from it. Every public member is exported.
