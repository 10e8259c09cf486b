#pragma once

#include "core/messages.h"
#include "db/error.h"

#include <exception>

namespace registry {

// Said whenever the server drops the connection: what was being typed is still on screen
// and nothing of it was stored; the next action attaches again.
inline QString lostConnectionText() {
    return QStringLiteral("Atenção, a conexão com o banco de dados foi perdida e nada do "
                          "registro ainda não salvo foi gravado. A conexão será refeita na "
                          "próxima ação; confira o registro e repita a operação.");
}

// Runs a user action that reaches the database. A failure is reported with a fixed text
// and ends the action; it never travels through the event loop.
template <typename Action> void guarded(Action&& action) {
    try {
        action();
    } catch (const db::Error& e) {
        showMessage(e.isConnectionLost()
                        ? lostConnectionText()
                        : QStringLiteral("Atenção, ocorreu um erro inesperado e a operação foi "
                                         "interrompida."),
                    MessageService::Icon::Error);
    } catch (const std::exception&) {
        showMessage(
            QStringLiteral("Atenção, ocorreu um erro inesperado e a operação foi interrompida."),
            MessageService::Icon::Error);
    }
}

} // namespace registry
