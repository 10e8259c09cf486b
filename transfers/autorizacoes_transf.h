#pragma once

#include "registry/registry_screen.h"
#include "transfers/transfer_term.h"

class QMenu;

namespace transfers {

// The transfer-authorization registry: numbered key, date, the departments handing over
// and receiving, the responsible person, the history memo.
const registry::Declaration& autorizacoesTransf();

} // namespace transfers

// The registry screen of the transfer authorizations, with the context menu that prints
// the transfer terms of the authorization on screen.
class TFrm_Autorizacoes_Transf final : public registry::RegistryScreen {
    Q_OBJECT
public:
    explicit TFrm_Autorizacoes_Transf(QWidget* parent = nullptr);

    QMenu* termMenu() const { return m_menu; }

public slots:
    // Previews the term of the authorization on screen; refused while it is being typed
    // or when no authorization is shown.
    void printTerm(transfers::TermKind kind);

private:
    QMenu* m_menu;
};

namespace transfers {

// Registers the screen with the registry screens (for pickers) and its menu command.
void registerTransferCommands();

} // namespace transfers
