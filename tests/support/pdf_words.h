// The words of a PDF as a reader sees them, read with pdftotext: runs of words with their
// boxes in mm from each page's top left corner, and the runs that stand on one another.
#pragma once

#include <QColor>
#include <QFile>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kPointsPerMM = 72 / 25.4;

// A run of words on one line of a PDF page, in mm from the page's top left corner.
struct TPdfText {
  QString Text;
  QRectF Box;
};

// The runs of words of every page: words on one baseline that follow each other within
// AJoin mm (3 unless told) make one run, so the columns of a legend row stay apart.
std::vector<std::vector<TPdfText>> PdfTexts(const QString& APdf, double AJoin = 3) {
  QProcess reader;
  reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), APdf, QStringLiteral("-")});
  reader.waitForFinished(30000);
  const QString html = QString::fromUtf8(reader.readAllStandardOutput());
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<std::vector<TPdfText>> pages;
  for (const QString& page : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
    std::vector<TPdfText> runs;
    for (auto it = word.globalMatch(page); it.hasNext();) {
      const auto m = it.next();
      const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) / kPointsPerMM,
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()) / kPointsPerMM);
      // pdftotext writes "&amp;" and the like for the markup's own characters.
      QString text = m.captured(5);
      text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
      if (!runs.empty()) {
        TPdfText& last = runs.back();
        if (qAbs(last.Box.top() - box.top()) < 0.3 && box.left() > last.Box.right() &&
            box.left() - last.Box.right() < AJoin) {
          last.Text += u' ' + text;
          last.Box = last.Box.united(box);
          continue;
        }
      }
      runs.push_back({text, box});
    }
    pages.push_back(runs);
  }
  return pages;
}

// The run that holds AText (with AWhole the run that is AText); nil when none does.
const TPdfText* Find(const std::vector<TPdfText>& APage, const QString& AText, bool AWhole = false) {
  for (const TPdfText& t : APage)
    if (AWhole ? t.Text == AText : t.Text.contains(AText)) return &t;
  return nullptr;
}

// The labels of a vertical axis left of AMaxX: number runs that start or end at one x
// (within 1 mm), the column of them holding the most; each as (value, y of its centre
// in mm).
std::vector<std::pair<double, double>> AxisLabels(const std::vector<TPdfText>& APage, double AMaxX) {
  static const QRegularExpression number(QStringLiteral(R"(^-?\d+\.\d+$)"));
  std::map<qint32, std::vector<std::pair<double, double>>> columns;
  for (const TPdfText& t : APage)
    if (number.match(t.Text).hasMatch() && t.Box.right() < AMaxX) {
      columns[qRound(t.Box.left())].push_back({t.Text.toDouble(), t.Box.center().y()});
      columns[-1000 - qRound(t.Box.right())].push_back({t.Text.toDouble(), t.Box.center().y()});
    }
  std::vector<std::pair<double, double>> best;
  for (const auto& [x, labels] : columns)
    if (labels.size() > best.size()) best = labels;
  std::sort(best.begin(), best.end());
  return best;
}

// A drawn shape of a PDF page, read from the SVG pdftocairo writes of it: its fill and
// stroke colours (nullopt for none) and its points in mm from the page's top left corner
// (the end points of its segments, curves by their ends).
struct TPdfShape {
  std::optional<QRgb> Fill, Stroke;
  std::vector<QPointF> Points;
};

inline std::optional<QRgb> SvgColour(const QString& AStyle, const QString& AProperty) {
  static const QRegularExpression rgb(QStringLiteral(R"(rgb\(([\d.]+)%,([\d.]+)%,([\d.]+)%\))"));
  const qsizetype at = AStyle.indexOf(AProperty + u':');
  if (at < 0) return std::nullopt;
  const QString value = AStyle.mid(at + AProperty.size() + 1).section(u';', 0, 0);
  const auto m = rgb.match(value);
  if (!m.hasMatch()) return std::nullopt;
  const auto channel = [&](int I) { return qRound(m.captured(I).toDouble() * 2.55); };
  return qRgb(channel(1), channel(2), channel(3));
}

// The shapes of the PDF's first page in drawing order; glyphs of texts are not among them.
inline std::vector<TPdfShape> PdfShapes(const QString& APdf) {
  const QString svg = APdf + QStringLiteral(".svg");
  QProcess::execute(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), QStringLiteral("-f"), QStringLiteral("1"),
                                                   QStringLiteral("-l"), QStringLiteral("1"), APdf, svg});
  QFile file(svg);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(file.readAll());
  // Drawn paths carry a transform; the glyphs defined for the texts do not.
  static const QRegularExpression path(
      QStringLiteral(R"re(<path style="([^"]*)" d="([^"]*)" transform="matrix\(([^)]*)\)"/>)re"));
  static const QRegularExpression step(QStringLiteral(R"(([MLCZ])((?:\s+-?[\d.]+)*))"));
  std::vector<TPdfShape> shapes;
  for (auto it = path.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    const QStringList matrix = m.captured(3).split(u',');
    if (matrix.size() != 6) continue;
    double t[6];
    for (int i = 0; i < 6; ++i) t[i] = matrix[i].toDouble();
    TPdfShape shape{SvgColour(m.captured(1), QStringLiteral("fill")), SvgColour(m.captured(1), QStringLiteral("stroke")),
                    {}};
    for (auto s = step.globalMatch(m.captured(2)); s.hasNext();) {
      const QStringList numbers = s.next().captured(2).split(u' ', Qt::SkipEmptyParts);
      if (numbers.size() < 2) continue;
      const double x = numbers[numbers.size() - 2].toDouble(), y = numbers.last().toDouble();
      shape.Points.push_back(QPointF(t[0] * x + t[2] * y + t[4], t[1] * x + t[3] * y + t[5]) / kPointsPerMM);
    }
    shapes.push_back(shape);
  }
  return shapes;
}

// The pairs of runs of a page whose boxes overlap by more than AMargin mm each way, as
// readable texts: a run on top of another.
std::vector<std::string> Overlaps(const std::vector<TPdfText>& APage, double AMargin = 0.3) {
  std::vector<std::string> out;
  for (size_t i = 0; i < APage.size(); ++i)
    for (size_t k = i + 1; k < APage.size(); ++k) {
      const QRectF both = APage[i].Box.intersected(APage[k].Box);
      if (both.width() > AMargin && both.height() > AMargin)
        out.push_back(QStringLiteral("\"%1\" over \"%2\" by %3 mm at %4, %5 mm")
                          .arg(APage[i].Text, APage[k].Text)
                          .arg(both.height(), 0, 'f', 1)
                          .arg(both.left(), 0, 'f', 1)
                          .arg(both.top(), 0, 'f', 1)
                          .toStdString());
    }
  return out;
}

}  // namespace
