/*
 * Replaces the calendar's locale-derived day titles and month names with the program's own. A
 * delegate wrapped around the calendar view's original delegate paints the header row with
 * `dayTitle` and forwards every other cell. `captionMonths` rewrites the month button and its
 * menu; it runs at construction, after every page change and after every locale change, each time
 * after Qt has written its own names.
 */
#include "app/date_names_calendar.h"

#include "util/routines.h"

#include <QAction>
#include <QEvent>
#include <QItemDelegate>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QToolButton>

namespace {

// Paints the row of day titles with the program's names and leaves every other cell to
// the calendar's own delegate.
class DayTitleDelegate final : public QItemDelegate {
public:
    DayTitleDelegate(DateNamesCalendar* calendar, QAbstractItemDelegate* original)
        : QItemDelegate(calendar), m_calendar(calendar), m_original(original) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Row 0 is the header row only while a horizontal header is shown; otherwise `dayTitle`
        // returns empty and the original delegate paints the row.
        const QString title = index.row() == 0 ? m_calendar->dayTitle(index.column()) : QString();
        if (title.isEmpty()) {
            m_original->paint(painter, option, index);
            return;
        }
        // Colours, font and alignment still come from the calendar's model.
        const QStyleOptionViewItem opt = setOptions(index, option);
        drawBackground(painter, opt, index);
        drawDisplay(painter, opt, opt.rect, title);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Sizes come from the original delegate, so replacing the titles does not change the
        // layout.
        return m_original->sizeHint(option, index);
    }

private:
    DateNamesCalendar* m_calendar;
    QAbstractItemDelegate* m_original;
};

QToolButton* monthButton(const QCalendarWidget* calendar) {
    return calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
}

} // namespace

DateNamesCalendar::DateNamesCalendar(QWidget* parent) : QCalendarWidget(parent) {
    if (auto* view = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview")))
        view->setItemDelegate(new DayTitleDelegate(this, view->itemDelegate()));
    // The calendar writes the locale's month name whenever the page changes.
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { captionMonths(); });
    captionMonths();
}

bool DateNamesCalendar::event(QEvent* event) {
    // The base class handles the event first, so on a locale change Qt writes its month names and
    // then `captionMonths` overwrites them.
    const bool handled = QCalendarWidget::event(event);
    // A new locale rewrites the month names.
    if (event->type() == QEvent::LocaleChange) captionMonths();
    return handled;
}

QString DateNamesCalendar::dayTitle(int column) const {
    if (horizontalHeaderFormat() == NoHorizontalHeader) return {};
    if (verticalHeaderFormat() != NoVerticalHeader) --column; // the week numbers
    if (column < 0 || column > 6) return {};
    // Qt numbers days Monday 1 to Sunday 7. With Sunday first, column 0 gives (7 - 1 + 0) % 7 + 1
    // = 7, and 7 % 7 = 0 selects shortDays[0]. Column 1 gives 1, Monday.
    const int day = (int(firstDayOfWeek()) - 1 + column) % 7 + 1; // Monday 1 ... Sunday 7
    return routines::dateNames().shortDays[day % 7];              // Sunday first
}

QString DateNamesCalendar::monthCaption() const {
    const QToolButton* button = monthButton(this);
    return button ? button->text() : QString();
}

void DateNamesCalendar::captionMonths() {
    QToolButton* button = monthButton(this);
    if (!button) return;
    const auto& names = routines::dateNames().longMonths;
    // monthShown() is 1 to 12, so the index is 0 to 11.
    button->setText(names[monthShown() - 1]);
    // Only actions whose data is a month number from 1 to 12 are renamed; any other entry in the
    // menu is left alone.
    if (QMenu* menu = button->menu())
        for (QAction* month : menu->actions())
            if (const int m = month->data().toInt(); m >= 1 && m <= 12) month->setText(names[m - 1]);
}
