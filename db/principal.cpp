/*
 * Defines the shared data module pointer; null until start-up assigns it.
 */
#include "db/principal.h"

TdmPrincipal* dmPrincipal = nullptr;
