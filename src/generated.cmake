# Sources of libtvl made at build time.
#
# The code-page-437 character sets: tools/tvlfontconv converts the console fonts into
# platform/pc_fonts_data.cpp in the build tree. tvlfontconv is defined under tools/ and
# does not link libtvl, so there is no cycle.
set(TVL_CONSOLE_FONT_DIR "/usr/share/consolefonts" CACHE PATH
    "Where the console fonts Uni2-VGA14 and Uni2-VGA8 (Debian console-setup-linux) are")
set(tvl_font14 ${TVL_CONSOLE_FONT_DIR}/Uni2-VGA14.psf.gz)
set(tvl_font8 ${TVL_CONSOLE_FONT_DIR}/Uni2-VGA8.psf.gz)
foreach(f ${tvl_font14} ${tvl_font8})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "Console font ${f} is missing: install the Debian package "
                        "console-setup-linux (scripts/setup does) or set TVL_CONSOLE_FONT_DIR.")
  endif()
endforeach()
set(tvl_fonts_cpp ${CMAKE_CURRENT_BINARY_DIR}/platform/pc_fonts_data.cpp)
add_custom_command(
  OUTPUT ${tvl_fonts_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/platform
  COMMAND tvlfontconv ${tvl_fonts_cpp} ${tvl_font14} ${tvl_font8}
  DEPENDS tvlfontconv ${tvl_font14} ${tvl_font8}
  COMMENT "Converting the console fonts to the code-page-437 character sets"
  VERBATIM)
target_sources(tvl PRIVATE ${tvl_fonts_cpp})
