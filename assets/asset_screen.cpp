/*
 * Builds the asset editing screen on top of RegistryScreen, adding parts chosen by an
 * AssetScreenDecl: the remaining-life box, the sub-record buttons, the history and photo tabs, an
 * optional attached document and an optional duplicate action. Signals from the record dataset,
 * and tab switches, keep the remaining life, photo and history up to date. Sub-record screens run
 * modally with the asset key placed in the session. Afterwards the asset record is read again, so
 * the values the database changed are shown. TFrm_BensMoveis and TFrm_BensImoveis pair each
 * catalogue declaration with its extras.
 */
#include "assets/asset_screen.h"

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
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

using namespace registry;
using Warn = MessageService::Icon;

namespace assets {

namespace {

const QString kFinishTyping = QStringLiteral("Atenção, primeiro conclua digitação!");
const QString kSelectFirst =
    QStringLiteral("Atenção, primeiro selecione ou cadastre algum Registro!");
const QString kEditFirst = QStringLiteral("Primeiro clique em Alterar !");
// Offered for the photo. chooseDocument adds a PDF filter to this list.
const QStringList kJpegFilters = {QStringLiteral("JPEG Image File (*.jpg)"),
                                  QStringLiteral("JPEG Image File (*.jpeg)")};

// Both tests must pass. The header test turns away most other files before any decode is tried.
// The size test stops the first three bytes from being read out of range.
bool isJpeg(const QByteArray& bytes) {
    // A JPEG file starts with the SOI marker followed by another marker.
    if (bytes.size() < 4 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8 ||
        uchar(bytes[2]) != 0xFF)
        return false;
    return !QImage::fromData(bytes, "JPG").isNull();
}

// A PDF starts with "%PDF-" and, when whole, ends with "%%EOF" (maybe followed by a
// line end or a few bytes of padding).
bool isPdf(const QByteArray& bytes) {
    // Only the last 1024 bytes are searched. A file shorter than that is searched whole, and a
    // "%%EOF" that appears earlier does not count.
    return bytes.startsWith("%PDF-") && bytes.right(1024).contains("%%EOF");
}

// The placeholder picture of the working directory; a missing file leaves the box as it was.
void showPlaceholder(DbPicture* box) {
    // When the session has no working directory, the process's current directory is used.
    const QString dir =
        session().workingDirectory.isEmpty() ? QDir::currentPath() : session().workingDirectory;
    QPixmap placeholder;
    if (placeholder.load(QDir(dir).filePath(QStringLiteral("Limpa.JPG"))))
        box->setPixmap(placeholder);
}

} // namespace

AssetScreen::AssetScreen(const Declaration& declaration, const AssetScreenDecl& asset,
                         QWidget* parent)
    : RegistryScreen(declaration, parent), m_asset(asset) {
    // "Tempo Restante" and the sub-record buttons of "Cadastro".
    auto* cadastro = new QWidget;
    auto* row = new QHBoxLayout(cadastro);
    row->setContentsMargins(0, 0, 0, 0);
    // Only a declaration with a latest-evaluation query gets the "Tempo Restante" box. Without it
    // m_tempo stays null and refreshRemainingLife returns at once.
    if (!m_asset.latestEvaluationSql.isEmpty()) {
        m_tempo = new QLineEdit;
        m_tempo->setObjectName(QStringLiteral("ETempo"));
        m_tempo->setReadOnly(true);
        m_tempo->setFocusPolicy(Qt::NoFocus);
        // The box is sized to eight average characters, enough for the remaining-life text.
        m_tempo->setFixedWidth(fontMetrics().averageCharWidth() * 8);
        applyLook(m_tempo, false);
        row->addWidget(new QLabel(QStringLiteral("Tempo Restante")));
        row->addWidget(m_tempo);
    }
    row->addStretch();
    // The departments button is always added. A screen class that is not known leaves it disabled.
    row->addWidget(subRecordButton(QStringLiteral("&Departamentos"),
                                   QStringLiteral("Botao_Departamentos"),
                                   m_asset.departmentsScreen));
    if (!m_asset.componentsScreen.isEmpty())
        row->addWidget(subRecordButton(QStringLiteral("&Componentes"),
                                       QStringLiteral("Botao_Componentes"),
                                       m_asset.componentsScreen));
    addToPage(QStringLiteral("Cadastro"), cadastro);
    addToPage(QStringLiteral("Financeiro"),
              subRecordButton(QStringLiteral("&Lançamentos"), QStringLiteral("Botao_Lancamentos"),
                              m_asset.entriesScreen),
              Qt::AlignLeft);
    // Only real estate sets hasDocument. Otherwise m_document and m_documentButton stay null, and
    // the tab handler checks m_document before using either.
    if (m_asset.hasDocument) buildDocument();
    addTab(buildHistoryTab(), QStringLiteral("Avaliação / Histórico"), false);
    addTab(buildPhotoTab(), QStringLiteral("Foto"), false);

    if (m_asset.duplicates) {
        auto* duplicar = new QAction(QStringLiteral("Duplicar Bem"), this);
        duplicar->setObjectName(QStringLiteral("DuplicarBem1"));
        connect(duplicar, &QAction::triggered, this, &AssetScreen::duplicate);
        addAction(duplicar);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    db::Dataset& d = dados();
    // Moving to another record, or reloading it, refreshes the remaining life and the photo
    // together.
    connect(&d, &db::Dataset::recordChanged, this, [this] {
        refreshRemainingLife();
        showPhoto();
    });
    // Only the three inputs of the remaining life trigger its refresh, which runs a query each
    // time.
    connect(&d, &db::Dataset::fieldChanged, this, [this, &d](int index) {
        const QString name = d.field(index).name;
        if (name == QLatin1String("IDGRUPOBM") || name == QLatin1String("D_INC") ||
            name == QLatin1String("I_PREVISAO_ANOS"))
            refreshRemainingLife();
        if (name == QLatin1String("B_FOTO")) showPhoto();
    });
    connect(tabs(), &QTabWidget::currentChanged, this, [this](int index) {
        const QString caption = tabs()->tabText(index);
        const bool editing = dados().isEditing();
        if (caption == QLatin1String("Cadastro")) refreshRemainingLife();
        if (caption == QLatin1String("Avaliação / Histórico")) reloadHistory();
        if (caption == QLatin1String("Foto")) {
            // The photo button follows the edit state each time the tab is shown. It starts
            // disabled, so it cannot be used while browsing.
            m_photoButton->setEnabled(editing);
            showPhoto();
        }
        if (m_document) {
            // Leaving the tab hides the document until "Visualizar PDF" is pressed again.
            m_documentButton->setEnabled(editing);
            m_document->hide();
        }
    });
    refreshRemainingLife();
    showPhoto();
}

// Finds the page by its tab caption and inserts the widget at position 1 of its vertical layout.
// The page's layout must be a QVBoxLayout. When no tab has that caption, nothing is inserted.
void AssetScreen::addToPage(const QString& tab, QWidget* widget, Qt::Alignment alignment) {
    for (int i = 0; i < tabs()->count(); ++i) {
        if (tabs()->tabText(i) != tab) continue;
        auto* layout = qobject_cast<QVBoxLayout*>(tabs()->widget(i)->layout());
        layout->insertWidget(1, widget, 0, alignment);
        return;
    }
}

QPushButton* AssetScreen::subRecordButton(const QString& caption, const QString& name,
                                          const QString& screenClass) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // A sub-record screen not in this build leaves its button disabled.
    b->setEnabled(knownScreens().contains(screenClass));
    // The class name is captured by value, so each button keeps its own target screen.
    connect(b, &QPushButton::clicked, this, [this, screenClass] { openSubRecord(screenClass); });
    return b;
}

QWidget* AssetScreen::buildHistoryTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabAvaliacao"));
    auto* layout = new QVBoxLayout(page);
    // The history dataset belongs to the screen. It is opened only by reloadHistory, which sets
    // :UM to the current asset's key.
    m_history = new db::Dataset(this);
    m_history->setObjectName(QStringLiteral("cdsClassificacao"));
    m_history->setCommandText(m_asset.historySql);
    // For example, registration 12 is shown as 000012.
    m_history->fieldSettings(QStringLiteral("I_REGISTRO")).displayFormat = QStringLiteral("000000");
    QList<db::DatasetModel::ColumnSpec> columns;
    for (const auto& [field, title] : m_asset.historyColumns)
        columns.append({field, title});
    auto* grid = new DbGrid;
    grid->setObjectName(QStringLiteral("DBGridClassificacao"));
    grid->setDataset(m_history, columns);
    layout->addWidget(grid);
    auto* processar = new QPushButton(QStringLiteral("&Processar Avaliação"));
    processar->setObjectName(QStringLiteral("Botao_Avaliacao"));
    processar->setAutoDefault(false);
    // When the classification screen closes, openSubRecord sees its class and reloads this grid.
    connect(processar, &QPushButton::clicked, this,
            [this] { openSubRecord(m_asset.classificationScreen); });
    layout->addWidget(processar, 0, Qt::AlignLeft);
    return page;
}

QWidget* AssetScreen::buildPhotoTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabFoto"));
    auto* layout = new QVBoxLayout(page);
    m_photo = new DbPicture;
    m_photo->setObjectName(QStringLiteral("Image1"));
    // Bound to B_FOTO, so a chosen photo is written to the record's field and saved with it.
    m_photo->bind(&dados(), QStringLiteral("B_FOTO"));
    m_photo->setFixedSize(320, 240);
    layout->addWidget(m_photo);
    auto* buttons = new QHBoxLayout;
    m_photoButton = new QPushButton(QStringLiteral(" Escolha Foto     "));
    m_photoButton->setObjectName(QStringLiteral("Botao_Foto"));
    m_photoButton->setAutoDefault(false);
    m_photoButton->setEnabled(false); // enabled when the tab is shown in insert or edit
    connect(m_photoButton, &QPushButton::clicked, this, &AssetScreen::choosePhoto);
    // Camera capture is not offered: the button stays, disabled, where users expect it.
    auto* webcam = new QPushButton(QStringLiteral("Fotografar com Webcam"));
    webcam->setObjectName(QStringLiteral("Botao_Webcam"));
    webcam->setEnabled(false);
    webcam->setToolTip(QStringLiteral("Captura pela câmera não disponível."));
    buttons->addWidget(m_photoButton);
    buttons->addWidget(webcam);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

// The attached document of "Documentação": a JPEG image shown in a box beside the fields,
// or a PDF handed to the system's viewer.
void AssetScreen::buildDocument() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    m_documentButton = new QPushButton(QStringLiteral("Anexar Documento / PDF "));
    m_documentButton->setObjectName(QStringLiteral("Botao_Documento"));
    m_documentButton->setAutoDefault(false);
    m_documentButton->setEnabled(false);
    connect(m_documentButton, &QPushButton::clicked, this, &AssetScreen::chooseDocument);
    auto* view = new QPushButton(QStringLiteral("Visualizar PDF"));
    view->setObjectName(QStringLiteral("Botao_VisualizarPDF"));
    view->setAutoDefault(false);
    connect(view, &QPushButton::clicked, this, &AssetScreen::showDocument);
    m_document = new DbPicture;
    m_document->setObjectName(QStringLiteral("ImageDocumento"));
    m_document->bind(&dados(), QStringLiteral("B_IMAGEM"));
    // Portrait size for a scanned page, where the photo box is landscape (320 by 240).
    m_document->setFixedSize(240, 320);
    // Stays hidden until "Visualizar PDF" is pressed or a document is attached.
    m_document->hide();
    row->addWidget(m_documentButton);
    row->addWidget(view);
    row->addStretch();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar);
    column->addWidget(m_document, 0, Qt::AlignLeft);
    addToPage(QStringLiteral("Documentação"), box);
}

void AssetScreen::refreshRemainingLife() {
    if (!m_tempo) return;
    db::Dataset& d = dados();
    // With no record there is nothing to measure, so the box shows "0".
    if (!d.isActive() || d.isEmpty()) {
        m_tempo->setText(QStringLiteral("0"));
        return;
    }
    QDate reference;
    guarded([&] {
        const db::Value key = d.value(m_asset.keyColumn);
        // A null key is sent as 0. The query then finds no evaluation, and the incorporation date
        // D_INC is used.
        const db::Row latest = dmPrincipal->QuillonConnection.queryRow(
            m_asset.latestEvaluationSql, {key.isNull() ? db::Value(0) : key});
        // The newest evaluation date wins over D_INC. When the lambda does not reach this
        // assignment, reference stays a null QDate.
        reference =
            latest.isEmpty() ? d.value(QStringLiteral("D_INC")).toDate() : latest[0].toDate();
    });
    m_tempo->setText(remainingLife(d.value(QStringLiteral("I_PREVISAO_ANOS")).toInt(), reference,
                                   QDate::currentDate()));
}

void AssetScreen::showPhoto() {
    if (!m_photo) return;
    // An inactive dataset or an empty B_FOTO shows the placeholder instead of refreshing from the
    // field.
    if (!dados().isActive() || dados().value(QStringLiteral("B_FOTO")).toBytes().isEmpty()) {
        showPlaceholder(m_photo);
        return;
    }
    m_photo->refresh();
}

void AssetScreen::reloadHistory() {
    guarded([&] {
        // The history is closed and opened again so that the new :UM value takes effect.
        m_history->close();
        m_history->setParam(QStringLiteral("UM"), dados().value(m_asset.keyColumn).toInt());
        m_history->open();
    });
}

void AssetScreen::openSubRecord(const QString& screenClass) {
    db::Dataset& d = dados();
    // A sub-record screen opened during an edit would work against an unsaved asset, so the user
    // must finish first.
    if (d.isEditing()) {
        showMessage(kFinishTyping, Warn::Warning);
        return;
    }
    const db::Value key = d.isEmpty() ? db::Value() : d.value(m_asset.keyColumn);
    if (key.isNull()) {
        showMessage(kSelectFirst, Warn::Warning);
        return;
    }
    // The key is stored as decimal text before the screen is created, so the new screen can read
    // it from the session: for example, key 42 is stored as "42".
    session().currentAssetKey = QString::number(key.toInt());
    {
        // The scope ends before the record is read again, so the sub-record screen is destroyed
        // first.
        std::unique_ptr<RegistryScreen> screen;
        // When creation fails the pointer stays null and the record is not read again.
        guarded([&] { screen.reset(createScreen(screenClass, this)); });
        if (!screen) return;
        screen->refreshState();
        execModal(*screen);
    }
    // The triggers changed the values, classification and planned life meanwhile.
    try {
        // Reopening by key replaces the shown values with what is now stored. A failure leaves the
        // screen as it was and gives a warning.
        module().openRecord(key);
        refreshState();
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Não conseguiu"), Warn::Warning);
        return;
    }
    if (screenClass == m_asset.classificationScreen) reloadHistory();
}

QString AssetScreen::chooseFile(const QStringList& filters) {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
    // Qt's own dialog is used, so it can be shown through execModal like the other dialogs.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // A cancelled dialog, or one with no selected file, gives an empty path, and the callers then
    // do nothing.
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

bool AssetScreen::readFile(const QString& path, QByteArray* bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(QStringLiteral("Atenção, não foi possível ler o arquivo escolhido!"),
                    Warn::Warning);
        return false;
    }
    // The size is checked before anything is read, so a file over maxFileBytes is never loaded
    // into memory.
    if (file.size() > maxFileBytes) {
        showMessage(QStringLiteral("Atenção, o arquivo escolhido é grande demais! "
                                   "O limite é de 5 MB."),
                    Warn::Warning);
        return false;
    }
    *bytes = file.readAll();
    return true;
}

void AssetScreen::choosePhoto() {
    // The photo field can only be written in insert or edit state. showPhoto puts the current
    // picture back in the box.
    if (!dados().isEditing()) {
        showMessage(kEditFirst, Warn::Warning);
        showPhoto();
        return;
    }
    const QString path = chooseFile(kJpegFilters);
    QByteArray bytes;
    if (!path.isEmpty() && readFile(path, &bytes)) {
        // Only bytes that pass isJpeg are stored. Any other file leaves B_FOTO unchanged.
        if (isJpeg(bytes))
            dados().setValue(QStringLiteral("B_FOTO"), bytes);
        else
            showMessage(QStringLiteral("Atenção, o arquivo escolhido não é uma foto JPEG válida!"),
                        Warn::Warning);
    }
    // Runs for every outcome, including a cancel, so the box always matches the field.
    showPhoto();
}

void AssetScreen::chooseDocument() {
    if (!dados().isEditing()) {
        showMessage(kEditFirst, Warn::Warning);
        return;
    }
    const QString path =
        chooseFile(kJpegFilters + QStringList{QStringLiteral("PDF Document (*.pdf)")});
    QByteArray bytes;
    if (path.isEmpty() || !readFile(path, &bytes)) return;
    // A file must be a complete JPEG or PDF. Anything else is turned away before the field is
    // touched.
    if (!isJpeg(bytes) && !isPdf(bytes)) {
        showMessage(QStringLiteral("Atenção, o documento deve ser uma imagem JPEG ou um arquivo "
                                   "PDF íntegro; nada foi anexado!"),
                    Warn::Warning);
        return;
    }
    // The box is shown and refreshed at once, so the user sees what was attached without pressing
    // "Visualizar PDF".
    dados().setValue(QStringLiteral("B_IMAGEM"), bytes);
    m_document->show();
    m_document->refresh();
    // A PDF has no picture here: "Visualizar PDF" opens it in the system's viewer.
    if (isPdf(bytes)) m_document->setText(QStringLiteral("Documento PDF anexado."));
}

void AssetScreen::showDocument() {
    // With no active dataset the bytes are empty, and the placeholder is shown.
    const QByteArray bytes =
        dados().isActive() ? dados().value(QStringLiteral("B_IMAGEM")).toBytes() : QByteArray();
    m_document->show();
    if (bytes.isEmpty()) {
        showPlaceholder(m_document);
        return;
    }
    m_document->refresh();
    if (!isPdf(bytes)) return;
    m_document->setText(QStringLiteral("Documento PDF anexado."));
    // A PDF goes to the system's viewer through a file that outlives this call.
    auto* file = new QTemporaryFile(QDir::tempPath() + QStringLiteral("/tessara-XXXXXX.pdf"), this);
    // A short write counts as a failure, and the viewer is not started on a partial file.
    if (!file->open() || file->write(bytes) != bytes.size()) {
        showMessage(QStringLiteral("Atenção, não foi possível abrir o PDF!"), Warn::Warning);
        return;
    }
    file->flush();
    QDesktopServices::openUrl(QUrl::fromLocalFile(file->fileName()));
}

void AssetScreen::duplicate() {
    if (dados().isEditing()) {
        showMessage(QStringLiteral("Atenção, primeiro conclua a digitação"), Warn::Warning);
        return;
    }
    TFrm_ClonaDados dialog(this);
    guarded([&] {
        // The dialog is loaded only when there is a record. With an empty dataset it still opens,
        // but with no source asset loaded.
        if (!dados().isEmpty()) dialog.load(dados().value(m_asset.keyColumn).toInt());
    });
    execModal(dialog);
}

} // namespace assets

// The movable-asset screen: the Bens Móveis declaration with its extras (remaining life,
// components, duplication).
TFrm_BensMoveis::TFrm_BensMoveis(QWidget* parent)
    : AssetScreen(assets::catalogue::bensMoveis(), assets::catalogue::bensMoveisExtras(), parent) {}

// The real-estate screen: the Bens Imóveis declaration with its extras (attached document, no
// remaining life or components).
TFrm_BensImoveis::TFrm_BensImoveis(QWidget* parent)
    : AssetScreen(assets::catalogue::bensImoveis(), assets::catalogue::bensImoveisExtras(),
                  parent) {}
