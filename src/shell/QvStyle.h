#pragma once
#include <QProxyStyle>

// The program's style: the style the application would have (the platform's, or the one
// asked for with -style), except that the arrows of the menu and tool bars' extension
// buttons are read when first drawn. Every main window builds those buttons when it is made,
// though they show only when a bar is too narrow, and reading the first of the style's
// picture files loads every image-format plug-in: a good part of the start.
class QvStyle : public QProxyStyle {
public:
    explicit QvStyle(QStyle* base);
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;

    // Puts the style around the application's own; before any window is made.
    static void Install();
};
