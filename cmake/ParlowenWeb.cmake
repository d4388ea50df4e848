# The WebAssembly build (configured through the Emscripten toolchain by scripts/web).
if(EMSCRIPTEN)
  # The game catches exceptions (damaged saves, broken script lines): keep them working.
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  # Coroutines come from the toolchain's experimental header (see engine/routines/coroutine.hpp).
  add_compile_options(-Wno-deprecated-experimental-coroutine)
  # A routine awaiting another hands over with a tail call; every current browser has them.
  add_compile_options(-mtail-call)
  add_link_options(-mtail-call)
  # Only those (they are required ones): the toolchain's compiler turns other calls in tail
  # position into tail calls even when an argument passed by value (a std::string_view) was
  # copied into the caller's stack frame, which is gone once the callee reads it. A save key
  # passed on so read as an empty or zeroed name, and the value was saved under it.
  add_compile_options(-fno-optimize-sibling-calls)
  # Floating-point to_chars/from_chars, which the toolchain's library lacks.
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/engine/web/toolchain/charconv_floats.hpp>")
endif()
