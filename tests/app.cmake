# The window's suite: Qt Test over the real form, on the offscreen platform so that it needs
# no display. Built only with the window program.
if(NOT TARGET kelvoru_app)
  return()
endif()

find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
file(GLOB app_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/*.cpp)
add_executable(test_app ${app_test_sources})
set_target_properties(test_app PROPERTIES AUTOMOC ON)
target_link_libraries(test_app PRIVATE kelvoru_app Qt6::Test kelvoru_test_support)
# The no-display test starts the window program itself.
add_dependencies(test_app kelvoru)
target_compile_definitions(test_app PRIVATE KELVORU_WINDOW="$<TARGET_FILE:kelvoru>")
add_test(NAME app COMMAND test_app)
set_tests_properties(app PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C"
                                          TIMEOUT ${kelvoru_test_timeout})
# The window in each language, chosen by the locale as a user's session chooses it; the test
# program finds the catalogs beside it, as the programs do.
file(CREATE_LINK ${PROJECT_BINARY_DIR}/locale ${CMAKE_CURRENT_BINARY_DIR}/locale SYMBOLIC)
foreach(case "c;C;ja" "ja;ja_JP.UTF-8;ja" "en;en_US.UTF-8;en")
  list(GET case 0 name)
  list(GET case 1 locale)
  list(GET case 2 language)
  add_test(NAME app_language_${name} COMMAND test_app --language ${language})
  set_tests_properties(app_language_${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=${locale}" TIMEOUT ${kelvoru_test_timeout})
endforeach()
