# Writes the day of the build into OUT. The file is rewritten (and build_date.cpp compiled
# again) only when the day changes.
string(TIMESTAMP day "%d/%m/%Y")
file(CONFIGURE OUTPUT "${OUT}" CONTENT "#define TESSARA_BUILD_DATE \"${day}\"\n")
