# Project-wide warning flags, applied per target so third-party code is left alone.
function(hexmarch_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()
