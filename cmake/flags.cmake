# Our sources are UTF-8; string literals become Shift-JIS (code page 932) in the binaries,
# natively too, so that the core's tests see the same bytes as the product.
set(TOVAK_CHARSET_FLAGS -finput-charset=UTF-8 -fexec-charset=CP932)
set(TOVAK_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Flags for our own code only (googletest gets none of these).
function(tovak_target_defaults target)
  target_compile_options(${target} PRIVATE ${TOVAK_CHARSET_FLAGS} ${TOVAK_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
