# Warning and sanitizer flags shared by every target of the project.
add_library(parlowen_options INTERFACE)
target_compile_options(parlowen_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(parlowen_options INTERFACE ${CMAKE_SOURCE_DIR})
# Release builds are the ones packaged: hardened as Debian hardens its own programs (the web
# build is no ELF program and its linker knows none of these).
if(NOT EMSCRIPTEN)
  target_compile_options(parlowen_options INTERFACE $<$<CONFIG:Release>:-D_FORTIFY_SOURCE=2 -fstack-protector-strong>)
  target_link_options(parlowen_options INTERFACE $<$<CONFIG:Release>:LINKER:-z,relro,-z,now>)
endif()
# The sanitizer builds' test programs carry a great deal of debug information, which lld links in
# a third of the time the system's linker takes. The Release build, the one packaged, keeps the
# system's linker.
if(NOT EMSCRIPTEN)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld PARLOWEN_HAS_LLD)
  if(PARLOWEN_HAS_LLD)
    target_link_options(parlowen_options INTERFACE $<$<NOT:$<CONFIG:Release>>:-fuse-ld=lld>)
  endif()
endif()
if(PARLOWEN_WERROR)
  target_compile_options(parlowen_options INTERFACE -Werror)
endif()
if(PARLOWEN_SANITIZE)
  target_compile_options(parlowen_options INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(parlowen_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# parlowen_target(<target>): apply the project's flags to a target.
function(parlowen_target target)
  target_link_libraries(${target} PRIVATE parlowen_options)
endfunction()
