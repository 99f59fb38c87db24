# Project-wide warning flags, applied per target so third-party code is left alone.
function(hexmarch_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports impossible overlaps inside std::string concatenation at -O2 (its bug 105329) and
    # uninitialised std::function members inside <regex> under the sanitizers; both are in the
    # standard library's inlined code, not ours.
    target_compile_options(${target} PRIVATE -Wno-restrict $<$<BOOL:${HEXMARCH_SANITIZE}>:-Wno-maybe-uninitialized>)
  endif()
endfunction()
