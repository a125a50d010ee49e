# One interface target carries the language standard, the warnings and the
# sanitizers; every target of ours links it.
add_library(tandomo_options INTERFACE)
target_compile_features(tandomo_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(tandomo_options INTERFACE -Wall -Wextra -Wnon-virtual-dtor -Wno-missing-field-initializers)
target_compile_definitions(tandomo_options INTERFACE _GLIBCXX_ASSERTIONS)
if(TANDOMO_WERROR)
  target_compile_options(tandomo_options INTERFACE -Werror)
endif()
if(TANDOMO_SANITIZE)
  target_compile_options(tandomo_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tandomo_options INTERFACE -fsanitize=address,undefined)
endif()
