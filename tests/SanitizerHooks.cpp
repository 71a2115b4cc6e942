// ThreadSanitizer's view of Mesa's software GL driver: the rasteriser runs
// threads of its own, synchronised in ways the sanitizer cannot see, so it
// reports races inside the driver (a render texture's clear, for one). Only
// reports with the driver's own libraries on their stacks are suppressed;
// races between the system's own threads are still reported.
//
// Every test binary compiles this file in (tests/CMakeLists.txt), so the
// whole suite can run under ThreadSanitizer.
extern "C" const char* __tsan_default_suppressions() {
  return "race:libgallium\n"
         "race:swrast_dri\n"
         "race:libLLVM\n"
         "race:libEGL_mesa\n"
         "race:libglapi\n";
}
