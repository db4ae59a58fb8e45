# gpa_add_widget_test(<name>
#   SOURCES <file>...          the test's sources
#   [SCREENS <json file>]      the offscreen platform's screens (its default screen otherwise)
#   [ENV <VAR=value>...]       more environment for the run
#   [LIBRARIES <target>...]    more libraries than the program's windows and the test support
#   [TARGET <executable>]      the executable's name, tst_<name> unless given; an executable
#                              already made is run again (with other environment)
#   [TIMEOUT <seconds>]        60 unless given
#   [ALSO_ON_X11])             a second run, <name>_x11, on the X11 platform of a private Xvfb
#
# Builds the executable and runs it on the offscreen platform in a UTF-8 C locale.
#
# The screens: one 1280 x 1024 screen, or that screen with a small one (300 x 100) to its right.
set(GPA_ONE_SCREEN ${CMAKE_CURRENT_LIST_DIR}/support/screen_1280x1024.json)
set(GPA_TWO_SCREENS ${CMAKE_CURRENT_LIST_DIR}/support/screens_with_small_neighbour.json)
set(gpa_on_xvfb_script ${CMAKE_CURRENT_LIST_DIR}/main/on_xvfb.sh)

function(gpa_add_widget_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ALSO_ON_X11" "SCREENS;TARGET;TIMEOUT"
                        "SOURCES;ENV;LIBRARIES")
  set(target ${arg_TARGET})
  if(NOT target)
    set(target tst_${name})
    if(name MATCHES "^tst_")
      set(target ${name})
    endif()
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()

  if(NOT TARGET ${target})
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE gpa_test_support ${arg_LIBRARIES})
  endif()

  set(platform offscreen)
  if(arg_SCREENS)
    set(platform "offscreen:configfile=${arg_SCREENS}")
  endif()
  set(environment LC_ALL=C.UTF-8 ${arg_ENV})
  add_test(NAME ${name} COMMAND ${target})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};${environment}" TIMEOUT ${arg_TIMEOUT})

  if(arg_ALSO_ON_X11)
    add_test(NAME ${name}_x11 COMMAND bash ${gpa_on_xvfb_script} $<TARGET_FILE:${target}>)
    set_tests_properties(${name}_x11 PROPERTIES
      ENVIRONMENT "${environment}" TIMEOUT ${arg_TIMEOUT} SKIP_RETURN_CODE 77)
  endif()
endfunction()
