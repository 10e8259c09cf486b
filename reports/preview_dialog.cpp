/*
 * Shows a report's pages while they are still being built. The constructor steps the generator
 * until the first page exists. After that, a zero-interval timer calls generateSome, which builds
 * more pages in 40 ms slices and refreshes the view and the page controls. Commands that need
 * every page (last page, search, print, save) first call finishGeneration, which builds the rest
 * under a cancellable progress box. A generation error passes through step, which drops the
 * generator, sets m_failed and queues a reject. loadFrom swaps in a saved document and discards
 * the generator and the search state.
 */
#include "reports/preview_dialog.h"

#include "core/maximize.h"
#include "core/messages.h"
#include "core/screen_host.h"
#include "reports/generator.h"
#include "reports/page_view.h"
#include "reports/progress.h"
#include "reports/report.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace rpt {

namespace {

// save() maps the chosen filter back to its format by position in kSaveFormats, and load() picks
// the native entry by index, so this table's order matters.
struct SaveFormat {
    Format format;
    const char* filter;
};

// The save box offers PDF first.
const SaveFormat kSaveFormats[] = {
    {Format::Pdf, "Arquivo PDF (*.pdf)"},
    {Format::Text, "Texto (*.txt)"},
    {Format::Csv, "CSV - campos separados por ponto e vírgula (*.csv)"},
    {Format::Html, "Página HTML (*.html)"},
    {Format::Native, "Relatório salvo (*.trp)"},
};

} // namespace

PreviewDialog::PreviewDialog(const Report& report, QWidget* parent)
    : QDialog(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setWindowTitle(report.title().isEmpty() ? QStringLiteral("Visualização do relatório")
                                            : report.title());
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    maximizeWindow(this);
    setSizeGripEnabled(true);
    m_printer->setCopyCount(1);
    m_printer->setPaperSource(QPrinter::Upper); // the first bin
    m_printer->setDuplex(QPrinter::DuplexNone);

    m_view = new PageView(this);
    m_view->setObjectName(QStringLiteral("pages"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("generationProgress"));
    m_progress->setFormat(QStringLiteral("Gerando páginas... %p%"));
    m_progress->setMaximumWidth(320);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();
    // buildToolBar must run first: findChild finds the toolbar it parented to the dialog.
    layout->addWidget(findChild<QToolBar*>());
    layout->addWidget(m_view, 1);
    auto* status = new QHBoxLayout;
    status->setContentsMargins(6, 2, 6, 2);
    m_hitLabel = new QLabel(this);
    status->addWidget(m_hitLabel, 1);
    status->addWidget(m_progress);
    layout->addLayout(status);

    // Keeps the page number box in step when the view changes page by itself, for example by
    // scrolling.
    connect(m_view, &PageView::currentPageChanged, this, [this] { updatePageControls(); });

    // This resets m_doc to an empty document with the report's title, and throws if the report was
    // never opened.
    m_generator = report.startGeneration(m_doc);
    // Builds 64 rows at a time until a page exists or the generator reports it is done, so the
    // view opens on a real page.
    while (m_doc.pageCount() == 0 && !m_generator->step(64)) {
    }
    m_view->setDocument(&m_doc);
    m_timer = new QTimer(this);
    // With interval 0 the timer fires each time the event loop is idle, so generation goes on
    // between user events.
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &PreviewDialog::generateSome);
    if (m_generator->finished()) {
        m_progress->hide();
    } else {
        // The bar counts rows, not pages, because the page count is not known until generation
        // ends; generateSome sets it to rowsDone().
        m_progress->setRange(0, m_generator->rowCount());
        m_timer->start();
    }
    updatePageControls();
    m_view->setFocus();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::buildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("toolbar"));
    // Page and hit steps show as arrows (their names as tips), so that every command fits in
    // one row on a 1366-pixel screen.
    const auto action = [&](const char* name, const QString& text, auto slot,
                            const QKeySequence& key = {},
                            QStyle::StandardPixmap arrow = QStyle::SP_CustomBase) {
        // Actions created on the bar with the dialog as receiver; the object name lets code find
        // each command by name.
        QAction* a = bar->addAction(text, this, slot);
        a->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) a->setShortcut(key);
        // SP_CustomBase is the default that means "text only, no icon".
        if (arrow != QStyle::SP_CustomBase) a->setIcon(style()->standardIcon(arrow));
        return a;
    };
    action("zoomFit", QStringLiteral("Página inteira"), &PreviewDialog::zoomToFit);
    action("zoomWidth", QStringLiteral("Largura da página"), &PreviewDialog::zoomToWidth);
    action("zoom100", QStringLiteral("100 %"), &PreviewDialog::zoomTo100);
    m_zoom = new QSpinBox(bar);
    m_zoom->setObjectName(QStringLiteral("zoomPercent"));
    m_zoom->setRange(10, 800);
    m_zoom->setSingleStep(10);
    m_zoom->setSuffix(QStringLiteral(" %"));
    m_zoom->setValue(100);
    // Without keyboard tracking, typing 250 zooms once on Enter instead of at 2, 25 and 250.
    m_zoom->setKeyboardTracking(false);
    // setZoomPercent writes the value back with signals blocked, so this connection does not loop.
    connect(m_zoom, &QSpinBox::valueChanged, this, &PreviewDialog::setZoomPercent);
    bar->addWidget(m_zoom);
    bar->addSeparator();

    action("firstPage", QStringLiteral("Primeira página"), &PreviewDialog::firstPage,
           QKeySequence(Qt::CTRL | Qt::Key_Home), QStyle::SP_MediaSkipBackward);
    action("previousPage", QStringLiteral("Página anterior"), &PreviewDialog::previousPage, {},
           QStyle::SP_ArrowLeft);
    m_page = new QSpinBox(bar);
    m_page->setObjectName(QStringLiteral("pageNumber"));
    // Stays 1..1 until updatePageControls sets the real page count.
    m_page->setRange(1, 1);
    m_page->setKeyboardTracking(false);
    connect(m_page, &QSpinBox::valueChanged, this, &PreviewDialog::goToPage);
    bar->addWidget(m_page);
    m_pageCount = new QLabel(bar);
    m_pageCount->setObjectName(QStringLiteral("pageCount"));
    bar->addWidget(m_pageCount);
    action("nextPage", QStringLiteral("Próxima página"), &PreviewDialog::nextPage, {},
           QStyle::SP_ArrowRight);
    action("lastPage", QStringLiteral("Última página"), &PreviewDialog::lastPage,
           QKeySequence(Qt::CTRL | Qt::Key_End), QStyle::SP_MediaSkipForward);
    bar->addSeparator();

    m_search = new QLineEdit(bar);
    m_search->setObjectName(QStringLiteral("searchText"));
    m_search->setPlaceholderText(QStringLiteral("Procurar texto"));
    m_search->setMinimumWidth(160);
    m_search->setClearButtonEnabled(true);
    m_search->setMaximumWidth(220);
    // Enter runs a fresh search only while there are no hits; once hits exist it steps to the next
    // one.
    connect(m_search, &QLineEdit::returnPressed, this, &PreviewDialog::findNext);
    bar->addWidget(m_search);
    action("findPrevious", QStringLiteral("Localizar anterior"), &PreviewDialog::findPrevious,
           QKeySequence::FindPrevious, QStyle::SP_ArrowUp);
    action("findNext", QStringLiteral("Localizar próximo"), &PreviewDialog::findNext,
           QKeySequence::FindNext, QStyle::SP_ArrowDown);
    bar->addSeparator();

    action("printerSetup", QStringLiteral("Configurar impressora"), &PreviewDialog::printerSetup);
    action("print", QStringLiteral("Imprimir"), &PreviewDialog::print, QKeySequence::Print);
    action("save", QStringLiteral("Salvar"), &PreviewDialog::save, QKeySequence::Save);
    action("load", QStringLiteral("Abrir"), &PreviewDialog::load, QKeySequence::Open);
    bar->addSeparator();
    action("close", QStringLiteral("Fechar"), &QDialog::accept);

    QAction* focusSearch = new QAction(this);
    focusSearch->setShortcut(QKeySequence::Find);
    connect(focusSearch, &QAction::triggered, m_search, qOverload<>(&QWidget::setFocus));
    // Added to the dialog so Find moves focus to the search box from anywhere in the preview.
    addAction(focusSearch);
}

// Builds pages for a slice of time and returns to the event loop, so the preview answers
// while a long report is still being built.
void PreviewDialog::generateSome() {
    // The generator may already be gone after a failure or loadFrom; a timeout still pending then
    // does nothing.
    if (!m_generator) return;
    QElapsedTimer slice;
    slice.start();
    // The clock is checked between 200-row steps, so a slice can overrun 40 ms by one step. On
    // failure step has already stopped the timer and queued the close, so nothing else is touched.
    while (!m_generator->finished() && slice.elapsed() < 40)
        if (!step(200)) return;
    m_progress->setValue(m_generator->rowsDone());
    if (m_generator->finished()) {
        m_timer->stop();
        m_progress->hide();
    }
    // Lets the view pick up pages added in this slice before the page count label is refreshed.
    m_view->pagesChanged();
    updatePageControls();
}

// A failure while building pages (a nested query the database refuses) ends the preview:
// a report with pages missing must not be printed or saved.
bool PreviewDialog::step(int rows) {
    // Returns true even when the generator has finished; callers check finished() themselves.
    try {
        m_generator->step(rows);
        return true;
    } catch (const std::exception&) {
        m_timer->stop();
        // Dropping the generator makes generateSome do nothing, and m_failed makes every later
        // finishGeneration refuse.
        m_generator.reset();
        m_failed = true;
        showMessage(QStringLiteral("Atenção, não foi possível gerar o relatório."),
                    MessageService::Icon::Error);
        // Queued so the dialog closes only after the current caller has unwound back to the event
        // loop.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
}

bool PreviewDialog::finishGeneration() {
    if (m_failed) return false;
    // With no generator (a loaded document) or a finished one, every page already exists.
    if (!m_generator || m_generator->finished()) return true;
    // Stopped so generateSome cannot step the generator while the progress box lets events run.
    m_timer->stop();
    Progress progress(QStringLiteral("Gerando as páginas do relatório..."), this);
    while (!m_generator->finished()) {
        if (!step(500)) return false;
        if (!progress.update(m_generator->rowsDone(), m_generator->rowCount())) {
            // On cancel, background generation resumes and the caller gets false.
            m_timer->start();
            return false;
        }
    }
    m_progress->hide();
    m_view->pagesChanged();
    updatePageControls();
    return true;
}

int PreviewDialog::currentPage() const {
    return m_view->currentPage();
}

void PreviewDialog::updatePageControls() {
    // At least 1, so the spin box range stays valid while the document has no pages.
    const int pages = std::max(1, m_doc.pageCount());
    // Complete when there is no generator (loaded or failed) or it has finished. Otherwise the
    // label reads like " de 12... ".
    const bool complete = !m_generator || m_generator->finished();
    // Signals are blocked so setting the range and value does not call goToPage back.
    m_page->blockSignals(true);
    m_page->setRange(1, pages);
    m_page->setValue(currentPage() + 1);
    m_page->blockSignals(false);
    m_pageCount->setText(
        QStringLiteral(" de %1%2 ").arg(pages).arg(complete ? QString() : QStringLiteral("...")));
}

void PreviewDialog::setZoomPercent(int percent) {
    // For example, 150 gives a factor of 1.5.
    m_view->setZoom(percent / 100.0);
    m_zoom->blockSignals(true);
    m_zoom->setValue(percent);
    m_zoom->blockSignals(false);
}

void PreviewDialog::zoomToFit() {
    // The factor is truncated, so 0.734 becomes 73 %.
    setZoomPercent(int(m_view->fitPageZoom() * 100));
}
void PreviewDialog::zoomToWidth() {
    setZoomPercent(int(m_view->fitWidthZoom() * 100));
}
void PreviewDialog::zoomTo100() {
    setZoomPercent(100);
}

void PreviewDialog::goToPage(int number) {
    m_view->showPage(number - 1);
    updatePageControls();
}

void PreviewDialog::firstPage() {
    goToPage(1);
}
void PreviewDialog::previousPage() {
    // The 0-based current page is passed as a 1-based number: on index 4 (shown as 5), goToPage(4)
    // shows index 3. nextPage adds 2 for the same reason.
    goToPage(currentPage());
}
void PreviewDialog::nextPage() {
    goToPage(currentPage() + 2);
}

void PreviewDialog::lastPage() {
    // The last page is known only once every page is built; cancelling leaves the view where it
    // was.
    if (!finishGeneration()) return;
    goToPage(m_doc.pageCount());
}

void PreviewDialog::find(const QString& text) {
    // Set first so a search started by a caller shows its text, and so "not found" depends on it.
    m_search->setText(text);
    // Searching needs every page. If the user cancels, the old hits and position remain.
    if (!finishGeneration()) return;
    m_hits = m_doc.find(text);
    m_hit = m_hits.isEmpty() ? -1 : 0;
    showHit();
}

void PreviewDialog::findNext() {
    if (m_hits.isEmpty() || m_hit < 0) {
        find(m_search->text());
        return;
    }
    // Wraps around: with 3 hits, index 2 goes to 0.
    m_hit = (m_hit + 1) % int(m_hits.size());
    showHit();
}

void PreviewDialog::findPrevious() {
    if (m_hits.isEmpty() || m_hit < 0) {
        find(m_search->text());
        return;
    }
    // The size is added before subtracting, so index 0 with 3 hits gives (0+3-1)%3 = 2 and the
    // result never goes negative.
    m_hit = (m_hit + int(m_hits.size()) - 1) % int(m_hits.size());
    showHit();
}

void PreviewDialog::showHit() {
    Highlights marks;
    // Every hit's item is marked; the current one is also set below.
    for (const SearchHit& h : m_hits)
        marks.items.insert(h.item);
    if (m_hit < 0) {
        m_view->setHighlights(marks);
        // An empty search text clears the label; any other text with no hits reports not found.
        m_hitLabel->setText(m_search->text().isEmpty() ? QString()
                                                       : QStringLiteral("Texto não encontrado."));
        return;
    }
    const SearchHit& hit = m_hits[m_hit];
    marks.current = hit.item;
    m_view->setHighlights(marks);
    m_view->showItem(hit.page, hit.item);
    // Indices are shown 1-based: hit 0 of 5 on page index 2 reads "Ocorrência 1 de 5 (página 3)".
    m_hitLabel->setText(QStringLiteral("Ocorrência %1 de %2 (página %3)")
                            .arg(m_hit + 1)
                            .arg(m_hits.size())
                            .arg(hit.page + 1));
    updatePageControls();
}

PageProgress PreviewDialog::progressFor(const QString& text) {
    // Every copy of the returned callable shares one progress box, which is destroyed with the
    // last copy.
    auto progress = std::make_shared<Progress>(text, this);
    return [progress](int page, int pages) { return progress->update(page, pages); };
}

void PreviewDialog::printerSetup() {
    choosePrinter(false);
}

void PreviewDialog::choosePrinter(bool toPrint) {
    // Set before the dialog opens, so it starts with the report's orientation.
    m_printer->setPageOrientation(m_doc.orientation);
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle(toPrint ? QStringLiteral("Imprimir")
                                  : QStringLiteral("Configurar impressora"));
    // Setting up only chooses the printer: its button must not promise to print.
    if (!toPrint) {
        // Relabels the print dialog's own OK button if a button box is found; otherwise the dialog
        // is left as it is.
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (QPushButton* ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr)
            ok->setText(QStringLiteral("OK"));
    }
    // A rejected dialog leaves m_printerChosen unchanged, so an earlier choice still holds.
    if (execModal(dialog) == QDialog::Accepted) m_printerChosen = true;
}

void PreviewDialog::print() {
    // Only the first print asks for a printer; after that, or after printerSetup, printing goes
    // straight out.
    if (!m_printerChosen) choosePrinter(true);
    if (!m_printerChosen || !finishGeneration()) return;
    try {
        printDocument(m_doc, *m_printer, progressFor(QStringLiteral("Imprimindo o relatório...")));
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Atenção, não foi possível imprimir o relatório."),
                    MessageService::Icon::Warning);
    }
}

void PreviewDialog::save() {
    QFileDialog dialog(this, QStringLiteral("Salvar relatório"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own overwrite check would see the path before a suffix is added; the question is asked
    // below, once, on the final path.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters;
    for (const SaveFormat& f : kSaveFormats)
        filters << QString::fromUtf8(f.filter);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    QString path = dialog.selectedFiles().first();
    // If the path's extension names no format, the selected filter decides the format and its
    // suffix is appended.
    std::optional<Format> format = formatForFile(path);
    if (!format) {
        const qsizetype chosen =
            std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
        format = kSaveFormats[chosen].format;
        path += u'.' + suffixOf(*format);
    }
    if (QFileInfo::exists(path) &&
        !askYesNo(QStringLiteral("Atenção, o arquivo %1 já existe. Deseja substituí-lo?")
                      .arg(QFileInfo(path).fileName()),
                  false))
        return;
    // The result is not needed here: saveTo has already told the user about any failure.
    saveTo(path, *format);
}

bool PreviewDialog::saveTo(const QString& path, Format format) {
    // A cancelled or failed generation returns false with nothing written.
    if (!finishGeneration()) return false;
    try {
        exportDocument(m_doc, path, format,
                       format == Format::Pdf
                           ? progressFor(QStringLiteral("Gravando o arquivo PDF..."))
                           : PageProgress());
        return true;
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Atenção, não foi possível gravar o arquivo %1.").arg(path),
                    MessageService::Icon::Warning);
        return false;
    }
}

void PreviewDialog::load() {
    QFileDialog dialog(this, QStringLiteral("Abrir relatório salvo"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Index 4 is the native saved-report entry; reordering kSaveFormats changes what this box
    // offers.
    dialog.setNameFilter(QString::fromUtf8(kSaveFormats[4].filter));
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    loadFrom(dialog.selectedFiles().first());
}

bool PreviewDialog::loadFrom(const QString& path) {
    Document loaded;
    try {
        // Loaded into a local first, so a bad file leaves the current document and any generation
        // in progress as they were.
        loaded = loadDocument(path);
    } catch (const std::exception&) {
        showMessage(QStringLiteral("Atenção, o arquivo %1 não é um relatório salvo.").arg(path),
                    MessageService::Icon::Warning);
        return false;
    }
    m_timer->stop();
    // Without a generator, finishGeneration returns true at once for the loaded document; m_failed
    // is cleared so it does not refuse.
    m_generator.reset();
    m_failed = false;
    m_progress->hide();
    m_doc = std::move(loaded);
    // Old hits point at pages and items of the replaced document.
    m_hits.clear();
    m_hit = -1;
    m_hitLabel->clear();
    // Set again because the document at the same address now has different content.
    m_view->setDocument(&m_doc);
    // An empty saved title keeps the current window title.
    if (!m_doc.title.isEmpty()) setWindowTitle(m_doc.title);
    updatePageControls();
    return true;
}

} // namespace rpt
