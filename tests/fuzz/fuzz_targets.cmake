# The libFuzzer programs (TVL_FUZZ=ON, clang): each tests/fuzz/<name>_fuzz_target.cpp becomes
# fuzz_<name>, linked with libtvl and the shared test fixtures. The same files are compiled
# without TVL_LIBFUZZER into the bounded fuzz tests of tvl_test_fuzz.
file(GLOB fuzz_target_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzz_target.cpp)
foreach(src ${fuzz_target_sources})
  get_filename_component(stem ${src} NAME_WE)
  string(REPLACE "_fuzz_target" "" name ${stem})
  add_executable(fuzz_${name} ${src}
                 ${PROJECT_SOURCE_DIR}/tools/tvlhamdb/cty_file.cpp)
  target_include_directories(fuzz_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests
                             ${PROJECT_SOURCE_DIR}/tools)
  target_compile_definitions(fuzz_${name} PRIVATE TVL_LIBFUZZER)
  target_link_libraries(fuzz_${name} PRIVATE tvllink_core tvl)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
endforeach()
