# The set-up script that make run starts, scripts/run-default, against stand-in programs.
add_test(NAME run_default
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_default_test.sh
                 ${PROJECT_SOURCE_DIR}/scripts/run-default)
set_tests_properties(run_default PROPERTIES TIMEOUT 120 ENVIRONMENT LC_ALL=C)
# make run builds the two programs and nothing else (the tests and benchmarks are make test's):
# every build command it would run names them as its only targets.
add_test(NAME make_run_builds_the_programs
         COMMAND bash -c "commands=$(make -n -C \"$0\" run) || exit 1
                          builds=$(grep -- '--build' <<<\"$commands\")
                          [[ -n $builds ]] || { echo \"make run builds nothing\"; exit 1; }
                          ! grep -v -- '--target kelvoru kelvoru-cli$' <<<\"$builds\" ||
                            { echo \"make run builds more than the programs\"; exit 1; }"
                 ${PROJECT_SOURCE_DIR})
set_tests_properties(make_run_builds_the_programs PROPERTIES TIMEOUT 60 ENVIRONMENT LC_ALL=C)
