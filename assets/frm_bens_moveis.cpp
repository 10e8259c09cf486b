/*
 * Builds the movable-asset screen on top of the common registry screen. It adds a read-only
 * remaining-life field and sub-record buttons to existing tabs, a classification-history tab, a
 * photo tab and a pop-up duplication action. The record dataset's record and field change signals
 * and the tab switches drive the refresh of the remaining life, the photo and the history grid.
 * Sub-record screens open modally with the asset key placed in the session, and the asset is
 * reread when they close. Photos are taken only while the record is in insert or edit, and only as
 * JPEG files within the size limit.
 */
#include "assets/frm_bens_moveis.h"

#include "assets/asset_catalogue.h"
#include "assets/frm_clona_dados.h"
#include "assets/value_rules.h"
#include "core/messages.h"
#include "core/screen_host.h"
#include "core/session.h"
#include "db/principal.h"
#include "registry/db_grid.h"
#include "registry/db_picture.h"
#include "registry/guarded.h"
#include "registry/looks.h"
#include "registry/screen_factory.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

using namespace registry;
using Warn = MessageService::Icon;

namespace {

// Shown when a sub-record screen or duplication is asked for while the record is still in insert
// or edit.
const QString kFinishTyping = QStringLiteral("Atenção, primeiro conclua digitação!");
// Shown when there is no current record or its IDBEMM is null.
const QString kSelectFirst =
    QStringLiteral("Atenção, primeiro selecione ou cadastre algum Registro!");

// The first three bytes are checked cheaply before the whole image is decoded. Fewer than four
// bytes are refused outright, and a file that passes the header check but fails to decode as JPG
// is still refused.
bool isJpeg(const QByteArray& bytes) {
    // A JPEG file starts with the SOI marker followed by another marker.
    if (bytes.size() < 4 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8 ||
        uchar(bytes[2]) != 0xFF)
        return false;
    return !QImage::fromData(bytes, "JPG").isNull();
}

} // namespace

// The order matters. The added widgets go into tabs that the base screen built from the catalogue
// declaration. The signal connections come after m_tempo, m_photo and m_photoButton exist, because
// their handlers use those widgets.
TFrm_BensMoveis::TFrm_BensMoveis(QWidget* parent)
    : RegistryScreen(assets::catalogue::bensMoveis(), parent) {
    // "Tempo Restante" and the sub-record buttons of "Cadastro".
    auto* cadastro = new QWidget;
    auto* row = new QHBoxLayout(cadastro);
    row->setContentsMargins(0, 0, 0, 0);
    m_tempo = new QLineEdit;
    m_tempo->setObjectName(QStringLiteral("ETempo"));
    m_tempo->setReadOnly(true);
    m_tempo->setFocusPolicy(Qt::NoFocus);
    // Sized to about eight average characters of the current font.
    m_tempo->setFixedWidth(fontMetrics().averageCharWidth() * 8);
    applyLook(m_tempo, false);
    auto* tempoLabel = new QLabel(QStringLiteral("Tempo Restante"));
    row->addWidget(tempoLabel);
    row->addWidget(m_tempo);
    row->addStretch();
    row->addWidget(subRecordButton(QStringLiteral("&Departamentos"),
                                   QStringLiteral("Botao_Departamentos"),
                                   QStringLiteral("TFrm_DepBM_Ida")));
    row->addWidget(subRecordButton(QStringLiteral("&Componentes"),
                                   QStringLiteral("Botao_Componentes"),
                                   QStringLiteral("TFrm_ComponentesBM")));
    // The Cadastro row goes into the existing Cadastro tab. The Lançamentos button goes alone into
    // Financeiro, left-aligned.
    addToPage(QStringLiteral("Cadastro"), cadastro);
    addToPage(QStringLiteral("Financeiro"),
              subRecordButton(QStringLiteral("&Lançamentos"), QStringLiteral("Botao_Lancamentos"),
                              QStringLiteral("TFrm_LancamentosBM")),
              Qt::AlignLeft);
    addTab(buildHistoryTab(), QStringLiteral("Avaliação / Histórico"), false);
    addTab(buildPhotoTab(), QStringLiteral("Foto"), false);

    // Reached through the right-click menu, because the ActionsContextMenu policy lists the
    // widget's actions there.
    auto* duplicar = new QAction(QStringLiteral("Duplicar Bem"), this);
    duplicar->setObjectName(QStringLiteral("DuplicarBem1"));
    connect(duplicar, &QAction::triggered, this, &TFrm_BensMoveis::duplicate);
    addAction(duplicar);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    db::Dataset& d = dados();
    // Moving to another record refreshes both the remaining life and the photo.
    connect(&d, &db::Dataset::recordChanged, this, [this] {
        refreshRemainingLife();
        showPhoto();
    });
    // Only the three fields the remaining life depends on trigger its recalculation, and only
    // B_FOTO triggers a photo redraw; changes to any other field are ignored.
    connect(&d, &db::Dataset::fieldChanged, this, [this, &d](int index) {
        const QString name = d.field(index).name;
        if (name == QLatin1String("IDGRUPOBM") || name == QLatin1String("D_INC") ||
            name == QLatin1String("I_PREVISAO_ANOS"))
            refreshRemainingLife();
        if (name == QLatin1String("B_FOTO")) showPhoto();
    });
    // Tabs are matched by caption text, so a caption that differs from these strings stops the
    // matching refresh. The photo button's enabled state is set only at the moment the Foto tab
    // becomes current.
    connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        const QString caption = tabs()->tabText(index);
        if (caption == QLatin1String("Cadastro")) refreshRemainingLife();
        if (caption == QLatin1String("Avaliação / Histórico")) reloadHistory();
        if (caption == QLatin1String("Foto")) {
            const bool editing = dados().isEditing();
            m_photoButton->setEnabled(editing);
            showPhoto();
        }
    });
    // Initial fill for whatever the dataset holds when the screen is built.
    refreshRemainingLife();
    showPhoto();
}

// Looks up the tab by caption and inserts the widget at index 1 of its page layout, right after
// the first item. The page layout must be a QVBoxLayout. If no tab has the caption, the widget is
// left unplaced.
void TFrm_BensMoveis::addToPage(const QString& tab, QWidget* widget, Qt::Alignment alignment) {
    for (int i = 0; i < tabs()->count(); ++i) {
        if (tabs()->tabText(i) != tab) continue;
        auto* layout = qobject_cast<QVBoxLayout*>(tabs()->widget(i)->layout());
        layout->insertWidget(1, widget, 0, alignment);
        return;
    }
}

QPushButton* TFrm_BensMoveis::subRecordButton(const QString& caption, const QString& name,
                                              const QString& screenClass) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // A sub-record screen not in this build leaves its button disabled.
    b->setEnabled(knownScreens().contains(screenClass));
    // The screen class is captured by value, so each button opens its own sub-record screen.
    connect(b, &QPushButton::clicked, this, [this, screenClass] { openSubRecord(screenClass); });
    return b;
}

// The history dataset is owned by the screen and left closed here. reloadHistory opens it with the
// current asset key bound to :UM.
QWidget* TFrm_BensMoveis::buildHistoryTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabAvaliacao"));
    auto* layout = new QVBoxLayout(page);
    m_history = new db::Dataset(this);
    m_history->setObjectName(QStringLiteral("cdsClassificacao"));
    m_history->setCommandText(QStringLiteral("SELECT I_REGISTRO, I_VIDAUTIL, D_DATA FROM "
                                             "CLASSIFICACAO_BM WHERE IDBEMM=:UM "
                                             "ORDER BY I_REGISTRO"));
    // Registro numbers display zero-padded to six digits; for example, 42 shows as 000042.
    m_history->fieldSettings(QStringLiteral("I_REGISTRO")).displayFormat = QStringLiteral("000000");
    auto* grid = new DbGrid;
    grid->setObjectName(QStringLiteral("DBGridClassificacao"));
    grid->setDataset(m_history, {{QStringLiteral("I_REGISTRO"), QStringLiteral("Registro")},
                                 {QStringLiteral("I_VIDAUTIL"), QStringLiteral("Vida Útil Prevista")},
                                 {QStringLiteral("D_DATA"), QStringLiteral("Data")}});
    layout->addWidget(grid);
    auto* processar = new QPushButton(QStringLiteral("&Processar Avaliação"));
    processar->setObjectName(QStringLiteral("Botao_Avaliacao"));
    processar->setAutoDefault(false);
    // Goes through openSubRecord like the other buttons, so the same editing and selection checks
    // apply and the history reloads afterwards.
    connect(processar, &QPushButton::clicked, this,
            [this] { openSubRecord(QStringLiteral("TFrm_Classificacao_BM")); });
    layout->addWidget(processar, 0, Qt::AlignLeft);
    return page;
}

QWidget* TFrm_BensMoveis::buildPhotoTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabFoto"));
    auto* layout = new QVBoxLayout(page);
    m_photo = new DbPicture;
    m_photo->setObjectName(QStringLiteral("Image1"));
    m_photo->bind(&dados(), QStringLiteral("B_FOTO"));
    m_photo->setFixedSize(320, 240);
    layout->addWidget(m_photo);
    auto* buttons = new QHBoxLayout;
    m_photoButton = new QPushButton(QStringLiteral(" Escolha Foto     "));
    m_photoButton->setObjectName(QStringLiteral("Botao_Foto"));
    m_photoButton->setAutoDefault(false);
    m_photoButton->setEnabled(false); // enabled when the tab is shown in insert or edit
    connect(m_photoButton, &QPushButton::clicked, this, &TFrm_BensMoveis::choosePhoto);
    // Camera capture is not offered: the button stays, disabled, where users expect it.
    m_webcamButton = new QPushButton(QStringLiteral("Fotografar com Webcam"));
    m_webcamButton->setObjectName(QStringLiteral("Botao_Webcam"));
    m_webcamButton->setEnabled(false);
    m_webcamButton->setToolTip(QStringLiteral("Captura pela câmera não disponível."));
    buttons->addWidget(m_photoButton);
    buttons->addWidget(m_webcamButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

// Shows 0 when the dataset is closed or holds no record. Otherwise the reference date is the
// latest classification of this asset, ordered by newest D_DATA with null dates last and the
// higher I_REGISTRO breaking ties. With no classification row, the reference falls back to the
// inclusion date D_INC. A null key is sent as 0.
void TFrm_BensMoveis::refreshRemainingLife() {
    db::Dataset& d = dados();
    if (!d.isActive() || d.isEmpty()) {
        m_tempo->setText(QStringLiteral("0"));
        return;
    }
    QDate reference;
    guarded([&] {
        const db::Value key = d.value(QStringLiteral("IDBEMM"));
        const db::Row latest = dmPrincipal->QuillonConnection.queryRow(
            QStringLiteral("SELECT FIRST 1 D_DATA FROM CLASSIFICACAO_BM WHERE IDBEMM=? "
                           "ORDER BY D_DATA DESC NULLS LAST, I_REGISTRO DESC"),
            {key.isNull() ? db::Value(0) : key});
        // If the query fails before this assignment, reference keeps its default null QDate when
        // passed to remainingLife.
        reference = latest.isEmpty() ? d.value(QStringLiteral("D_INC")).toDate()
                                     : latest[0].toDate();
    });
    m_tempo->setText(assets::remainingLife(d.value(QStringLiteral("I_PREVISAO_ANOS")).toInt(),
                                           reference, QDate::currentDate()));
}

// m_photo is null until buildPhotoTab runs, so calls before then do nothing. A closed dataset or
// empty B_FOTO shows Limpa.JPG from the session's working directory, or from the process's current
// directory when that is empty. Otherwise the bound picture redraws from the field.
void TFrm_BensMoveis::showPhoto() {
    if (!m_photo) return;
    if (!dados().isActive() || dados().value(QStringLiteral("B_FOTO")).toBytes().isEmpty()) {
        // The placeholder of the working directory; a missing file leaves the box as it was.
        const QString dir = session().workingDirectory.isEmpty() ? QDir::currentPath()
                                                                 : session().workingDirectory;
        QPixmap placeholder;
        if (placeholder.load(QDir(dir).filePath(QStringLiteral("Limpa.JPG"))))
            m_photo->setPixmap(placeholder);
        return;
    }
    m_photo->refresh();
}

// Closing first lets the new :UM value take effect when the dataset reopens. This runs when the
// history tab is shown and after the classification screen closes.
void TFrm_BensMoveis::reloadHistory() {
    guarded([&] {
        m_history->close();
        m_history->setParam(QStringLiteral("UM"), dados().value(QStringLiteral("IDBEMM")).toInt());
        m_history->open();
    });
}

// Refused while editing or without a selected record. The key reaches the sub-record screen
// through session().currentAssetKey as a decimal string, set before the screen is created and
// refreshed.
void TFrm_BensMoveis::openSubRecord(const QString& screenClass) {
    db::Dataset& d = dados();
    if (d.isEditing()) {
        showMessage(kFinishTyping, Warn::Warning);
        return;
    }
    const db::Value key = d.isEmpty() ? db::Value() : d.value(QStringLiteral("IDBEMM"));
    if (key.isNull()) {
        showMessage(kSelectFirst, Warn::Warning);
        return;
    }
    session().currentAssetKey = QString::number(key.toInt());
    {
        // The inner block destroys the sub-record screen before the asset is reread. A creation
        // failure caught by guarded leaves screen empty, and the method returns without rereading.
        std::unique_ptr<RegistryScreen> screen;
        guarded([&] { screen.reset(createScreen(screenClass, this)); });
        if (!screen) return;
        screen->refreshState();
        execModal(*screen);
    }
    // The triggers changed the values, classification and planned life meanwhile.
    try {
        // Any std::exception from rereading the record or refreshing the state lands here with a
        // generic message and skips the history reload.
        module().openRecord(key);
        refreshState();
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Não conseguiu"), Warn::Warning);
        return;
    }
    // Only the classification screen changes the history rows, so only its closing reloads the
    // grid.
    if (screenClass == QLatin1String("TFrm_Classificacao_BM")) reloadHistory();
}

// Checks run in order: the file opens, its size is within maxPhotoBytes (5 MB), then the content
// decodes as JPEG. Each refusal shows its own message and leaves B_FOTO unchanged. The size is
// checked before readAll, so an oversized file is never read into memory. Returns true once the
// bytes are written to B_FOTO.
bool TFrm_BensMoveis::takePhotoFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(QStringLiteral("Atenção, não foi possível ler o arquivo da foto!"),
                    Warn::Warning);
        return false;
    }
    if (file.size() > maxPhotoBytes) {
        showMessage(QStringLiteral("Atenção, a foto escolhida é grande demais! "
                                   "O limite é de 5 MB."),
                    Warn::Warning);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (!isJpeg(bytes)) {
        showMessage(QStringLiteral("Atenção, o arquivo escolhido não é uma foto JPEG válida!"),
                    Warn::Warning);
        return false;
    }
    dados().setValue(QStringLiteral("B_FOTO"), bytes);
    return true;
}

// Outside insert or edit, showPhoto runs after the warning so the box shows the stored picture
// again. The Qt dialog is used instead of the native one and limited to one existing file.
// Cancelling, or picking a refused file, still redraws the photo from the field.
void TFrm_BensMoveis::choosePhoto() {
    if (!dados().isEditing()) {
        showMessage(QStringLiteral("Primeiro clique em Alterar !"), Warn::Warning);
        showPhoto();
        return;
    }
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // These are two separate filters, so only .jpg or only .jpeg files list at a time. The content
    // check in isJpeg decides regardless of the extension.
    dialog.setNameFilters({QStringLiteral("JPEG Image File (*.jpg)"),
                           QStringLiteral("JPEG Image File (*.jpeg)")});
    if (execModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        takePhotoFile(dialog.selectedFiles().first());
    showPhoto();
}

// Refused while editing. With a record on screen, the clone dialog is loaded with its IDBEMM; with
// none, it opens without a load.
void TFrm_BensMoveis::duplicate() {
    if (dados().isEditing()) {
        showMessage(QStringLiteral("Atenção, primeiro conclua a digitação"), Warn::Warning);
        return;
    }
    TFrm_ClonaDados dialog(this);
    guarded([&] {
        if (!dados().isEmpty()) dialog.load(dados().value(QStringLiteral("IDBEMM")).toInt());
    });
    execModal(dialog);
}
