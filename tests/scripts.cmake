# The set-up script that make run starts, scripts/run-default, against stand-in programs.
add_test(NAME run_default
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_default_test.sh
                 ${PROJECT_SOURCE_DIR}/scripts/run-default)
set_tests_properties(run_default PROPERTIES TIMEOUT 120 ENVIRONMENT LC_ALL=C)
