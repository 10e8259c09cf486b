#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;
class QWidget;

namespace rpt {

// A progress box for long report work on the user-interface thread: it appears only when
// the work lasts, keeps the program painting meanwhile, and offers to cancel.
class Progress {
public:
    explicit Progress(const QString& text, QWidget* parent = nullptr);
    ~Progress();
    // `maximum` 0 shows a busy indicator. False once the user cancelled.
    bool update(int value, int maximum);

private:
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_sinceEvents;
};

} // namespace rpt
