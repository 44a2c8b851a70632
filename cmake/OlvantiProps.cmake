# Flags every target of the project shares, applied per target rather than
# directory-wide so that a test or benchmark gets exactly the same ones.
option(OLVANTI_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# Everything instrumented for libFuzzer as well (clang only); the fuzz
# targets link the fuzzer's own main.
option(OLVANTI_FUZZ "Build the libFuzzer targets of tests/fuzz (clang)" OFF)
if(OLVANTI_FUZZ)
  set(OLVANTI_SANITIZE ON)
endif()

function(olvanti_props target)
  target_compile_features(${target} PUBLIC cxx_std_17)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(OLVANTI_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
  if(OLVANTI_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()
