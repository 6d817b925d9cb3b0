# The project's own code builds without warnings; CI and `make test` keep it so.
option(VELMORA_WERROR "Treat compiler warnings as errors" ON)
set(VELMORA_WARNINGS -Wall -Wextra)
if(VELMORA_WERROR)
  list(APPEND VELMORA_WARNINGS -Werror)
endif()

# One library target per source folder. Sources are the folder's own .cpp files (not its
# subfolders, which are libraries of their own), less the files named after EXCLUDE. A folder
# without sources yet becomes an interface target so that dependents can already name it.
function(velmora_library target dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
  foreach(name ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/src/${dir}/${name}")
  endforeach()
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.h")
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    target_compile_options(${target} PRIVATE ${VELMORA_WARNINGS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test executable per tested folder: tests/<dir>/*.cpp plus the shared test main. XSERVER: the
# windows are shown on an X server of their own (xvfb-run, the xcb platform), whatever platform
# the caller's environment names, and the executable runs as one test; SCREEN gives that server's
# screen as width x height x depth (1280x1024x24 when not given). WM: a window manager (openbox)
# runs on that server too, framing and activating the windows as on a desktop; ALSO_WM names a second
# manager (metacity) under which the executable runs once more, as the test <target>_<manager>.
function(velmora_test target dir)
  cmake_parse_arguments(ARG "GUI;XSERVER;WM" "SCREEN;ALSO_WM" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  if(ARG_GUI)
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} velmora_testsupport_gui GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${target} PRIVATE ${ARG_DEPS} velmora_testsupport_core GTest::gtest GTest::gmock)
  endif()
  target_compile_options(${target} PRIVATE ${VELMORA_WARNINGS})
  target_compile_definitions(${target} PRIVATE
    VELMORA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    VELMORA_REALDATA="${CMAKE_SOURCE_DIR}/../shared/realdata"
    VELMORA_EXAMPLES="${CMAKE_SOURCE_DIR}/examples"
    VELMORA_SCREENSHOTS="${CMAKE_BINARY_DIR}/screenshots")
  if(ARG_XSERVER)
    if(NOT ARG_SCREEN)
      set(ARG_SCREEN 1280x1024x24)
    endif()
    if(ARG_WM)
      add_test(NAME ${target}
        COMMAND xvfb-run -a -s "-screen 0 ${ARG_SCREEN}"
          sh "${CMAKE_SOURCE_DIR}/tools/run_under_wm.sh"
          env QT_QPA_PLATFORM=xcb $<TARGET_FILE:${target}>)
      if(ARG_ALSO_WM)
        add_test(NAME ${target}_${ARG_ALSO_WM}
          COMMAND xvfb-run -a -s "-screen 0 ${ARG_SCREEN}"
            sh "${CMAKE_SOURCE_DIR}/tools/run_under_wm.sh" --wm ${ARG_ALSO_WM}
            env QT_QPA_PLATFORM=xcb $<TARGET_FILE:${target}>)
      endif()
    else()
      add_test(NAME ${target}
        COMMAND xvfb-run -a -s "-screen 0 ${ARG_SCREEN}"
          env QT_QPA_PLATFORM=xcb $<TARGET_FILE:${target}>)
    endif()
    return()
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
