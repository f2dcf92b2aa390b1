// The yardstick of the start-up benchmark: the least a Qt Widgets programming tool shows, a
// main window with a tree beside a table, started and measured as the program is.

#include <QApplication>
#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/qt/StartProbe.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto* splitter = new QSplitter(&window);
    auto* tree = new QTreeWidget(splitter);
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("Radio")});
    for (const char* name : {"Common", "Channels", "Scan", "Keys"})
        new QTreeWidgetItem(root, {QString::fromLatin1(name)});
    tree->expandAll();
    auto* table = new QTableWidget(16, 8, splitter);
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 8; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::number(r * 8 + c)));
    window.setCentralWidget(splitter);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(800, 600);
    window.show();
    StartProbe::Install(&window);
    return app.exec();
}
