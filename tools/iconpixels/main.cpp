// Draws the program's SVG icons at build time into pictures of the sizes the window asks
// for most. The first picture of the window holds a dozen icons; an SVG is parsed and drawn
// each time, and reading any image file through Qt's readers loads every image-format
// plug-in. So the pictures are kept as plain pixels that the program takes as they are.
//
//   qv_iconpixels OUTDIR SIZE[,SIZE...] FILE.svg...
// writes OUTDIR/NAME-SIZE.rgba for each file and size: SIZE x SIZE pixels, row by row, four
// bytes each (red, green, blue, alpha, the colours multiplied by alpha), drawn as the icon
// engine draws the SVG (square, transparent, the drawing scaled to the size).

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: qv_iconpixels OUTDIR SIZE[,SIZE...] FILE.svg...\n");
        return 64;
    }
    const QString out = args[1];
    QList<int> sizes;
    for (const QString& s : args[2].split(QLatin1Char(','))) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (!ok || n <= 0 || n > 1024) {
            std::fprintf(stderr, "qv_iconpixels: '%s' is not a size\n", qPrintable(s));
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
                std::fprintf(stderr, "qv_iconpixels: %s: %s\n", qPrintable(args[i]),
                             qPrintable(reader.errorString()));
                return 1;
            }
            drawn.scale(size, size, Qt::KeepAspectRatio);
            reader.setScaledSize(drawn);
            const QImage image =
                reader.read().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
            const QString path = out + QStringLiteral("/%1-%2.rgba").arg(name).arg(size);
            QSaveFile file(path);
            bool written = !image.isNull() && image.size() == QSize(size, size) &&
                           file.open(QIODevice::WriteOnly);
            for (int row = 0; written && row < size; ++row)
                written = file.write(reinterpret_cast<const char*>(image.constScanLine(row)),
                                     qint64{size} * 4) == qint64{size} * 4;
            if (!written || !file.commit()) {
                std::fprintf(stderr, "qv_iconpixels: %s could not be drawn into %s\n",
                             qPrintable(args[i]), qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
