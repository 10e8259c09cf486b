#pragma once

#include "depreciation/run.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Depreciação Mensal": the administrator chooses the month and the depreciation entry type,
// sees how many assets and what total the month gives, confirms and watches it post; the
// same screen takes the last month back and opens the month's report.
class TFrm_DepreciacaoMensal : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_DepreciacaoMensal(QWidget* parent = nullptr);

    QLineEdit* EMes = nullptr;  // "MM/AAAA"
    QComboBox* CTipo = nullptr; // entry types of kind "1- Depreciação"
    QLabel* LUltimo = nullptr;  // the last month processed
    QLabel* LPrevia = nullptr;  // assets and total of the preview
    QProgressBar* Gauge1 = nullptr;
    QPushButton* BVisualizar = nullptr;
    QPushButton* BProcessar = nullptr;
    QPushButton* BDesfazer = nullptr;
    QPushButton* BRelatorio = nullptr;
    QPushButton* BFechar = nullptr;

protected:
    void reject() override;

private:
    void refresh();
    std::optional<QDate> typedMonth();
    bool showPreview();
    void process();
    void undo();
    void openReport();
    void setBusy(bool busy);
    std::optional<depreciation::RunRecord>
    changeRegister(const std::function<depreciation::RunRecord()>& change);
    void progressTo(int done, int total);

    std::optional<depreciation::Plan> m_plan;
    bool m_busy = false;
};

// Runs the depreciation screen for an administrator; anyone else is told it is not theirs.
void runDepreciationScreen();
// Asks for a month and shows that month's depreciation report.
void runDepreciationReport();
// The month's depreciation report in the preview.
void showDepreciationReport(const QDate& month);
