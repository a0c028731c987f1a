# Sources of libtvl made at build time.
#
# The code-page-437 character sets: tools/tvlfontconv converts the console fonts into
# platform/pc_fonts_data.cpp in the build tree. tvlfontconv is defined under tools/ and
# does not link libtvl, so there is no cycle.
#
# The fonts are the DOS code-page-865 fonts of Debian's console-data, the IBM adapter's
# design with every graphic character of code page 437 (double-line boxes, shades, Greek
# and mathematical signs); the three characters where 865 differs from 437 (cent, yen and
# right guillemet) come from the code-page-850 fonts of the same package. The Unicode
# console fonts of console-setup lack several of these or draw double lines single.
set(TVL_CONSOLE_FONT_DIR "/usr/share/consolefonts" CACHE PATH
    "Where the console fonts cp865-8x14, cp865-8x8, cp850-8x14 and cp850-8x8 (Debian console-data) are")
set(tvl_font_files
    ${TVL_CONSOLE_FONT_DIR}/cp865-8x14.psf.gz ${TVL_CONSOLE_FONT_DIR}/cp850-8x14.psf.gz
    ${TVL_CONSOLE_FONT_DIR}/cp865-8x8.psf.gz ${TVL_CONSOLE_FONT_DIR}/cp850-8x8.psf.gz)
foreach(f ${tvl_font_files})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "Console font ${f} is missing: install the Debian package "
                        "console-data (scripts/setup does) or set TVL_CONSOLE_FONT_DIR.")
  endif()
endforeach()
set(tvl_font14 "cp865:${TVL_CONSOLE_FONT_DIR}/cp865-8x14.psf.gz,cp850:${TVL_CONSOLE_FONT_DIR}/cp850-8x14.psf.gz")
set(tvl_font8 "cp865:${TVL_CONSOLE_FONT_DIR}/cp865-8x8.psf.gz,cp850:${TVL_CONSOLE_FONT_DIR}/cp850-8x8.psf.gz")
set(tvl_fonts_cpp ${CMAKE_CURRENT_BINARY_DIR}/platform/pc_fonts_data.cpp)
add_custom_command(
  OUTPUT ${tvl_fonts_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/platform
  COMMAND tvlfontconv ${tvl_fonts_cpp} ${tvl_font14} ${tvl_font8}
  DEPENDS tvlfontconv ${tvl_font_files}
  COMMENT "Converting the console fonts to the code-page-437 character sets"
  VERBATIM)
target_sources(tvl PRIVATE ${tvl_fonts_cpp})

# The toolbar pictures: tools/tvlpictures compiles the text drawings of
# data/toolbar_pictures.txt into maps/toolbar_pictures_data.cpp in the build tree.
set(tvl_pictures_source ${PROJECT_SOURCE_DIR}/data/toolbar_pictures.txt)
set(tvl_pictures_cpp ${CMAKE_CURRENT_BINARY_DIR}/maps/toolbar_pictures_data.cpp)
add_custom_command(
  OUTPUT ${tvl_pictures_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/maps
  COMMAND tvlpictures ${tvl_pictures_source} ${tvl_pictures_cpp}
  DEPENDS tvlpictures ${tvl_pictures_source}
  COMMENT "Compiling the toolbar pictures"
  VERBATIM)
target_sources(tvl PRIVATE ${tvl_pictures_cpp})
