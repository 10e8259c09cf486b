#include "app/build_date.h"

#ifndef TESSARA_BUILD_DATE
#error "TESSARA_BUILD_DATE não definido: configure o projeto com CMake"
#endif

QString buildDate() { return QStringLiteral(TESSARA_BUILD_DATE); }
