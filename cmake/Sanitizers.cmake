if(HEXMARCH_SANITIZE)
  set(_hx_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_hx_san})
  add_link_options(${_hx_san})
endif()

if(HEXMARCH_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (use the fuzz preset)")
  endif()
  # The libraries are built with coverage instrumentation; the targets add the fuzzer main.
  # The function-type check clashes with coverage sections on coroutine code in this clang.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize=function)
endif()
