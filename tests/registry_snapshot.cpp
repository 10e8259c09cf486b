// Opens one registry screen on a fresh database with a few rows and saves pictures of its
// "Cadastro" tab (browse and insert) and of its search tab, for looking at the layout:
//   xvfb-run ./registry_snapshot TFrm_Departamentos /tmp/out
#include "core/profile.h"
#include "core/session.h"
#include "db/principal.h"
#include "registry/registry_screen.h"
#include "registry/screen_factory.h"
#include "tests/support/schema_database.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Both the screen class and the output folder are required. Missing arguments exit with status
    // 2, and an unknown screen class exits with 1.
    if (argc < 3) {
        std::fprintf(stderr, "uso: registry_snapshot TFrm_Classe pasta\n");
        return 2;
    }
    setUpProfile();
    SchemaDatabase file;
    TdmPrincipal data;
    // The data module is opened on the fresh database file and set into the global dmPrincipal
    // before the screen is created.
    data.QuillonConnection.open(file.path());
    dmPrincipal = &data;
    // The session user and the rows below give the screen something to show. Each insert refers
    // only to ids inserted before it.
    session().userCpf = QStringLiteral("529.982.247-25");
    session().userName = QStringLiteral("ADMINISTRADOR");
    auto& c = file.connection();
    c.execute("INSERT INTO RESPONSAVEIS (IDRESPONSAVEL, RESPONSAVEL, CPF, DIGITADO) VALUES "
              "(1, 'MARIA DAS DORES', '529.982.247-25', '529.982.247-25 - ADMINISTRADOR')");
    c.execute("INSERT INTO UNIDADES (IDUNIDADE, UNIDADE, IDRESPONSAVEL) VALUES (1, 'SECRETARIA DE "
              "SAÚDE', 1)");
    c.execute("INSERT INTO DEPARTAMENTOS (IDDEPARTAMENTO, DEPARTAMENTO, IDUNIDADE, IDRESPONSAVEL) "
              "VALUES (1, 'ALMOXARIFADO', 1, 1)");
    c.execute("INSERT INTO CENTROSCUSTOS (IDCENTRO, CENTRO) VALUES (1, 'ADMINISTRAÇÃO')");

    const QString screenClass = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    std::unique_ptr<registry::RegistryScreen> screen(registry::createScreen(screenClass, nullptr));
    if (!screen) return 1;
    screen->refreshState();
    screen->show();
    // The waits let the event loop lay out and paint the screen before each grab.
    QTest::qWait(200);
    screen->grab().save(out.filePath(screenClass + QStringLiteral("_browse.png")));
    // The last tab is taken to be the search tab.
    screen->tabs()->setCurrentIndex(screen->tabs()->count() - 1);
    QTest::qWait(100);
    screen->grab().save(out.filePath(screenClass + QStringLiteral("_search.png")));
    screen->tabs()->setCurrentIndex(0);
    // Clicking the new-record button on the first tab puts the screen into insert mode for the
    // third picture.
    screen->findChild<QPushButton*>(QStringLiteral("Botao_Novo"))->click();
    QTest::qWait(100);
    screen->grab().save(out.filePath(screenClass + QStringLiteral("_insert.png")));
    // The global is cleared before data is destroyed, so it is not left pointing at a destroyed
    // data module.
    dmPrincipal = nullptr;
    return 0;
}
