#pragma once

#include "registry/data_control.h"

#include <QLineEdit>

namespace registry {

// Single-line data control: entry mask, display format of the field (also while typing),
// upper case, the column's size as maximum length, a digits-only key filter, and the
// password look (an at sign for every character). What was typed is written into the
// field when the focus leaves the control or when the screen saves.
class DbEdit : public QLineEdit, public DataControl {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);

    // Delphi-style mask: "#" a digit, "A" a capital letter or a digit (a typed small letter
    // becomes a capital), anything else a literal kept in the stored text. A digits-only
    // filter lets letters through where the mask has letter places.
    void setEditMask(const QString& mask);
    bool hasEditMask() const { return !m_mask.isEmpty(); }
    void setUpperCase(bool upper);
    void setDigitsOnly(bool digitsOnly) { m_digitsOnly = digitsOnly; }
    // A password: besides the database's character set, every character must still be one
    // once enciphered with the installation's shift count.
    void setPasswordLook(bool password);
    // The field's label, named in the messages that refuse what was typed.
    void setCaption(const QString& caption) { m_caption = caption; }

    Kind kind() const override { return Kind::Edit; }
    QWidget* widget() override { return this; }
    void refresh() override;
    bool flush() override;
    QString shownText() const override;
    void setLocked(bool locked) override { setReadOnly(locked); }
    bool isLocked() const override { return isReadOnly(); }

signals:
    // The focus moved to another control of the window and the text was accepted.
    void left();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool acceptsCharacter(QChar c) const;
    QString typedValue() const;
    // The message refusing the text, or an empty text when it may be written.
    QString refusal(const QString& typed) const;
    QString unstorableCharacter(const QString& text) const;
    // The cursor at the mask's first empty place; the whole text selected when the mask is
    // full or the box has none.
    void placeCursorForTyping();
    int firstEmptyPlace() const; // -1 when the mask is full
    // A cursor past the typed part of a mask goes back to the first empty place.
    void keepCursorWithinTyped();

    QString m_mask;
    QString m_maskLiterals;
    QString m_caption;
    bool m_digitsOnly = false;
    bool m_password = false;
    bool m_flushing = false;
    QString m_refused;     // a text refused once is not announced again until it is edited
    bool m_edited = false; // typed into since the field was last shown
};

// The property of a button that abandons what is being typed ("&Cancelar"): the focus going
// to it writes nothing and refuses nothing.
inline constexpr const char* kAbandonsTyping = "abandonsTyping";

// Makes a plain line edit turn typed letters into capitals.
void setUpperCaseInput(QLineEdit* edit);

} // namespace registry
