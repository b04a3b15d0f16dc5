# The libFuzzer harnesses (tests/fuzz), one program per reader, each with a
# seed corpus in tests/fuzz/corpus/<name>. Run them with tools/fuzz.sh.

add_library(chess_headless OBJECT ${CMAKE_SOURCE_DIR}/headless/frontend_headless.cpp)
target_include_directories(chess_headless PUBLIC ${CMAKE_SOURCE_DIR})

set(CHESS_FUZZ_HARNESSES savefile search book fen ini uci pgn pgn_games san)
foreach(name ${CHESS_FUZZ_HARNESSES})
    add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_${name}.cpp
                   ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_support.cpp)
    target_include_directories(fuzz_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(fuzz_${name} PRIVATE chess_headless chess_core)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()

# The colour value reader of the Win32 front end is portable code.
target_sources(fuzz_ini PRIVATE ${CMAKE_SOURCE_DIR}/ui/colour_text.cpp)

# chess-engine's commands without its input and output, which the harness replaces.
file(GLOB CHESS_CLI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cli/*.cpp)
list(REMOVE_ITEM CHESS_CLI_SOURCES ${CMAKE_SOURCE_DIR}/cli/main.cpp ${CMAKE_SOURCE_DIR}/cli/io.cpp)
target_sources(fuzz_uci PRIVATE ${CHESS_CLI_SOURCES})
target_link_libraries(fuzz_uci PRIVATE chess_version)
