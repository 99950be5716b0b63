// Leaks that belong to system libraries, not to this program: fontconfig keeps its
// configuration until the process ends when Poppler looks up a standard font.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
