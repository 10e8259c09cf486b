#pragma once

#include <QLabel>

class QBoxLayout;

namespace registry {

// The blue "Clique aqui!" text that reloads a list when clicked.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Adds to a row the text "Atualizar" followed by the "Clique aqui!" link, named as given.
ClickLabel* addRefreshLink(QBoxLayout* row, const QString& labelName, const QString& linkName);

} // namespace registry
