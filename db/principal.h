#pragma once

#include "db/connection.h"

// The main data module: it owns the one connection that every data module, dialog and
// report of the program uses.
class TdmPrincipal {
public:
    db::Connection QuillonConnection;
};

// Created by the start-up (or by a test) before any screen; lives for the whole run.
extern TdmPrincipal* dmPrincipal;
