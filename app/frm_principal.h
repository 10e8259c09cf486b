#pragma once

#include "app/calculator.h"
#include "core/commands.h"
#include "app/main_menu.h"

#include <QMainWindow>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;

// The main window: every command of the system starts from its menu or toolbar.
// Closing it, by any way, asks "Deseja sair do sistema?".
class TFrm_Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrm_Principal(QWidget* parent = nullptr);

    QToolBar* ToolBar1;
    QToolButton* BotaoUsuarios;
    QToolButton* BotaoCalculadora;
    QToolButton* BotaoAtualizaBanco;
    QToolButton* BotaoSair;
    QLabel* Image1;
    QCalendarWidget* calendario;
    QLabel* LOnLine;
    QLineEdit* DataExecutavel; // build date, read by the database cleanup

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildMenu(QWidget* container, const std::vector<MenuNode>& nodes);
    QAction* addCommand(QWidget* container, const MenuNode& node);
    void buildToolBar();
    QToolButton* toolButton(const QIcon& icon, const QString& hint, const char* name,
                            void (TFrm_Principal::*slot)());
    void runNode(const MenuNode& node);
    void runSpecial(MenuNode::Special what);
    void runGuarded(const Command& command);
    void runUsers();
    void runUpgrade();
    void runUpgrade2();
    void upgradeThenRestart(bool secondList);
    void runCleanup();
    void openOnlineInfo();
    void runCalculator();
    void exitSystem();
    void activated();

    Calculator m_calculator;
};
