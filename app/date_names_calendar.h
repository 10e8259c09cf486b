#pragma once

#include <QCalendarWidget>

// The month calendar speaking the program's own date names ("Dom", "Dezembro") instead of
// the locale's ("dom.", "dezembro"): Qt takes them from QLocale, whose names cannot be
// replaced, so the day titles are painted and the month button is captioned here.
class DateNamesCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit DateNamesCalendar(QWidget* parent = nullptr);
    // The title over a column of days ("Dom" over Sunday's), empty for no day column.
    QString dayTitle(int column) const;
    // The caption of the month button.
    QString monthCaption() const;

protected:
    bool event(QEvent* event) override;

private:
    void captionMonths();
};
