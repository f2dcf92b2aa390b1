/*
 * Shows the programming record in a table in its own window. SetEntries keeps the entries and
 * calls Fill, which filters them newest first into m_rows and rebuilds every row. Selected maps
 * the current row back through m_rows to its entry. The two buttons and a double-click pass the
 * selected entry's backup path through UseBackup to onOpenBackup or onCompareBackup, after
 * checking that a backup was kept and still exists as a regular file. Every caption, column head,
 * value and message comes from overlay lines, the filter line refills the table on each change,
 * and UpdateButtons enables both buttons only while a row is selected.
 */
#include "shell/cuiRecordWindow.h"

#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "overlay/OverlayBox.h"
#include "overlay/OverlayFormat.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"

namespace {

// Line n of an overlay entry, or an empty text when no overlay is loaded.
std::string Line(const char* key, int n)
{
    return g_GTex ? g_GTex->GetLine(key, n) : std::string();
}

// A path as the file system names it, for a cell.
QString PathText(const std::string& path)
{
    return QFile::decodeName(path.c_str());
}

// Who wrote the radio, in the dealer's words (an unknown writer as the record names it).
std::string SourceText(const std::string& source)
{
    static const char* const kSources[] = {"window", "command line", "fleet", "station", "restore"};
    for (int n = 0; n < 5; ++n)
        if (source == kSources[n])
            return Line("GI_Record_Sources", n);
    return source;
}

// The table's column order. Line c of GI_Record_Columns heads column c, and kColumns is the number
// of columns, used for the table and the header lines.
enum Column {
    kTime,
    kSerial,
    kModel,
    kFirmware,
    kPort,
    kSource,
    kFile,
    kWords,
    kVerified,
    kBackup,
    kColumns
};

}  // namespace

// Qt::Window makes it a window of its own that still belongs to owner.
cuiRecordWindow::cuiRecordWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("RecordWindow"));
    // The window deletes itself once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(plat::ToQt(Line("GI_Record_Title", 0) + " - " + AppTitle()));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(plat::ToQt(Line("GI_Record_Filter", 0)), this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("RecordFilter"));
    m_filter->setClearButtonEnabled(true);
    label->setBuddy(m_filter);
    top->addWidget(label);
    top->addWidget(m_filter, 1);
    layout->addLayout(top);

    m_table = new QTableWidget(0, kColumns, this);
    m_table->setObjectName(QStringLiteral("RecordTable"));
    QStringList heads;
    for (int c = 0; c < kColumns; ++c)
        heads << plat::ToQt(Line("GI_Record_Columns", c));
    m_table->setHorizontalHeaderLabels(heads);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(false);
    layout->addWidget(m_table, 1);

    auto* bottom = new QHBoxLayout;
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("RecordCount"));
    m_count->setWordWrap(true);
    bottom->addWidget(m_count, 1);
    m_open = new QPushButton(plat::ToQt(Line("GI_Record_Buttons", 0)), this);
    m_open->setObjectName(QStringLiteral("RecordOpenBackup"));
    m_compare = new QPushButton(plat::ToQt(Line("GI_Record_Buttons", 1)), this);
    m_compare->setObjectName(QStringLiteral("RecordCompareBackup"));
    auto* close = new QPushButton(plat::ToQt(Line("GI_Record_Buttons", 2)), this);
    close->setObjectName(QStringLiteral("RecordClose"));
    bottom->addWidget(m_open);
    bottom->addWidget(m_compare);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    // Each change to the filter text refills the table from m_entries.
    QObject::connect(m_filter, &QLineEdit::textChanged, this, [this] { Fill(); });
    QObject::connect(m_table, &QTableWidget::itemSelectionChanged, this,
                     [this] { UpdateButtons(); });
    // A double-click compares: it changes nothing of the document.
    QObject::connect(m_table, &QTableWidget::cellDoubleClicked, this,
                     [this](int, int) { UseBackup(onCompareBackup); });
    QObject::connect(m_open, &QPushButton::clicked, this, [this] { UseBackup(onOpenBackup); });
    QObject::connect(m_compare, &QPushButton::clicked, this,
                     [this] { UseBackup(onCompareBackup); });
    QObject::connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(980, 420);
}

void cuiRecordWindow::SetEntries(std::vector<indProgrammingRecord::Entry> entries, int skipped)
{
    m_entries = std::move(entries);
    m_skipped = skipped;
    Fill();
    // Opened wide enough for every column, within the screen.
    if (!isVisible()) {
        // The width needed is the sum of the columns, which Fill has just sized to their contents,
        // plus the vertical scroll bar, the table frame and the layout margins. It is capped at
        // nine tenths of the screen and never less than 760: columns of 1400 on a 1280 screen give
        // 1152. This is done only while hidden, so a refill never resizes a window already shown.
        int width = m_table->verticalScrollBar()->sizeHint().width() + 4 * m_table->frameWidth();
        for (int c = 0; c < kColumns; ++c)
            width += m_table->horizontalHeader()->sectionSize(c);
        width += 2 * layout()->contentsMargins().left();
        if (const QScreen* s = screen())
            width = std::min(width, s->availableGeometry().width() * 9 / 10);
        resize(std::max(width, 760), height());
    }
}

void cuiRecordWindow::Fill()
{
    // Serial numbers are digits; files are named as the file system names them.
    const std::string keep = QFile::encodeName(m_filter->text().trimmed()).toStdString();
    m_rows.clear();
    // Walks from the last entry down so the newest comes first, with m_rows keeping each row's
    // entry index: three entries and an empty filter give 2, 1, 0. The filter text matches
    // anywhere in the serial number or the file, exactly as typed.
    for (size_t i = m_entries.size(); i-- > 0;) {
        const indProgrammingRecord::Entry& e = m_entries[i];
        if (keep.empty() || e.serial.find(keep) != std::string::npos ||
            e.file.find(keep) != std::string::npos)
            m_rows.push_back(i);
    }
    // With sorting off the rows stay in m_rows order, which Selected depends on. clearContents
    // deletes the old items before the row count is set.
    m_table->setSortingEnabled(false);
    m_table->clearContents();
    m_table->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
        const indProgrammingRecord::Entry& e = m_entries[m_rows[static_cast<size_t>(r)]];
        // A path shows its file's name; the whole path is the cell's tip.
        const auto set = [&](int column, const QString& text, const QString& tip = {}) {
            auto* item = new QTableWidgetItem(text);
            // A cell's tip is its own text unless another tip is given.
            item->setToolTip(tip.isEmpty() ? text : tip);
            m_table->setItem(r, column, item);
        };
        const auto path = [&](int column, const std::string& p, const std::string& none) {
            if (p.empty())
                set(column, plat::ToQt(none));
            else
                set(column, PathText(std::filesystem::path(p).filename().string()), PathText(p));
        };
        // The dealer's own time; the record keeps UTC.
        set(kTime, QDateTime::fromSecsSinceEpoch(static_cast<qint64>(e.time))
                       .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        set(kSerial, QString::fromLatin1(e.serial.c_str()));
        set(kModel, plat::ToQt(e.model));
        set(kFirmware, QString::fromLatin1(e.firmware.c_str()));
        set(kPort, PathText(e.port));
        set(kSource, plat::ToQt(SourceText(e.source)));
        // An empty file or backup path shows a placeholder line instead of a name.
        path(kFile, e.file, Line("GI_Record_Values", 2));
        set(kWords, plat::ToQt(e.words).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        set(kVerified, plat::ToQt(Line("GI_Record_Values", e.verified ? 0 : 1)));
        path(kBackup, e.backup, Line("GI_Record_Values", 3));
    }
    m_table->resizeColumnsToContents();
    // The count line shows the rows shown and all entries, with a second line for skipped lines
    // only when there were any.
    std::string count = OvlFormat(Line("GI_Record_Count", 0), {static_cast<int>(m_rows.size()),
                                                               static_cast<int>(m_entries.size())});
    if (m_skipped > 0)
        count += "\n" + OvlFormat(Line("GI_Record_Count", 1), {m_skipped});
    m_count->setText(plat::ToQt(count));
    // The newest shown row starts selected. UpdateButtons still runs here, so the buttons also
    // follow an empty table.
    if (!m_rows.empty())
        m_table->selectRow(0);
    UpdateButtons();
}

const indProgrammingRecord::Entry* cuiRecordWindow::Selected() const
{
    const int row = m_table->currentRow();
    // There is no entry when no row is current, the row is past m_rows, or its first cell is not
    // selected, since a row can be current without being selected.
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || !m_table->item(row, 0) ||
        !m_table->item(row, 0)->isSelected())
        return nullptr;
    return &m_entries[m_rows[static_cast<size_t>(row)]];
}

void cuiRecordWindow::UpdateButtons()
{
    const indProgrammingRecord::Entry* e = Selected();
    m_open->setEnabled(e != nullptr);
    m_compare->setEnabled(e != nullptr);
}

void cuiRecordWindow::UseBackup(const std::function<void(const std::string&)>& use)
{
    const indProgrammingRecord::Entry* e = Selected();
    if (!e || !use)
        return;
    // When no backup was kept, an information box says so and no callback runs.
    if (e->backup.empty()) {
        OverlayBox(BoxAbout::Record, "GI_Mess_Record_NoBackup", plat::BoxIcon::Information,
                   plat::BoxButtons::Ok);
        return;
    }
    std::error_code ec;
    // A kept path that is no longer a regular file, or cannot be checked (ec takes the error and
    // the test is false), gets a warning naming the path.
    if (!std::filesystem::is_regular_file(e->backup, ec)) {
        OverlayTextBox(BoxAbout::Record,
                       OvlFormat(g_GTex->GetLines("GI_Mess_Record_BackupMissing"), {e->backup}),
                       plat::BoxIcon::Warning, plat::BoxButtons::Ok);
        return;
    }
    const std::string backup = e->backup;  // the callback may refill the table
    use(backup);
}

void cuiRecordWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window, and with it deletes it; every other key goes to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
