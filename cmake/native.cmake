# Native build: the headless front end, chess-engine, the tests and benchmarks.

add_library(chess_headless OBJECT ${CMAKE_SOURCE_DIR}/headless/frontend_headless.cpp)
target_include_directories(chess_headless PUBLIC ${CMAKE_SOURCE_DIR})

file(GLOB CHESS_CLI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cli/*.cpp)
if(CHESS_CLI_SOURCES)
    add_executable(chess-engine ${CHESS_CLI_SOURCES})
    target_link_libraries(chess-engine PRIVATE chess_headless chess_core chess_version)
    if(EXISTS ${CHESS_BOOK})
        add_custom_command(TARGET chess-engine POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CHESS_BOOK} $<TARGET_FILE_DIR:chess-engine>/verolt.book.txt)
    endif()
endif()

find_package(GTest)
if(GTest_FOUND)
    enable_testing()
    # One test program per subsystem, so that each can be built and run alone.
    foreach(area position game eval search)
        file(GLOB area_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
        if(area_tests)
            add_executable(chess_tests_${area} ${area_tests} ${CMAKE_SOURCE_DIR}/tests/engine_environment.cpp)
            target_include_directories(chess_tests_${area} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
            target_link_libraries(chess_tests_${area} PRIVATE chess_headless chess_core GTest::gtest GTest::gtest_main)
            target_compile_definitions(chess_tests_${area} PRIVATE CHESS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
            add_test(NAME ${area} COMMAND chess_tests_${area} --gtest_shuffle)
        endif()
    endforeach()
endif()
