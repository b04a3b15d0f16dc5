# libFuzzer harnesses of the parsers, one program per tests/fuzz/*.cpp, each
# with its seed corpus in tests/fuzz/corpus/<name without _fuzz>. Needs clang:
#   cmake -S . -B build-fuzz -DCHESS_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang
#   build-fuzz/pgn_read_fuzz -max_total_time=60 tests/fuzz/corpus/pgn_read
file(GLOB CHESS_FUZZ_HARNESSES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
foreach(harness ${CHESS_FUZZ_HARNESSES})
    get_filename_component(name ${harness} NAME_WE)
    add_executable(${name} ${harness})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE chess_headless chess_core)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endforeach()
