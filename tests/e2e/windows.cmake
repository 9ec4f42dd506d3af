# The real velmora.exe and velmora-sign.exe under Wine on the X display scripts/wine-ctest gives
# the run.
# The browser's stand-in, which the runs register as the shell's handler of web addresses.
add_executable(open_recorder WIN32 open_recorder.cpp)
target_link_libraries(open_recorder PRIVATE velmora_options shell32)
target_compile_definitions(open_recorder PRIVATE UNICODE _UNICODE)
target_link_options(open_recorder PRIVATE -municode)

# They are named from the build folder, the runs' working folder: Wine reads no Unix path.
file(RELATIVE_PATH e2eFolder ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
add_executable(e2e_win_tests e2e_win_test.cpp)
target_link_libraries(e2e_win_tests PRIVATE test_support signed_fixture toolkit GTest::gtest_main velmora_options user32 advapi32)
target_compile_definitions(e2e_win_tests PRIVATE
  VELMORA_EXECUTABLE="$<TARGET_FILE_NAME:velmora>"
  VELMORA_SIGN_EXECUTABLE="$<TARGET_FILE_NAME:velmora-sign>"
  OPEN_RECORDER="${e2eFolder}/$<TARGET_FILE_NAME:open_recorder>"
  UNICODE _UNICODE)
add_dependencies(e2e_win_tests velmora velmora-sign open_recorder)

# Wine takes the user's language from LANG only where the C library has that locale: one for each
# language of the window, built once from Debian's locale sources, given to the runs by LOCPATH.
set(wineLocales ${CMAKE_CURRENT_BINARY_DIR}/locales)
set(windowLocales it_IT en_US de_DE fr_FR es_ES pt_BR nl_NL pl_PL ru_RU uk_UA tr_TR cs_CZ ja_JP ko_KR zh_CN zh_TW
    ar_EG)
foreach(locale IN LISTS windowLocales)
  if(NOT EXISTS ${wineLocales}/${locale}.UTF-8)
    file(MAKE_DIRECTORY ${wineLocales})
    execute_process(COMMAND localedef -i ${locale} -f UTF-8 ${wineLocales}/${locale}.UTF-8
                    RESULT_VARIABLE localedefResult OUTPUT_QUIET ERROR_VARIABLE localedefError)
    if(NOT localedefResult EQUAL 0)
      message(WARNING "Cannot build the Wine runs' locale ${locale} (Debian's locales package holds its sources): ${localedefError}")
    endif()
  endif()
endforeach()
# One run of the window's language under each, as a user of that language starts it; all in one
# test, for the reason below.
add_test(NAME EndToEndWindows.AutoFollowsWinesLang
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/each_wine_language.sh ${wineLocales} ${CMAKE_CROSSCOMPILING_EMULATOR}
          $<TARGET_FILE:e2e_win_tests> ${windowLocales}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(EndToEndWindows.AutoFollowsWinesLang PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE LABELS e2e)
# Each suite of real runs is one test, its cases one after the other in one process: Wine's desktop
# helpers that a run starts (explorer, rpcss) can outlive it by some 20 s on a machine of few
# cores, and ctest waits for them at the end of every test.
add_test(NAME EndToEndWindows COMMAND e2e_win_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(EndToEndWindows PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE LABELS e2e)

# The program starts on Windows 7: its import table names nothing that system lacks.
add_test(NAME Windows7Imports
  COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:velmora>
          -P ${CMAKE_CURRENT_SOURCE_DIR}/windows7_imports.cmake)
set_tests_properties(Windows7Imports PROPERTIES LABELS packaging)
# Neither the program nor the tool imports a library the loader would look for beside it.
foreach(program IN ITEMS velmora velmora-sign)
  add_test(NAME KnownDllImports.${program}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DPROGRAM=$<TARGET_FILE:${program}>
            -P ${CMAKE_CURRENT_SOURCE_DIR}/known_dll_imports.cmake)
  set_tests_properties(KnownDllImports.${program} PROPERTIES LABELS packaging)
endforeach()

# A library that only leaves a mark when it is loaded, and the runs that plant it beside the
# programs under the name of each system library they use.
add_library(planted_library SHARED planted_library.cpp)
set_target_properties(planted_library PROPERTIES PREFIX "")
target_link_libraries(planted_library PRIVATE velmora_options kernel32)
target_link_options(planted_library PRIVATE -nostdlib -Wl,-e,_PlantedEntry@12)
add_executable(planting_win_tests planting_win_test.cpp)
target_link_libraries(planting_win_tests PRIVATE test_support signed_fixture GTest::gtest_main velmora_options user32
  advapi32)
target_compile_definitions(planting_win_tests PRIVATE
  VELMORA_EXECUTABLE="$<TARGET_FILE_NAME:velmora>"
  VELMORA_SIGN_EXECUTABLE="$<TARGET_FILE_NAME:velmora-sign>"
  PLANTED_LIBRARY="${e2eFolder}/$<TARGET_FILE_NAME:planted_library>"
  UNICODE _UNICODE)
add_dependencies(planting_win_tests velmora velmora-sign planted_library)
add_test(NAME Planting COMMAND planting_win_tests WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(Planting PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE LABELS e2e)

# The ZIP's programs as the signing option signs them, from the packaging test that signs them.
if(VELMORA_SIGNED_ZIP_FOLDER)
  file(RELATIVE_PATH signedFolder ${CMAKE_BINARY_DIR} ${VELMORA_SIGNED_ZIP_FOLDER})
  add_executable(signed_program_win_tests signed_program_win_test.cpp)
  target_link_libraries(signed_program_win_tests PRIVATE test_support GTest::gtest_main velmora_options user32 version)
  target_compile_definitions(signed_program_win_tests PRIVATE SIGNED_FOLDER="${signedFolder}" UNICODE _UNICODE)
  gtest_discover_tests(signed_program_win_tests DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE FIXTURES_REQUIRED windows_signed_zip LABELS e2e)
endif()
