# Writes the desktop entry at install time, when the prefix is known, so that it names the
# installed binary by its full path. BP_DESKTOP_IN is the template.
set(binary "${CMAKE_INSTALL_PREFIX}/bin/breachpoint")
set(exec "${binary}")
# Exec quotes a path with spaces or reserved characters: the quoting rule escapes " ` $ and \,
# then the string rule doubles every backslash.
if(binary MATCHES "[ \"`$\\\\]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" escaped "${binary}")
  string(REPLACE "\\" "\\\\" escaped "${escaped}")
  set(exec "\"${escaped}\"")
endif()
file(READ "${BP_DESKTOP_IN}" entry)
string(REPLACE "@EXEC@" "${exec}" entry "${entry}")
string(REPLACE "@BINARY@" "${binary}" entry "${entry}")
set(out "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/breachpoint.desktop")
message(STATUS "Installing: ${out}")
file(WRITE "${out}" "${entry}")
