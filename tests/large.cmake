# check_large: the cases of tests/large_check.cpp, too long for make test; `make check-large`
# builds and runs it.
add_executable(check_large EXCLUDE_FROM_ALL ${CMAKE_CURRENT_SOURCE_DIR}/large_check.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/fastmul_margin.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/fastmul_oracle.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/fft_match_reference.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/fft_oracle.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/fft_reference.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/run_last_words.cpp)
target_link_libraries(check_large PRIVATE kelvoru_run kelvoru_test_support GTest::gtest_main)
