/*
 * Wraps the application's style so that the two tool-bar extension arrows come from a
 * LaterIconEngine, which calls its maker once on first use and then forwards every query to the
 * made icon. Install wraps a fresh copy of the current style, made by name, and does nothing when
 * the style is already wrapped.
 */
#include "shell/QvStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <functional>
#include <utility>

namespace {

// An icon made when it is first asked for anything; it answers as the made icon does.
class LaterIconEngine : public QIconEngine {
public:
    explicit LaterIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QString iconName() override { return Icon().name(); }
    bool isNull() override { return Icon().isNull(); }
    QString key() const override { return QStringLiteral("LaterIconEngine"); }
    QIconEngine* clone() const override { return new LaterIconEngine(*this); }

private:
    QIcon& Icon()
    {
        // The maker is emptied after its one call, so later queries reuse m_icon; a clone taken
        // before first use copies the maker and builds its own icon.
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }
    std::function<QIcon()> m_make;
    QIcon m_icon;
};

}  // namespace

QvStyle::QvStyle(QStyle* base) : QProxyStyle(base) {}

QIcon QvStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                            const QWidget* widget) const
{
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The option and the widget may be gone when the arrow is first drawn; of them, the
    // arrows depend on the direction alone (with no option, the application's).
    const Qt::LayoutDirection direction =
        option ? option->direction : QGuiApplication::layoutDirection();
    // The QPointer lets the maker see that the base style was deleted before the first draw and
    // answer an empty icon instead.
    const QPointer<QStyle> base = baseStyle();
    return QIcon(new LaterIconEngine([base, icon, direction] {
        if (!base)
            return QIcon();
        QStyleOption asked;
        asked.direction = direction;
        return base->standardIcon(icon, &asked, nullptr);
    }));
}

void QvStyle::Install()
{
    if (dynamic_cast<QvStyle*>(QApplication::style()))
        return;
    // QProxyStyle owns its base and setStyle replaces the current style, so a new style of the
    // same name is wrapped rather than the current one; a name the factory cannot make leaves the
    // style unchanged.
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name()))
        QApplication::setStyle(new QvStyle(base));
}
