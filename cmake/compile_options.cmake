# The compiler options of every binary, of the project and of the artwork program that a cross
# build makes natively: the pictures come out the same wherever they are drawn.
option(JASK_WERROR "Treat compiler warnings as errors" OFF)

# The engine's results are fixed bit for bit: no fused multiply-add, no reassociation,
# the x86-64 baseline with SSE2 arithmetic and nothing wider.
add_compile_options(-ffp-contract=off -fno-fast-math -march=x86-64 -mtune=generic -mfpmath=sse
                    -Wall -Wextra)
if(JASK_WERROR)
  add_compile_options(-Werror)
endif()
