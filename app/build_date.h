#pragma once

#include <QString>

// The day this program was built, "dd/mm/yyyy".
QString buildDate();
