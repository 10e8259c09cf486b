#include "app/build_date.h"

#include "build_date_value.h" // written by build_date.cmake at every build

QString buildDate() { return QStringLiteral(TESSARA_BUILD_DATE); }
