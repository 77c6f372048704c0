# SPDX-License-Identifier: GPL-3.0-or-later
# The fonts of the tests: a fontconfig file for each family the window is
# checked with (the folders of Debian's fonts-dejavu-core, fonts-noto-core
# and fonts-liberation2, scripts/deps.txt), each naming that one folder.
# Every GUI test runs with the DejaVu file; the screen-fit table runs its
# probe with each.
set(LUMETRA_TEST_FONT_ROOT "/usr/share/fonts/truetype" CACHE PATH
    "Folder holding the dejavu, noto and liberation2 font folders the tests use")
set(LUMETRA_FONT_CACHE ${CMAKE_BINARY_DIR}/test-fonts/cache)
foreach(entry "dejavu|dejavu|DejaVu Sans" "noto|noto|Noto Sans" "liberation|liberation2|Liberation Sans")
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 folder)
  list(GET parts 2 LUMETRA_FONT_FAMILY)
  set(LUMETRA_FONT_DIR ${LUMETRA_TEST_FONT_ROOT}/${folder})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/fonts.conf.in
                 ${CMAKE_BINARY_DIR}/test-fonts/${name}.conf @ONLY)
endforeach()
set(LUMETRA_TEST_FONTS_DIR ${CMAKE_BINARY_DIR}/test-fonts)
