/*
 * Shows the differences between two images in a top-level window that deletes itself on close. It
 * holds a bold heading, an optional wrapped note, a cuiDiffTable and a count line with a Close
 * button. Show fills every text from the overlay and the two image names, gives the differences to
 * the table, and then sizes and centres the window through FitAndPlace. showEvent places the
 * window again once it has its frame. Activating a difference in the table passes it to onOpen
 * when one is set.
 */
#include "shell/cuiCompareWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "shell/cuiDiffTable.h"

namespace {

// Every text is empty when no overlay is loaded.
std::string Line(const char* key, int n)
{
    return g_GTex ? g_GTex->GetLine(key, n) : std::string();
}

}  // namespace

cuiCompareWindow::cuiCompareWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("CompareWindow"));
    // Closing by Escape or by the button destroys the window.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("CompareHeading"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    layout->addWidget(m_heading);
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("CompareNote"));
    m_note->setWordWrap(true);
    m_note->hide();
    layout->addWidget(m_note);
    // The table starts empty; Show fills it.
    m_list = new cuiDiffTable(this, {});
    m_list->setObjectName(QStringLiteral("CompareList"));
    QObject::connect(m_list, &cuiDiffTable::differenceActivated, this,
                     [this](const indCompare::Difference& d) {
                         if (onOpen)
                             onOpen(d);
                     });
    // Stretch factor 1 gives the table all the extra height.
    layout->addWidget(m_list, 1);
    auto* bottom = new QHBoxLayout;
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("CompareCount"));
    bottom->addWidget(m_count, 1);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("CompareClose"));
    QObject::connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(m_close);
    layout->addLayout(bottom);
    // This is only the size until Show fits the window to its contents.
    resize(760, 420);
}

const std::vector<indCompare::Difference>& cuiCompareWindow::Differences() const
{
    return m_list->Differences();
}

void cuiCompareWindow::Show(const std::string& nameA, const std::string& nameB,
                            const std::vector<indCompare::Difference>& differences,
                            const std::string& note)
{
    setWindowTitle(plat::ToQt(Line("GI_Compare_Title", 0) + " - " + AppTitle()));
    m_heading->setText(plat::ToQt(OvlFormat(Line("GI_Compare_Heading", 0), {nameA, nameB})));
    m_note->setText(plat::ToQt(note));
    m_note->setVisible(!note.empty());
    m_list->setHorizontalHeaderLabels(
        {plat::ToQt(Line("GI_Compare_Columns", 0)), plat::ToQt(Line("GI_Compare_Columns", 1)),
         plat::ToQt(Line("GI_Compare_Columns", 2)), plat::ToQt(nameA), plat::ToQt(nameB)});
    m_list->SetDifferences(differences);
    const size_t n = differences.size();
    // Picks the count line: 0 for no differences, 1 for exactly one, 2 for any larger count.
    const int line = n == 0 ? 0 : n == 1 ? 1 : 2;
    m_count->setText(plat::ToQt(OvlFormat(Line("GI_Compare_Count", line), {static_cast<int>(n)})));
    m_close->setText(plat::ToQt(Line("GI_Compare_Close", 0)));
    FitAndPlace();
}

void cuiCompareWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape closes the window; with modifiers the key goes to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void cuiCompareWindow::FitAndPlace()
{
    QWidget* owner = parentWidget();
    const QScreen* screen = owner ? owner->screen() : this->screen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The window may take at most 95% of the work area's width and 80% of its height.
    const int maxWidth = work.width() * 19 / 20;
    const int maxHeight = work.height() * 4 / 5;
    const QMargins m = layout()->contentsMargins();
    // The width the window needs besides its columns: the layout margins, the table frame on both
    // sides and a vertical scroll bar.
    const int around = m.left() + m.right() + 2 * m_list->frameWidth() +
                       m_list->verticalScrollBar()->sizeHint().width();
    // The columns that say where a setting stands give way first, so that the two value
    // columns stay whole.
    int total = around;
    for (int c = 0; c < m_list->columnCount(); ++c)
        total += m_list->columnWidth(c);
    // Shrinks columns 2, 1 and 0 in that order, each down to no less than its header text plus 16
    // px, until the total fits; the columns past 2 are never narrowed. For example, with a total
    // of 1000, a maxWidth of 900 and column 2 at 300 with a 120 px header, give = min(100, 180) =
    // 100, so column 2 becomes 200 and the loop stops.
    for (int c = 2; c >= 0 && total > maxWidth; --c) {
        const QTableWidgetItem* head = m_list->horizontalHeaderItem(c);
        const int header =
            (head ? m_list->horizontalHeader()->fontMetrics().horizontalAdvance(head->text()) : 0) +
            16;
        const int give = std::min(total - maxWidth, m_list->columnWidth(c) - header);
        if (give > 0) {
            m_list->setColumnWidth(c, m_list->columnWidth(c) - give);
            total -= give;
        }
    }
    // The width is at least 480 px and never more than maxWidth; columns that are still wider then
    // scroll.
    const int width = std::clamp(total, 480, maxWidth);
    // At most 20 rows count toward the height; longer lists scroll.
    const int rows = std::min(m_list->rowCount(), 20);
    const int rowHeight = m_list->verticalHeader()->defaultSectionSize();
    // chrome is the height of everything in the window outside the table.
    const int chrome = sizeHint().height() - m_list->sizeHint().height();
    // Leaves room for the header, both frame edges, rows + 1 rows and a horizontal scroll bar,
    // kept between 300 px and maxHeight.
    const int height = std::clamp(chrome + m_list->horizontalHeader()->sizeHint().height() +
                                      2 * m_list->frameWidth() + (rows + 1) * rowHeight +
                                      m_list->horizontalScrollBar()->sizeHint().height(),
                                  300, maxHeight);
    resize(width, height);
    Place();
}

void cuiCompareWindow::Place()
{
    QWidget* owner = parentWidget();
    const QScreen* screen = owner ? owner->screen() : this->screen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Centred on the owner by its frame, as far as the work area lets it.
    QRect r(QPoint(0, 0), frameGeometry().size());
    // The window is centred on the owner's frame, or on the work area when it has no owner.
    r.moveCenter(owner ? owner->frameGeometry().center() : work.center());
    // The + 1 is there because QRect's right() and bottom() are the last pixel inside, not the one
    // past it. The max() keeps an oversized window at the left and top edges.
    r.moveLeft(
        std::clamp(r.left(), work.left(), std::max(work.left(), work.right() + 1 - r.width())));
    r.moveTop(
        std::clamp(r.top(), work.top(), std::max(work.top(), work.bottom() + 1 - r.height())));
    // The window moves only when its place actually changes.
    if (r.topLeft() != frameGeometry().topLeft())
        move(r.topLeft());
}

void cuiCompareWindow::showEvent(QShowEvent* event)
{
    // The frame is known only once the window is shown, so the placement is done again from it.
    QWidget::showEvent(event);
    // Shown, the window has the size its contents take.
    Place();
}
