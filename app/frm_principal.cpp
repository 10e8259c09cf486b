/*
 * The main window. The constructor builds the menu bar from `mainMenuTree`, the toolbar, and a
 * client area: a stretched background picture beside a fixed-width calendar column, with two
 * hidden widgets. Menu commands go through `runNode`, which looks up a command by its target name
 * and runs it in `runGuarded`, or dispatches a special action. The users screen and both upgrade
 * screens end the program afterwards. Closing always asks for confirmation, and every activation
 * moves the calendar to today.
 */
#include "app/frm_principal.h"

#include "app/artwork.h"
#include "app/build_date.h"
#include "app/date_names_calendar.h"
#include "app/frm_atualizar_banco.h"
#include "app/frm_limpa_banco_geral.h"
#include "core/maximize.h"
#include "core/messages.h"
#include "core/profile.h"
#include "app/program.h"
#include "core/screen_host.h"
#include "core/session.h"
#include "util/routines.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

TFrm_Principal::TFrm_Principal(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Frm_Principal"));
    // The title joins the profile's application title and organisation name with " | ".
    setWindowTitle(profile().applicationTitle + QStringLiteral(" | ") + profile().organizationName);
    maximizeWindow(this);

    buildMenu(menuBar(), mainMenuTree());
    buildToolBar();

    auto* client = new QWidget(this);
    auto* layout = new QHBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // With an Ignored size policy, the large pixmap sets no minimum size for the window; scaled
    // contents stretches it over whatever space the layout gives.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    Image1->setPixmap(artwork::backgroundPicture());
    // Stretch factor 1 gives the picture all spare width; the side column is fixed at 278.
    layout->addWidget(Image1, 1);

    // The calendar keeps its natural height at the top of the right-hand column.
    auto* side = new QWidget(client);
    side->setFixedWidth(278);
    side->setAutoFillBackground(true);
    QPalette sidePalette = side->palette();
    sidePalette.setColor(QPalette::Window, Qt::white);
    side->setPalette(sidePalette);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    calendario = new DateNamesCalendar(side);
    calendario->setObjectName(QStringLiteral("calendario"));
    calendario->setFixedWidth(278);
    // Sunday first before the locale: only this call moves the selection to the new columns.
    calendario->setFirstDayOfWeek(Qt::Sunday);
    // QWidget::setLocale sends a LocaleChange event, so the calendar re-captions its month names
    // right away.
    calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // With no week-number column, calendar columns 0 to 6 are the days themselves.
    calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The selectors target Qt's internal object name for the navigation bar.
    calendario->setStyleSheet(QStringLiteral(
        "QWidget#qt_calendar_navigationbar { background-color: #0000ff; }"
        "QWidget#qt_calendar_navigationbar QToolButton { color: white; background: transparent; }"));
    sideLayout->addWidget(calendario);
    sideLayout->addStretch();
    layout->addWidget(side);

    // The label is a child of the picture, so it floats over it at (12, 8). It starts hidden, and
    // nothing in this file shows it.
    LOnLine = new QLabel(QStringLiteral("on-line"), Image1);
    LOnLine->setObjectName(QStringLiteral("LOnLine"));
    QFont online = LOnLine->font();
    online.setPointSize(24);
    online.setBold(true);
    online.setUnderline(true);
    LOnLine->setFont(online);
    LOnLine->setStyleSheet(QStringLiteral("color: #ffff00;"));
    LOnLine->move(12, 8);
    LOnLine->adjustSize();
    LOnLine->hide();

    // This hidden field holds the build date; runCleanup passes its text to the cleanup screen.
    DataExecutavel = new QLineEdit(buildDate(), client);
    DataExecutavel->setObjectName(QStringLiteral("DataExecutavel"));
    DataExecutavel->setReadOnly(true);
    DataExecutavel->hide();

    setCentralWidget(client);
}

// Recurses through the tree, with `container` being the menu bar or a submenu. Hidden nodes are
// still created, only made invisible.
void TFrm_Principal::buildMenu(QWidget* container, const std::vector<MenuNode>& nodes) {
    for (const MenuNode& node : nodes) {
        QAction* action = nullptr;
        if (node.kind == MenuNode::Kind::Menu) {
            auto* menu = new QMenu(node.caption, container);
            buildMenu(menu, node.children);
            // Adding the submenu's own action is what places the submenu inside its container.
            action = menu->menuAction();
            container->addAction(action);
        } else if (node.kind == MenuNode::Kind::Separator) {
            action = new QAction(container);
            action->setSeparator(true);
            container->addAction(action);
        } else {
            action = addCommand(container, node);
        }
        if (node.hidden) action->setVisible(false);
    }
}

QAction* TFrm_Principal::addCommand(QWidget* container, const MenuNode& node) {
    auto* action = new QAction(node.caption, container);
    // The target name is also kept in the action's data.
    action->setData(node.target);
    container->addAction(action);
    // Only Screen and Report nodes need a command to be found; Special and other nodes stay
    // enabled.
    const bool needsCommand = node.kind == MenuNode::Kind::Screen || node.kind == MenuNode::Kind::Report;
    // Commands of subsystems not built into this program stay visible but cannot be chosen.
    if (needsCommand && !findCommand(node.target)) action->setEnabled(false);
    // The node is captured by value, so the lambda holds its own copy for as long as the
    // connection lasts.
    connect(action, &QAction::triggered, this, [this, node] { runNode(node); });
    return action;
}

QToolButton* TFrm_Principal::toolButton(const QIcon& icon, const QString& hint, const char* name,
                                        void (TFrm_Principal::*slot)()) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setIconSize(QSize(40, 36));
    // The 50 x 44 button holds the 40 x 36 icon and fits the bar's fixed height of 49.
    button->setFixedSize(50, 44);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, slot);
    ToolBar1->addWidget(button);
    return button;
}

void TFrm_Principal::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(49);
    // Disabling the toggle action stops the toolbar from being hidden through the window's context
    // menu.
    ToolBar1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    BotaoUsuarios = toolButton(artwork::usersIcon(), QStringLiteral("Usuários"), "BotaoUsuarios",
                               &TFrm_Principal::runUsers);
    BotaoCalculadora = toolButton(artwork::calculatorIcon(), QStringLiteral("Calculadora"),
                                  "BotaoCalculadora", &TFrm_Principal::runCalculator);
    BotaoAtualizaBanco = toolButton(artwork::upgradeIcon(), QStringLiteral("Atualiza Banco de Dados"),
                                    "BotaoAtualizaBanco", &TFrm_Principal::runUpgrade);
    BotaoSair = toolButton(artwork::exitIcon(), QStringLiteral("Sair do Sistema"), "BotaoSair",
                           &TFrm_Principal::exitSystem);
}

void TFrm_Principal::runNode(const MenuNode& node) {
    switch (node.kind) {
    case MenuNode::Kind::Report:
        // The title drops the menu caption's first ampersand. The selector is written only when
        // non-zero, so otherwise the session keeps the previous value.
        session().reportTitle = withoutFirstAmpersand(node.caption);
        if (node.selector != 0) session().reportSelector = node.selector;
        [[fallthrough]];
    case MenuNode::Kind::Screen:
        // If no command is found, nothing happens; addCommand has already disabled such actions.
        if (Command command = findCommand(node.target)) runGuarded(command);
        break;
    case MenuNode::Kind::Special:
        runSpecial(node.special);
        break;
    default:
        break;
    }
}

void TFrm_Principal::runSpecial(MenuNode::Special what) {
    switch (what) {
    case MenuNode::Special::Users: runUsers(); break;
    case MenuNode::Special::Upgrade: runUpgrade(); break;
    case MenuNode::Special::Upgrade2: runUpgrade2(); break;
    case MenuNode::Special::Cleanup: runCleanup(); break;
    case MenuNode::Special::OnlineInfo: openOnlineInfo(); break;
    case MenuNode::Special::Exit: exitSystem(); break;
    case MenuNode::Special::None: break;
    }
}

// A failure that escapes a screen closes it (its owner destroys it) and is reported with a
// fixed text; the program goes on.
void TFrm_Principal::runGuarded(const Command& command) {
    // Only exceptions derived from std::exception are caught here.
    try {
        command();
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Atenção, ocorreu um erro inesperado e a operação foi interrompida."),
                    MessageService::Icon::Error);
    }
}

void TFrm_Principal::runUsers() {
    if (Command command = findCommand(QStringLiteral("TFrm_Usuarios"))) runGuarded(command);
    // The restart message and the program's end follow even when no users command exists.
    showMessage(QStringLiteral("Atenção, para atualização dos dados dos Usuários, o ") +
                profile().applicationTitle + QStringLiteral(" será reiniciado."));
    program::end();
}

void TFrm_Principal::runUpgrade() { upgradeThenRestart(false); }
void TFrm_Principal::runUpgrade2() { upgradeThenRestart(true); }

// The next start must see the new schema, so the program ends after either upgrade screen.
void TFrm_Principal::upgradeThenRestart(bool secondList) {
    runGuarded([this, secondList] {
        // The dialog is owned by the unique_ptr and destroyed when the lambda ends, before the
        // restart message; QObject's destructor removes it from this window's children.
        std::unique_ptr<UpgradeScreen> screen;
        if (secondList)
            screen = std::make_unique<TFrm_AtualizarBanco2>(this);
        else
            screen = std::make_unique<TFrm_AtualizarBanco>(this);
        execModal(*screen);
    });
    // This runs even after a failure inside the screen, so the program always ends after an
    // upgrade attempt.
    showMessage(QStringLiteral("Atenção, para atualização dos dados, o ") + profile().applicationTitle +
                QStringLiteral(" será reiniciado."));
    program::end();
}

void TFrm_Principal::runCleanup() {
    // Cleaning is refused outright when the profile is marked online.
    if (profile().online) {
        showMessage(QStringLiteral("Atenção, procedimento cancelado!"), MessageService::Icon::Warning);
        return;
    }
    runGuarded([this] {
        // The screen lives on the stack for the modal run. It receives the build date from the
        // hidden field.
        TFrm_LimpaBancoGeral screen(DataExecutavel->text(), this);
        execModal(screen);
    });
}

void TFrm_Principal::openOnlineInfo() { QDesktopServices::openUrl(QUrl(profile().onlineInfoAddress)); }

void TFrm_Principal::runCalculator() { m_calculator.start(); }

// close() goes through closeEvent, so the toolbar's exit button also asks for confirmation.
void TFrm_Principal::exitSystem() { close(); }

void TFrm_Principal::closeEvent(QCloseEvent* event) {
    if (askYesNo(QStringLiteral("Deseja sair do sistema?"), true))
        event->accept();
    else
        event->ignore();
}

bool TFrm_Principal::event(QEvent* event) {
    // activated() runs before the base class handles the event. It runs on every activation,
    // including when a modal screen closes, and it discards any month the user navigated to.
    if (event->type() == QEvent::WindowActivate) activated();
    return QMainWindow::event(event);
}

void TFrm_Principal::activated() {
    routines::installDateNames();
    // After the date names are installed, the selection and the shown page both move to today.
    calendario->setSelectedDate(QDate::currentDate());
    calendario->showSelectedDate();
}
