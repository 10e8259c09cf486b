// The users registry: typed four-digit codes, enciphered password, confirmation and level,
// and the compound search.
#include "core/messages.h"
#include "core/profile.h"
#include "registry/catalogue.h"
#include "registry/catalogue_support.h"
#include "registry/compound_search.h"
#include "registry/db_combo.h"
#include "registry/registry_screen.h"
#include "util/routines.h"

namespace registry::catalogue {

using namespace detail;

namespace {

// The columns stored enciphered; restorePlainTexts relies on this order, index by index.
const char* const kProtected[] = {"SENHA", "CONFIRMA", "NIVEL"};
// Dynamic property on the module that holds the plain texts from preSave until a failed save needs
// them.
const char* const kPlainTexts = "plainTexts";

// Works in place on the dataset's current record; empty values are skipped, so they stay empty
// either way.
void cipher(db::Dataset& d, bool encipher) {
    const int shift = profile().shiftCount;
    for (const char* column : kProtected) {
        const QString text = d.value(column).toText();
        if (text.isEmpty()) continue;
        d.setValue(column,
                   encipher ? routines::encipher(text, shift) : routines::decipher(text, shift));
    }
}

// The preSave hook: returning false stops the save. The first empty required column gives its
// single message; NIVEL is not required.
bool checkBeforeSaving(RegistryScreen& screen) {
    db::Dataset& d = screen.dados();
    const struct {
        const char* column;
        const char* message;
    } required[] = {
        {"IDUSUARIO", "Atenção, procedimento cancelado! Informe Código do Usuário"},
        {"USUARIO", "Atenção, procedimento cancelado! Informe Nome do Usuário"},
        {"CPF", "Atenção, procedimento cancelado! Informe CPF"},
        {"SENHA", "Atenção, procedimento cancelado! Informe Senha"},
        {"CONFIRMA", "Atenção, procedimento cancelado! Informe Confirma Senha"},
    };
    for (const auto& r : required) {
        if (!d.value(r.column).toText().isEmpty()) continue;
        showMessage(QString::fromUtf8(r.message), MessageService::Icon::Warning);
        return false;
    }
    // Both texts are still plain at this point, so the comparison is between what the user typed.
    if (d.value("SENHA").toText() != d.value("CONFIRMA").toText()) {
        showMessage(
            QStringLiteral("Atenção, procedimento cancelado! Confirmção não bate com Senha"),
            MessageService::Icon::Warning);
        return false;
    }
    // Kept so that a failed save puts the plain texts back instead of enciphering twice.
    QStringList plain;
    // The snapshot is taken before cipher() runs and follows kProtected's order.
    for (const char* column : kProtected)
        plain.append(d.value(column).toText());
    screen.module().setProperty(kPlainTexts, plain);
    // From here the record holds the enciphered texts, which are what a successful save writes.
    cipher(d, true);
    return true;
}

void restorePlainTexts(RegistryScreen& screen) {
    db::Dataset& d = screen.dados();
    const QStringList plain = screen.module().property(kPlainTexts).toStringList();
    // With no snapshot the property gives an empty list, and nothing is restored; outside edit
    // state nothing is written either.
    if (!d.isEditing() || plain.size() != 3) return;
    for (int i = 0; i < 3; ++i)
        d.setValue(kProtected[i], plain[i]);
}

} // namespace

const Declaration& usuarios() {
    static const Declaration d = [] {
        Declaration d = registry(
            "Usuarios", "Usuários", "USUARIOS", "IDUSUARIO", "",
            {"IDUSUARIO", "USUARIO", "CPF", "SENHA", "CONFIRMA", "NIVEL", "DIGITADO", "ALTERADO"});
        // Every column of this list is read upper-cased.
        d.searchSql = "SELECT UPPER(IDUSUARIO) AS IDUSUARIO, UPPER(USUARIO) AS USUARIO, "
                      "UPPER(CPF) AS CPF FROM USUARIOS ORDER BY IDUSUARIO";
        d.numbering = Numbering::UserCode;
        // The first code is already four characters, the same width the search pads typed codes
        // to.
        d.firstKey = db::Value("0001");
        d.recordDataset = "cdsUsuarios";
        FieldDecl cpf = masked("K2J", "CPF", "C P F", "###.###.###-##");
        cpf.check = TaxpayerCheck::Cpf;
        FieldDecl password = text("C3J", "SENHA", "Senha");
        password.password = true;
        FieldDecl confirmation = text("C4J", "CONFIRMA", "Confirma Senha");
        confirmation.password = true;
        d.fields = {
            text("K1J", "IDUSUARIO", "Código"),
            text("C1J", "USUARIO", "Usuário"),
            cpf,
            password,
            confirmation,
            list("C5", "NIVEL", "Nível",
                 {"INICIANTE", "MÉDIO", "EXPERIENTE", "AVANÇADO", "ADMINISTRADOR"}),
        };
        d.focusNew = "K1J";
        d.focusEdit = "C1J";
        d.searchColumns = {
            {"IDUSUARIO", "Código", ""}, {"USUARIO", "Usuário", ""}, {"CPF", "C P F", ""}};
        d.searchTabCaption = "Pesquisa Simples";
        d.reloadLinkName = "Clique2";
        // Search rules for this list: no CNPJ mask, and typed codes zero-filled, so typing "7"
        // finds "0007".
        d.searchCnpjRule = false;
        d.searchUserCodeRule = true;
        // A new user starts at the "Iniciante" level.
        d.hooks.afterNew = [](RegistryScreen& s) { s.dados().setValue("NIVEL", "Iniciante"); };
        // Editing starts from the deciphered texts so the user sees and changes plain values;
        // preSave enciphers them again.
        d.hooks.afterEditStart = [](RegistryScreen& s) { cipher(s.dados(), false); };
        d.hooks.preSave = checkBeforeSaving;
        d.hooks.saveFailed = restorePlainTexts;
        d.hooks.build = [](RegistryScreen& s) {
            // Browsing shows the stored level deciphered, as editing does.
            if (auto* level = qobject_cast<DbComboBox*>(s.control("C5"))) {
                // The combo shows the stored level deciphered, so browsing displays the same text
                // editing does.
                level->setStoredTextReading([](const QString& stored) {
                    return routines::decipher(stored, profile().shiftCount);
                });
                // Refreshing applies the new reading to the record already shown.
                level->refresh();
            }
            // The compound search reads the columns as stored, not upper-cased like searchSql.
            auto* compound = new CompoundSearch(
                s, "SELECT IDUSUARIO, USUARIO, CPF FROM USUARIOS",
                {{"IDUSUARIO", "Código", ""}, {"USUARIO", "Usuário", ""}, {"CPF", "C P F ", ""}});
            compound->setObjectName("TabPesquisaC");
            // As a search page it is hidden while inserting or editing.
            s.addTab(compound, "Pesquisa Composta", true);
        };
        return d;
    }();
    return d;
}

} // namespace registry::catalogue
