#pragma once

#include "core/messages.h"

#include <exception>

namespace registry {

// Runs a user action that reaches the database. A failure (a lost connection) is reported
// with a fixed text and ends the action; it never travels through the event loop.
template <typename Action> void guarded(Action&& action) {
    try {
        action();
    } catch (const std::exception&) {
        showMessage(
            QStringLiteral("Atenção, ocorreu um erro inesperado e a operação foi interrompida."),
            MessageService::Icon::Error);
    }
}

} // namespace registry
