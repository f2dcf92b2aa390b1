/*
 * Builds and runs a navigation tree widget whose nodes each stand on a cmcCellObj. Build parses
 * the template cell, applies its font and colour, reads the outline, and creates nodes through
 * AddNode. AddNode keeps each cell in m_cells and stores its address, image index and mark in item
 * data roles. Every selection change goes through OnCurrentChanged: changes from the user's keys
 * and clicks wait on a cmcTask delay, while changes the program makes call the handler at once.
 * UpdateIcon draws marks over node icons, and Mark carries matches up to collapsed ancestors. The
 * tree deletes itself when the window-destroyed event names its owner.
 */
#include "shell/cuiTree.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <functional>

#include "common/EventIds.h"
#include "common/cmcEvMan.h"
#include "common/cmcTask.h"
#include "overlay/Outline.h"
#include "overlay/cmcGTex.h"
#include "platform/qt/QtServices.h"
#include "sheets/QtCellFont.h"
#include "sheets/cuiColors.h"

namespace {
// Item data roles, all in column 0: the cell's address, the image index and the mark.
constexpr int kCellRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kMarkRole = Qt::UserRole + 2;

// The tree control. It knows while it handles the user's keys and clicks, so that the
// selection changes they make can wait for the change delay.
class NavigationTreeWidget : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    bool UserInput() const { return m_userInput; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The base handler can change the current item, and the handler of that change may delete
        // this widget. The flag is reset only if the widget still exists.
        const QPointer<NavigationTreeWidget> self(this);
        m_userInput = true;
        QTreeWidget::keyPressEvent(event);
        if (self)
            m_userInput = false;
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPointer<NavigationTreeWidget> self(this);
        m_userInput = true;
        QTreeWidget::mousePressEvent(event);
        if (self)
            m_userInput = false;
    }

private:
    // True only while a key or mouse press is inside the base handler. OnCurrentChanged uses it to
    // tell user changes from program changes.
    bool m_userInput = false;
};
}  // namespace

cuiTree::cuiTree(QWidget* owner, cmcGTex& gtex, const std::string& entry,
                 const QList<QIcon>& images)
    : m_owner(owner), m_gtex(gtex), m_entry(entry), m_images(images)
{
    m_tree = new NavigationTreeWidget(owner);
    m_tree->setObjectName(QStringLiteral("NavigationTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIconSize(QSize(16, 16));
    // With m_tree as the context object, the connection ends when the widget is destroyed.
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, m_tree,
                     [this] { OnCurrentChanged(); });
    if (g_EvMan)
        g_EvMan->Subscribe(&cuiTree::OnEvent, this);
}

cuiTree::~cuiTree()
{
    // The delay task holds this object as its handler context, so it is disposed before anything
    // else is torn down.
    cmcTask::Dispose(m_changeTask);
    if (g_EvMan)
        g_EvMan->Unsubscribe(&cuiTree::OnEvent, this);
    // m_tree is a QPointer, so it is null if Qt has already deleted the widget together with its
    // owner.
    if (m_tree) {
        m_tree->hide();
        delete m_tree;
    }
}

void cuiTree::OnEvent(void* context, const cmcEvent& event)
{
    static_cast<cuiTree*>(context)->HandleEvent(event);
}

void cuiTree::HandleEvent(const cmcEvent& event)
{
    // arg2 carries the address of the destroyed window; events for any other window are ignored.
    if (event.id != ev::kWindowDestroyed || !m_owner ||
        event.arg2 != reinterpret_cast<intptr_t>(m_owner))
        return;
    // The event manager lets a handler go during its delivery.
    const std::function<void()> destroyed = std::move(m_onDestroyed);
    delete this;
    if (destroyed)
        destroyed();
}

void cuiTree::OnCurrentChanged()
{
    const auto* tree = static_cast<NavigationTreeWidget*>(m_tree.data());
    // Worked case: with a delay of 300 ms, three arrow presses each less than 300 ms apart keep
    // restarting the interval. The handler then runs once, 300 ms after the last press.
    if (m_changeDelay > 0 && tree && tree->UserInput()) {
        // Each further step starts the wait again.
        if (!m_changeTask) {
            m_changeTask = new cmcTask;
            m_changeTask->SetHandler(&cuiTree::OnChangeDelay, this);
        }
        m_changeTask->SetInterval(m_changeDelay);
        return;
    }
    // A program change sets the pending delay's interval to -1, as OnChangeDelay does when it
    // fires, so the handler does not also run later for an earlier user step.
    if (m_changeTask)
        m_changeTask->SetInterval(-1);
    if (m_onChange) {
        const std::function<void()> handler = m_onChange;  // it may end this tree
        handler();
    }
}

void cuiTree::OnChangeDelay(void* context, cmcTask* task)
{
    // The task is one-shot: its interval is set to -1 before the handler runs.
    task->SetInterval(-1);
    auto* self = static_cast<cuiTree*>(context);
    if (self->m_onChange) {
        const std::function<void()> handler = self->m_onChange;  // it may end this tree
        handler();
    }
}

void cuiTree::Build()
{
    m_tree->clear();
    m_cells.clear();
    m_template = cmcCellObj();
    m_template.ParseCell(m_gtex.GetLine(m_entry + "_BasicCell", 0), nullptr, nullptr);
    if (const cmcFont* f = m_template.EffectiveFont())
        m_tree->setFont(ToQFont(*f, m_tree->font()));
    // Only a template colour other than clWindow replaces the Base (background) colour of the
    // palette.
    if (m_template.color != clWindow) {
        QPalette pal = m_tree->palette();
        pal.setColor(QPalette::Base, ToQColor(m_template.color, pal));
        m_tree->setPalette(pal);
    }
    const std::vector<OutlineLine> lines = ReadOutline(m_gtex, m_entry + "_Body");
    std::function<QTreeWidgetItem*(QTreeWidgetItem*, const OutlineLine&)> create =
        [this](QTreeWidgetItem* parent, const OutlineLine& line) {
            return AddNode(parent, line.definition);
        };
    size_t at = 0;
    // BuildOutlineLevel returns how many lines it used. std::max with 1 makes each pass advance by
    // at least one line, so a line it cannot use is skipped and the loop cannot stall.
    while (at < lines.size())
        at += static_cast<size_t>(std::max(
            1, BuildOutlineLevel(lines, at, static_cast<QTreeWidgetItem*>(nullptr), create)));
    // Only the first top-level node is expanded.
    if (m_tree->topLevelItemCount() > 0)
        m_tree->topLevelItem(0)->setExpanded(true);
}

QTreeWidgetItem* cuiTree::AddNode(QTreeWidgetItem* parent, const std::string& definition,
                                  int position)
{
    auto cell = std::make_unique<cmcCellObj>();
    cell->ParseCell(definition, &m_template, nullptr);
    auto* node = new QTreeWidgetItem;
    node->setText(0, plat::ToQt(cell->Text()));
    // The item holds a raw address; the cell itself is owned by m_cells until FreeUnused or the
    // next Build drops it.
    node->setData(0, kCellRole,
                  QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(cell.get())));
    node->setData(0, kImageRole, cell->imageIndex);
    node->setData(0, kMarkRole, kNoMark);
    if (cell->font)
        node->setFont(0, ToQFont(*cell->font, m_tree->font()));
    m_cells.push_back(std::move(cell));
    if (parent) {
        // With 3 children, position 3 goes to insertChild, which appends. Position 5 or the
        // default -1 goes to addChild, which also appends.
        if (position < 0 || position > parent->childCount())
            parent->addChild(node);
        else
            parent->insertChild(position, node);
    } else {
        m_tree->addTopLevelItem(node);
    }
    UpdateIcon(node);
    return node;
}

cmcCellObj* cuiTree::CellOf(QTreeWidgetItem* node)
{
    return node ? reinterpret_cast<cmcCellObj*>(node->data(0, kCellRole).value<quintptr>())
                : nullptr;
}

std::vector<QTreeWidgetItem*> cuiTree::Nodes() const
{
    std::vector<QTreeWidgetItem*> out;
    // Pre-order walk: a parent comes before its children, in child order.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        out.push_back(n);
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        walk(m_tree->topLevelItem(i));
    return out;
}

QTreeWidgetItem* cuiTree::FindBySheet(const std::string& reference) const
{
    for (QTreeWidgetItem* n : Nodes()) {
        cmcCellObj* c = CellOf(n);
        // Needs an exact match of the whole altText, kind and parameter included.
        if (c && c->altText && *c->altText == reference)
            return n;
    }
    return nullptr;
}

QTreeWidgetItem* cuiTree::FindByEntry(const std::string& entry) const
{
    for (QTreeWidgetItem* n : Nodes()) {
        cmcCellObj* c = CellOf(n);
        if (!c || !c->altText)
            continue;
        // Example: for an altText "[x]Main,2", cutting at ',' leaves "[x]Main", and cutting after
        // ']' leaves "Main", which is then compared with entry.
        std::string ref = *c->altText;
        ref = ref.substr(0, ref.find(','));
        const size_t close = ref.find(']');
        if (close != std::string::npos)
            ref = ref.substr(close + 1);
        if (ref == entry)
            return n;
    }
    return nullptr;
}

cmcCellObj* cuiTree::SelectedCell() const
{
    return CellOf(m_tree->currentItem());
}

void cuiTree::FreeUnused()
{
    std::vector<QTreeWidgetItem*> nodes = Nodes();
    // Deleting tree items does not free their cells, so every cell that no remaining node points
    // to is dropped here. The cost is cells times nodes.
    m_cells.remove_if([&nodes](const std::unique_ptr<cmcCellObj>& c) {
        for (QTreeWidgetItem* n : nodes)
            if (CellOf(n) == c.get())
                return false;
        return true;
    });
}

void cuiTree::DeleteNode(QTreeWidgetItem* node)
{
    delete node;
    FreeUnused();
}

void cuiTree::DeleteChildren(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // takeChildren detaches the children from node before they are deleted.
    qDeleteAll(node->takeChildren());
    FreeUnused();
}

int cuiTree::MarkOf(QTreeWidgetItem* node)
{
    return node ? node->data(0, kMarkRole).toInt() : kNoMark;
}

int cuiTree::ImageOf(QTreeWidgetItem* node)
{
    return node ? node->data(0, kImageRole).toInt() : -1;
}

void cuiTree::SetImage(QTreeWidgetItem* node, int image)
{
    node->setData(0, kImageRole, image);
    UpdateIcon(node);
}

void cuiTree::SetMark(QTreeWidgetItem* node, int mark)
{
    // An unchanged mark skips drawing the icon again.
    if (MarkOf(node) == mark)
        return;
    node->setData(0, kMarkRole, mark);
    UpdateIcon(node);
}

// The node's icon with the warning (image 8) or error (image 9) sign over its lower right.
void cuiTree::UpdateIcon(QTreeWidgetItem* node)
{
    const int image = ImageOf(node);
    const int mark = MarkOf(node);
    QIcon base = image >= 0 && image < m_images.size() ? m_images.at(image) : QIcon();
    if (mark == kNoMark) {
        node->setIcon(0, base);
        return;
    }
    // Any mark other than kErrorMark, including an unknown value, uses image 8.
    const int markImage = mark == kErrorMark ? 9 : 8;
    // The base image is drawn at 16x16 and the sign at 10x10 from (6,6). If the base is missing,
    // the pixmap stays transparent; if the sign image is missing, the sign is skipped.
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    if (!base.isNull())
        p.drawPixmap(0, 0, base.pixmap(16, 16));
    if (markImage < m_images.size())
        p.drawPixmap(6, 6, m_images.at(markImage).pixmap(10, 10));
    p.end();
    node->setIcon(0, QIcon(pm));
}

void cuiTree::ClearMarks(QTreeWidgetItem* node)
{
    if (!node)
        return;
    SetMark(node, kNoMark);
    for (int i = 0; i < node->childCount(); ++i)
        ClearMarks(node->child(i));
}

int cuiTree::Mark(QTreeWidgetItem* node, const std::vector<std::string>& references, int mark)
{
    cmcCellObj* c = CellOf(node);
    bool self = false;
    if (c && c->altText)
        for (const std::string& r : references)
            if (r == *c->altText)
                self = true;
    int below = 0;
    // Children are marked first. The result counts the matching nodes in the whole subtree.
    for (int i = node->childCount() - 1; i >= 0; --i)
        below += Mark(node->child(i), references, mark);
    // Example: a collapsed parent with no match of its own and 2 matching descendants gets the
    // mark and returns 2. An expanded parent stays unmarked because its marked children are
    // visible.
    if (self || (below > 0 && !node->isExpanded()))
        SetMark(node, mark);
    return (self ? 1 : 0) + below;
}
