#include "shell/ImageLists.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <algorithm>

namespace {

struct IconName {
    const char* form;
    const char* theme;  // freedesktop name, or null
};

// Tree list, in index order.
const IconName kTree[] = {
    {"imgIcon_Tree_Rig", nullptr},      {"imgIcon_Tree_Folder01", "folder"},
    {"imgIcon_Tree_Note01", nullptr},   {"imgIcon_Tree_Note02", nullptr},
    {"imgIcon_Tree_Bank0", nullptr},    {"imgIcon_Tree_Bank1", nullptr},
    {"imgIcon_Tree_Bank2", nullptr},    {"imgIcon_Tree_Bank3", nullptr},
    {"imgIcon_Tree_WarnW_RB", nullptr}, {"imgIcon_Tree_WarnE_RB", nullptr},
    {"imgIcon_ADJTree_Rig", nullptr},
};

// Tool bar list, in index order.
const IconName kBar[] = {
    {"imgIcon_Bar_File_New", "document-new"},
    {"imgIcon_Bar_File_Open", "document-open"},
    {"imgIcon_Bar_File_Save", "document-save"},
    {"imgIcon_Bar_Com1", nullptr},
    {"imgIcon_Bar_Com2", nullptr},
    {"imgIcon_Bar_Com3", nullptr},
    {"imgIcon_Bar_Com4", nullptr},
    {"imgIcon_Bar_Clone_Read", nullptr},
    {"imgIcon_Bar_Clone_Write", nullptr},
    {"imgIcon_Bar_Clone_Info", nullptr},
    {"imgIcon_Bar_Pcg_Pen", nullptr},
    {"imgIcon_Bar_Pcg_Fill", nullptr},
    {"imgIcon_Bar_Pcg_Slider", nullptr},
    {"imgIcon_Bar_Page_Top", "go-first"},
    {"imgIcon_Bar_Page_Previous", "go-previous"},
    {"imgIcon_Bar_Page_Next", "go-next"},
    {"imgIcon_Bar_Page_Last", "go-last"},
    {"imgIcon_Bar_Page_Zoom", "zoom-in"},
    {"imgIcon_ADJTree_Rig", nullptr},
    {"imgIcon_Bar_IO_Check", nullptr},
    {"imgIcon_Bar_Flash_Write", nullptr},
};

QString OwnFile(const QString& iconDir, const IconName& n)
{
    return iconDir + QLatin1Char('/') + QLatin1String(n.form) + QStringLiteral(".svg");
}

QIcon Load(const QString& iconDir, const IconName& n)
{
    QIcon own(OwnFile(iconDir, n));
    if (n.theme)
        return QIcon::fromTheme(QLatin1String(n.theme), own);
    return own;
}

// An icon of the lists, read when it is first asked for: reading an SVG icon parses the whole
// drawing, and the window's first picture shows only a few of the icons (the rest belong to
// menus, hidden buttons and windows not yet opened). What it answers is the loaded icon's.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QString& iconDir, const IconName& name)
        : m_iconDir(iconDir), m_name(name)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The lists' own drawings are square and scalable, so their size is known without
    // drawing them (an SVG icon draws itself to answer); a theme's icon is asked.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (!m_loaded && !m_name.theme && OwnFileExists()) {
            const int side = std::min(size.width(), size.height());
            return side > 0 ? QSize(side, side) : QSize();
        }
        return Icon().actualSize(size, mode, state);
    }
    // The size in device pixels, as an engine is asked (a scaled pixmap comes here too).
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override
    {
        Icon().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    // An icon whose own drawing is there is not null, whatever the theme has.
    bool isNull() override { return !m_loaded && OwnFileExists() ? false : Icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    bool OwnFileExists()
    {
        if (m_exists < 0)
            m_exists = QFile::exists(OwnFile(m_iconDir, m_name)) ? 1 : 0;
        return m_exists == 1;
    }
    QIcon& Icon()
    {
        if (!m_loaded) {
            m_icon = Load(m_iconDir, m_name);
            m_loaded = true;
        }
        return m_icon;
    }
    QString m_iconDir;
    IconName m_name;
    QIcon m_icon;
    bool m_loaded = false;
    int m_exists = -1;  // whether the own drawing's file is there; -1 not yet looked
};

QIcon Make(const QString& iconDir, const IconName& n)
{
    return QIcon(new DeferredIconEngine(iconDir, n));
}

template <size_t N>
QList<QIcon> Build(const QString& iconDir, const IconName (&names)[N])
{
    QList<QIcon> out;
    for (const IconName& n : names)
        out.push_back(Make(iconDir, n));
    return out;
}

}  // namespace

QList<QIcon> BuildTreeImageList(const QString& iconDir)
{
    return Build(iconDir, kTree);
}
QList<QIcon> BuildToolBarImageList(const QString& iconDir)
{
    return Build(iconDir, kBar);
}

QIcon FormIcon(const QString& iconDir, const char* name)
{
    for (const IconName& n : kBar)
        if (qstrcmp(n.form, name) == 0)
            return Make(iconDir, n);
    for (const IconName& n : kTree)
        if (qstrcmp(n.form, name) == 0)
            return Make(iconDir, n);
    return QIcon(iconDir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".svg"));
}
