# The project's warnings, given in one place. Every target of ours links
# ambershore_warnings (product code, tests, stand-ins, benchmarks, fuzz
# targets); the product code links ambershore_product_code, which adds
# -Werror when AMBERSHORE_WERROR is on, as in CI's strict build. The tests
# get the same warnings but never fail the build on them.
option(AMBERSHORE_WERROR "Treat warnings in the product code as errors" OFF)

add_library(ambershore_warnings INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(ambershore_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion)
endif()

add_library(ambershore_product_code INTERFACE)
target_link_libraries(ambershore_product_code INTERFACE ambershore_warnings)
if(AMBERSHORE_WERROR AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(ambershore_product_code INTERFACE -Werror)
endif()
