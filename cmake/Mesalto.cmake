# Project functions: each module's CMakeLists.txt is a short list of what it
# depends on.

macro(mesalto_find_dependencies)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Svg SvgWidgets PrintSupport
               SerialPort Multimedia Test Concurrent)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PQ REQUIRED IMPORTED_TARGET libpq)
  find_package(ZLIB REQUIRED)
  find_package(OpenSSL REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(CURL REQUIRED)
  find_package(LibXml2 REQUIRED)
  find_package(JPEG REQUIRED)
  pkg_check_modules(XMLSEC REQUIRED IMPORTED_TARGET xmlsec1-openssl)
  pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
  pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)
  pkg_check_modules(RLOTTIE REQUIRED IMPORTED_TARGET rlottie)
  find_package(Cups REQUIRED)
  if(MESALTO_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(MESALTO_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endmacro()

# Adds every direct or nested folder holding a CMakeLists.txt, in name order,
# parents before children. A folder is picked up as soon as it has code.
function(mesalto_add_tree root)
  file(GLOB_RECURSE lists RELATIVE ${root} CONFIGURE_DEPENDS ${root}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(d ${l} DIRECTORY)
    if(NOT d STREQUAL "suporte")
      add_subdirectory(${root}/${d})
    endif()
  endforeach()
endfunction()

# A warning in our own code stops the build, so a new one is seen at once;
# headers of Qt, GoogleTest and the like come in as system includes and
# don't count.
function(_mesalto_warnings target)
  option(MESALTO_AVISO_E_ERRO "Warnings in the project's own code are errors" ON)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(MESALTO_AVISO_E_ERRO)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The sources of the calling folder and below, leaving out subfolders that are
# modules of their own (they have a CMakeLists.txt).
function(_mesalto_fontes out)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  file(GLOB_RECURSE nested RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(n IN LISTS nested)
    get_filename_component(nd ${n} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${nd}/")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# mesalto_library(<target> [DEPS <targets...>])
# A static library from every .cpp/.h in the calling folder (and below, unless a
# subfolder has its own CMakeLists.txt). Headers are included as
# "<folder below src>/<file>.h".
function(mesalto_library target)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  _mesalto_fontes(srcs)
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  _mesalto_warnings(${target})
endfunction()

# mesalto_program(<target> [DEPS <targets...>])
function(mesalto_program target)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  _mesalto_fontes(srcs)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${A_DEPS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  _mesalto_warnings(${target})
endfunction()

# mesalto_test(<target> [GUI] [DEPS <targets...>])
# One GoogleTest binary from every .cpp in the calling folder. GUI gives it a
# QApplication on the offscreen platform; otherwise a QCoreApplication.
function(mesalto_test target)
  cmake_parse_arguments(A "GUI" "" "DEPS" ${ARGN})
  _mesalto_fontes(srcs)
  add_executable(${target} ${srcs})
  if(A_GUI)
    set(main teste_main_gui)
  else()
    set(main teste_main_core)
  endif()
  target_link_libraries(${target} PRIVATE ${A_DEPS} teste_suporte ${main}
                        GTest::gtest GTest::gmock)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Test and benchmark binaries link without debug info: ~100 MB each otherwise,
  # and several work trees' builds once filled the disk.
  target_link_options(${target} PRIVATE -Wl,--strip-debug)
  _mesalto_warnings(${target})
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
  # The whole program once more, its tests in a shuffled order (the seed is
  # printed): a test that leans on what another left behind fails here.
  add_test(NAME ${target}.inteiro COMMAND ${target} --gtest_shuffle)
  set_tests_properties(${target}.inteiro PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 1200
                       LABELS inteiro)
endfunction()

# mesalto_benchmark(<target> [DEPS <targets...>])
function(mesalto_benchmark target)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${A_DEPS} benchmark::benchmark)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_options(${target} PRIVATE -Wl,--strip-debug)
  _mesalto_warnings(${target})
  # The suite runs every benchmark program once, briefly (each case to its
  # first iteration or its own count, history seeds cut short by
  # MESALTO_BENCH_BREVE), on its database and CUPS: one that aborts fails it.
  # Figures of these runs mean nothing (the suite runs beside them).
  add_test(NAME ${target}.breve COMMAND ${target} --benchmark_min_time=0.001)
  set_tests_properties(${target}.breve PROPERTIES
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MESALTO_BENCH_BREVE=1" TIMEOUT 1200
                       LABELS benchmark)
endfunction()

include(GoogleTest OPTIONAL)
