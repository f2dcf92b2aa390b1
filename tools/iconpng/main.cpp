// Draws the program's SVG icons into PNG files at build time, at the sizes the window asks
// for most: at start a PNG is read in a small part of the time an SVG takes to be parsed
// and drawn, and the first picture of the window holds a dozen icons.
//
//   qv_iconpng OUTDIR SIZE[,SIZE...] FILE.svg...
// writes OUTDIR/NAME-SIZE.png for each file and size, drawn as the icon engine draws the SVG
// (square, transparent, the drawing scaled to the size).

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: qv_iconpng OUTDIR SIZE[,SIZE...] FILE.svg...\n");
        return 64;
    }
    const QString out = args[1];
    QList<int> sizes;
    for (const QString& s : args[2].split(QLatin1Char(','))) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (!ok || n <= 0 || n > 1024) {
            std::fprintf(stderr, "qv_iconpng: '%s' is not a size\n", qPrintable(s));
            return 64;
        }
        sizes.push_back(n);
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        const QString name = QFileInfo(args[i]).completeBaseName();
        for (const int size : sizes) {
            QImageReader reader(args[i], "svg");
            QSize drawn = reader.size();
            if (!drawn.isValid()) {
                std::fprintf(stderr, "qv_iconpng: %s: %s\n", qPrintable(args[i]),
                             qPrintable(reader.errorString()));
                return 1;
            }
            drawn.scale(size, size, Qt::KeepAspectRatio);
            reader.setScaledSize(drawn);
            const QImage image = reader.read();
            const QString png = out + QStringLiteral("/%1-%2.png").arg(name).arg(size);
            if (image.isNull() || !image.save(png, "PNG")) {
                std::fprintf(stderr, "qv_iconpng: %s could not be drawn into %s\n",
                             qPrintable(args[i]), qPrintable(png));
                return 1;
            }
        }
    }
    return 0;
}
