# The libFuzzer harnesses (tests/fuzz), one program per reader, each with a
# seed corpus in tests/fuzz/corpus/<name>:
#   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCHESS_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug
#   build-fuzz/fuzz_pgn -max_total_time=60 tests/fuzz/corpus/pgn

add_library(chess_headless OBJECT ${CMAKE_SOURCE_DIR}/headless/frontend_headless.cpp)
target_include_directories(chess_headless PUBLIC ${CMAKE_SOURCE_DIR})

set(CHESS_FUZZ_HARNESSES pgn san)
foreach(name ${CHESS_FUZZ_HARNESSES})
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_${name}.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(fuzz_${name} PRIVATE chess_headless chess_core)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
