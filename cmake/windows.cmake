# Windows build: chess.exe (the Win32 front end over the core), statically linked.
enable_language(RC)
add_link_options(-static -static-libgcc -static-libstdc++)

file(GLOB CHESS_UI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/ui/*.cpp)
add_executable(chess WIN32 ${CHESS_UI_SOURCES} ${CMAKE_SOURCE_DIR}/resources/chess.rc)
target_include_directories(chess PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(chess PRIVATE chess_core gdi32 user32 kernel32)
if(EXISTS ${CHESS_BOOK})
    add_custom_command(TARGET chess POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CHESS_BOOK} $<TARGET_FILE_DIR:chess>/verolt.book.txt)
endif()
