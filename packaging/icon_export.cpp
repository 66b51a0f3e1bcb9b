// nomika-icon-export OUTDIR: the main icon in the sizes a desktop shows, as
// OUTDIR/SIZExSIZE/apps/nomika.png, and as OUTDIR/scalable/apps/nomika.svg
// drawn square by square. Made from the program's own icon picture at build
// time, so the installed icons never drift from the one the windows show.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <cstdio>

#include "res/images.h"
#include "res/resource_ids.h"

namespace {

constexpr int kSizes[] = {16, 32, 48, 128};

// Whole multiples keep the drawing's squares sharp; one smooth step makes
// the rest of the way.
QImage Scaled(const QImage& icon, int size) {
  const int factor = (size + icon.width() - 1) / icon.width();
  const QImage sharp = icon.scaled(icon.width() * factor, icon.height() * factor,
                                   Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (sharp.width() == size) return sharp;
  return sharp.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// One rectangle per run of equal opaque pixels in a row.
QString Svg(const QImage& icon) {
  QString svg;
  QTextStream out(&svg);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << icon.width() << "\" height=\""
      << icon.height() << "\" viewBox=\"0 0 " << icon.width() << ' ' << icon.height()
      << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < icon.height(); ++y) {
    for (int x = 0; x < icon.width();) {
      const QRgb pixel = icon.pixel(x, y);
      int end = x + 1;
      while (end < icon.width() && icon.pixel(end, y) == pixel) ++end;
      if (qAlpha(pixel) != 0) {
        out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
            << "\" height=\"1\" fill=\"" << QColor(pixel).name() << "\"/>\n";
      }
      x = end;
    }
  }
  out << "</svg>\n";
  return svg;
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
         file.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  const ImageResource* resource = FindIconResource(IDR_MAINFRAME);
  if (argc != 2 || !resource) {
    std::fputs("usage: nomika-icon-export OUTDIR\n", stderr);
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QImage icon = QImage(resource->xpm).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull()) return 1;
  for (const int size : kSizes) {
    const QString path = QString("%1/%2x%2/apps/nomika.png").arg(out).arg(size);
    if (!QDir().mkpath(QFileInfo(path).path()) || !Scaled(icon, size).save(path, "PNG")) {
      std::fprintf(stderr, "nomika-icon-export: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  if (!Write(out + "/scalable/apps/nomika.svg", Svg(icon).toUtf8())) {
    std::fputs("nomika-icon-export: cannot write the SVG\n", stderr);
    return 1;
  }
  return 0;
}
