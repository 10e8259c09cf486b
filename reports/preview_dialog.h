#pragma once

#include "reports/document.h"
#include "reports/export.h"
#include "reports/paint.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QSpinBox;
class QTimer;

namespace rpt {

class Generator;
class PageView;
class Report;

// The report preview: opens maximized at 100 %, shows the first page as soon as it is built
// while the rest are built in the background of the event loop, and offers zoom, page
// navigation, text search, printer setup, printing, saving in every export format and
// loading a saved report. The report must outlive the preview.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const Report& report, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    const Document& document() const { return m_doc; }
    PageView* view() const { return m_view; }
    int currentPage() const; // from 0

    // Builds the remaining pages, with a progress box when it lasts; false if cancelled.
    bool finishGeneration();

public slots:
    void zoomToFit();
    void zoomToWidth();
    void zoomTo100();
    void setZoomPercent(int percent);
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void goToPage(int number); // from 1
    void find(const QString& text);
    void findNext();
    void findPrevious();
    void printerSetup();
    void print();
    void save();
    void load();

public:
    // What save() and load() do once a file is chosen. False (after telling the user) on failure.
    bool saveTo(const QString& path, Format format);
    bool loadFrom(const QString& path);

private:
    void buildToolBar();
    void choosePrinter(bool toPrint); // marks the printer chosen when the box is accepted
    void generateSome();
    bool step(int rows);
    void showHit();
    void updatePageControls();
    PageProgress progressFor(const QString& text);

    Document m_doc;
    std::unique_ptr<Generator> m_generator;
    std::unique_ptr<QPrinter> m_printer;
    bool m_printerChosen = false;
    bool m_failed = false; // the pages could not all be built
    PageView* m_view = nullptr;
    QSpinBox* m_zoom = nullptr;
    QSpinBox* m_page = nullptr;
    QLabel* m_pageCount = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_hitLabel = nullptr;
    QProgressBar* m_progress = nullptr;
    QTimer* m_timer = nullptr;
    QList<SearchHit> m_hits;
    int m_hit = -1;
};

} // namespace rpt
