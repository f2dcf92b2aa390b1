#include "shell/ImageLists.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <iterator>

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

// The sizes drawn into plain pixels beside the SVGs at build time (tools/iconpixels); any
// other size is drawn from the SVG.
constexpr int kDrawnSizes[] = {16, 24, 32, 48};

// An icon of the lists, read when it is first asked for. The window's first picture shows a
// few of the icons (the rest belong to menus, hidden buttons and windows not yet opened), and
// an SVG is parsed whole and drawn to answer even its size: so the size and emptiness of our
// own drawings are answered without reading them, and a picture of a size drawn at build time
// is taken from its pixels. The desktop theme's icon, where it has one, is used as it is.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QString& iconDir, const IconName& name)
        : m_iconDir(iconDir), m_name(name)
    {
    }

    // As an SVG icon paints: the picture of the rectangle's size in device pixels.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        if (Themed()) {
            Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
            return;
        }
        QSize size = rect.size();
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }
    // Our own drawings are square and scalable.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (!Themed() && OwnFileExists()) {
            const int side = std::min(size.width(), size.height());
            return side > 0 ? QSize(side, side) : QSize();
        }
        return Icon().actualSize(size, mode, state);
    }
    // The size in device pixels, as an engine is asked (a scaled pixmap comes here too).
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (!Themed() && size.width() == size.height()) {
            const QPixmap drawn = Drawn(size.width());
            if (!drawn.isNull())
                return mode == QIcon::Normal ? drawn : Styled(drawn, mode);
        }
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
    bool isNull() override { return Themed() || OwnFileExists() ? false : Icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    // The theme's icon is taken as QIcon::fromTheme with a fallback takes it.
    bool Themed()
    {
        if (m_themed < 0) {
            m_themed = 0;
            if (m_name.theme) {
                QIcon themed = QIcon::fromTheme(QLatin1String(m_name.theme));
                if (!themed.isNull() && !themed.availableSizes().isEmpty()) {
                    m_icon = themed;
                    m_loaded = true;
                    m_themed = 1;
                }
            }
        }
        return m_themed == 1;
    }
    bool OwnFileExists()
    {
        if (m_exists < 0)
            m_exists = QFile::exists(OwnFile(m_iconDir, m_name)) ? 1 : 0;
        return m_exists == 1;
    }
    QIcon& Icon()
    {
        if (!Themed() && !m_loaded) {
            m_icon = QIcon(OwnFile(m_iconDir, m_name));
            m_loaded = true;
        }
        return m_icon;
    }
    // The picture drawn at build time for a square of this side (plain pixels, see
    // tools/iconpixels), or null when there is none.
    QPixmap Drawn(int side)
    {
        if (std::find(std::begin(kDrawnSizes), std::end(kDrawnSizes), side) ==
            std::end(kDrawnSizes))
            return {};
        auto it = m_drawn.find(side);
        if (it == m_drawn.end()) {
            QFile file(m_iconDir + QLatin1Char('/') + QLatin1String(m_name.form) +
                       QStringLiteral("-%1.rgba").arg(side));
            const qint64 bytes = qint64{side} * side * 4;
            QByteArray pixels;
            if (file.open(QIODevice::ReadOnly) && file.size() == bytes)
                pixels = file.readAll();
            QPixmap picture;
            if (pixels.size() == bytes)
                picture = QPixmap::fromImage(
                    QImage(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                           QImage::Format_RGBA8888_Premultiplied)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied));
            it = m_drawn.insert(side, picture);
        }
        return *it;
    }
    // A disabled or selected picture, as the style makes it of any icon's.
    static QPixmap Styled(const QPixmap& picture, QIcon::Mode mode)
    {
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        return styled.isNull() ? picture : styled;
    }

    QString m_iconDir;
    IconName m_name;
    QIcon m_icon;
    QHash<int, QPixmap> m_drawn;
    bool m_loaded = false;
    int m_themed = -1;  // whether the desktop theme's icon is used; -1 not yet looked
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
