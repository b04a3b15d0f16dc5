# Windows build: chess.exe (the Win32 front end over the core), statically
# linked, chess-engine.exe, and chess_ui_tests.exe, the front end's tests
# that run under Wine.
enable_language(RC)
add_link_options(-static -static-libgcc -static-libstdc++)

# The piece bitmaps and the icon, generated from their text pictures.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(CHESS_PIECE_NAMES pawn knight bishop rook queen king)
set(CHESS_PIECE_SOURCES "")
set(CHESS_PIECE_FILES ${CMAKE_BINARY_DIR}/resources/chess.ico)
foreach(piece ${CHESS_PIECE_NAMES})
    list(APPEND CHESS_PIECE_SOURCES ${CMAKE_SOURCE_DIR}/resources/pieces/${piece}.txt)
    foreach(role body mask outline)
        list(APPEND CHESS_PIECE_FILES ${CMAKE_BINARY_DIR}/resources/${piece}-${role}.bmp)
    endforeach()
endforeach()
add_custom_command(
    OUTPUT ${CHESS_PIECE_FILES}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make-piece-bitmaps.py
            ${CMAKE_SOURCE_DIR}/resources/pieces ${CMAKE_BINARY_DIR}/resources
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-piece-bitmaps.py ${CHESS_PIECE_SOURCES}
    COMMENT "Piece bitmaps and icon from their text pictures")
add_custom_target(chess_piece_bitmaps DEPENDS ${CHESS_PIECE_FILES})

# The sounds, written by a script of ours.
set(CHESS_SOUND_FILES "")
foreach(sound move capture check castling end low-time)
    list(APPEND CHESS_SOUND_FILES ${CMAKE_BINARY_DIR}/resources/${sound}.wav)
endforeach()
add_custom_command(
    OUTPUT ${CHESS_SOUND_FILES}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make-sounds.py ${CMAKE_BINARY_DIR}/resources
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-sounds.py
    COMMENT "Sounds from their tones")
add_custom_target(chess_sounds DEPENDS ${CHESS_SOUND_FILES})

# The version, for the manifest.
configure_file(${CMAKE_SOURCE_DIR}/resources/chess.manifest.in ${CMAKE_BINARY_DIR}/resources/chess.manifest)

# Menu, strings, bitmaps and dialogs, shared by the program and its tests.
set(CHESS_RC ${CMAKE_SOURCE_DIR}/resources/chess.rc)
add_library(chess_resources OBJECT ${CHESS_RC})
set_source_files_properties(${CHESS_RC} PROPERTIES
    INCLUDE_DIRECTORIES "${CMAKE_SOURCE_DIR}/resources;${CMAKE_BINARY_DIR}/resources"
    OBJECT_DEPENDS "${CHESS_PIECE_FILES};${CHESS_SOUND_FILES};${CMAKE_BINARY_DIR}/resources/chess_version.h;${CMAKE_SOURCE_DIR}/resources/dialogs.rc;${CMAKE_SOURCE_DIR}/resources/strings.h;${CMAKE_BINARY_DIR}/resources/chess.manifest;${CMAKE_SOURCE_DIR}/ui/resource.h")
add_dependencies(chess_resources chess_piece_bitmaps chess_sounds)

# The front end without its entry point, so that the tests can create the
# real main window in their own process.
file(GLOB CHESS_UI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ui/*.cpp)
list(REMOVE_ITEM CHESS_UI_SOURCES ${CMAKE_SOURCE_DIR}/ui/main.cpp)
add_library(chess_ui OBJECT ${CHESS_UI_SOURCES})
target_include_directories(chess_ui PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/resources)
set(CHESS_WIN32_LIBRARIES chess_core winmm comdlg32 comctl32 shell32 gdi32 user32 kernel32)

add_executable(chess WIN32 ${CMAKE_SOURCE_DIR}/ui/main.cpp
    $<TARGET_OBJECTS:chess_ui> $<TARGET_OBJECTS:chess_resources>)
target_include_directories(chess PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(chess PRIVATE ${CHESS_WIN32_LIBRARIES})
if(EXISTS ${CHESS_BOOK})
    add_custom_command(TARGET chess POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CHESS_BOOK} $<TARGET_FILE_DIR:chess>/verolt.book.txt)
endif()

# chess-engine.exe: the UCI engine for Windows GUIs, a console program over
# the headless front end, with the book beside it as for chess.exe.
file(GLOB CHESS_CLI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cli/*.cpp)
add_executable(chess-engine ${CHESS_CLI_SOURCES} ${CMAKE_SOURCE_DIR}/headless/frontend_headless.cpp)
target_include_directories(chess-engine PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(chess-engine PRIVATE chess_core chess_version)
if(EXISTS ${CHESS_BOOK})
    add_custom_command(TARGET chess-engine POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CHESS_BOOK} $<TARGET_FILE_DIR:chess-engine>/verolt.book.txt)
endif()

# GoogleTest from Debian's sources, built with this toolchain.
set(CHESS_GTEST_SOURCE /usr/src/googletest)
file(GLOB CHESS_UI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/ui/*.cpp)
if(EXISTS ${CHESS_GTEST_SOURCE}/CMakeLists.txt AND CHESS_UI_TEST_SOURCES)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${CHESS_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # The test program is a console program: its output is the test report.
    add_executable(chess_ui_tests ${CHESS_UI_TEST_SOURCES}
        $<TARGET_OBJECTS:chess_ui> $<TARGET_OBJECTS:chess_resources>)
    target_include_directories(chess_ui_tests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/resources)
    target_compile_definitions(chess_ui_tests PRIVATE CHESS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_libraries(chess_ui_tests PRIVATE gtest gtest_main ${CHESS_WIN32_LIBRARIES})
endif()

# The end-to-end test's helper that reads the running program's windows.
add_executable(window_probe ${CMAKE_SOURCE_DIR}/tests/ui/e2e/window_probe.c)
target_link_libraries(window_probe PRIVATE user32)

# The benchmark of the search in the real window (run by tools/window-bench.py).
add_executable(window_bench ${CMAKE_SOURCE_DIR}/bench/window_bench.cpp
    $<TARGET_OBJECTS:chess_ui> $<TARGET_OBJECTS:chess_resources>)
target_include_directories(window_bench PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(window_bench PRIVATE ${CHESS_WIN32_LIBRARIES})
